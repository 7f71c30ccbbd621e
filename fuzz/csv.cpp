// Comma- and tab-separated text: reading never crashes; a sheet that was read
// writes text that reads back with every text cell unchanged, and from then on
// save and reopen change nothing (write, reopen, write, compare). The first
// save may change the file once: CSV holds what cells show, and a shown number
// such as a fraction's "6    " types back as plain 6. The first byte picks the
// delimiter, as the open dialog would: detected, or one of , ; tab |.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.hpp"
#include "tabulex/engine/display.hpp"
#include "tabulex/engine/files/csv.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using tabulex_engine::io::CsvOptions;

std::string written(const tabulex_model::workbook::Workbook& wb) {
  FUZZ_CHECK(wb.csv_delimiter.has_value(), "a read workbook without its delimiter");
  // The texts a save writes: numbers as their formats show them.
  static const tabulex_engine::io::CellTexts shown{tabulex_engine::display::value_text,
                                                   tabulex_engine::display::formula_hidden};
  auto text = tabulex_engine::io::csv(wb, 0, *wb.csv_delimiter, shown);
  FUZZ_CHECK(text.has_value(), "a sheet that was read cannot be written: {}", text.error().display());
  return std::move(*text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::uint8_t DELIMITERS[] = {0, ',', ';', '\t', '|'};
  CsvOptions options;
  options.delimiter = DELIMITERS[data[0] % std::size(DELIMITERS)];
  auto wb = tabulex_engine::io::read_csv(fuzz::as_text(data + 1, size - 1), options);
  if (!wb) return 0;
  FUZZ_CHECK(wb->sheets.size() == 1, "a CSV file reads as {} sheets", wb->sheets.size());
  const std::string first = written(*wb);
  CsvOptions same;
  same.delimiter = *wb->csv_delimiter;
  auto again = tabulex_engine::io::read_csv(first, same);
  FUZZ_CHECK(again.has_value(), "the written CSV does not read back: {}", again.error().display());
  // Texts are written as they are, so each must read back as itself.
  const auto& before = *wb->sheets[0];
  const auto& after = *again->sheets[0];
  for (const auto& item : before.cells.iter()) {
    const auto& value = before.value(item.at.row, item.at.col);
    if (!value.is_text()) continue;
    FUZZ_CHECK(after.value(item.at.row, item.at.col) == value, "the text `{}` does not survive save and reopen",
               value.as_text());
  }
  const std::string second = written(*again);
  auto third_wb = tabulex_engine::io::read_csv(second, same);
  FUZZ_CHECK(third_wb.has_value(), "the written CSV does not read back: {}", third_wb.error().display());
  const std::string third = written(*third_wb);
  FUZZ_CHECK(second == third, "the sheet changed on save and reopen:\n{}\n---\n{}", second, third);
  return 0;
}
