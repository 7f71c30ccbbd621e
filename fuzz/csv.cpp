// Comma- and tab-separated text: reading never crashes, and a sheet that was
// read writes text that reads back as a sheet writing the same text (write,
// reopen, compare). The first byte picks the delimiter, as the open dialog
// would: detected, or one of , ; tab |.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.hpp"
#include "tabulex/engine/display.hpp"
#include "tabulex/engine/files/csv.hpp"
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
  const std::string second = written(*again);
  FUZZ_CHECK(first == second, "the sheet changed on save and reopen:\n{}\n---\n{}", first, second);
  return 0;
}
