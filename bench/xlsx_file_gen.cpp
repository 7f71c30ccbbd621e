// Writes the workbook-package benchmark file and its CSV form: 100,000 rows
// of 10 columns, 40 % text (196,097 distinct shared strings), dates, numbers
// and one formula column with cached values. Deterministic, so every run
// measures the same bytes. Usage: xlsx_file_gen OUT.xlsx OUT.csv
#include <cstdio>
#include <fstream>
#include <string>

#include "tabulex/engine/files/save.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/xlsx/read.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: xlsx_file_gen OUT.xlsx OUT.csv\n");
    return 2;
  }
  using tabulex_core::value::Value;
  using tabulex_model::cell::Cell;
  using tabulex_model::cell::Formula;
  constexpr std::uint32_t ROWS = 100'000;
  constexpr std::uint32_t DISTINCT = 196'097;
  tabulex_model::workbook::Workbook wb;
  auto* s = wb.sheet_mut(0);
  s->name = "Data";
  tabulex_model::style::Style date;
  date.num_fmt = tabulex_model::style::NumFmt("yyyy-mm-dd");
  const auto date_id = wb.styles.intern(date);
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  const auto next = [&] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  const char* heads[] = {"id", "name", "date", "qty", "price", "city", "due", "code", "note", "total"};
  for (std::uint32_t c = 0; c < 10; ++c) s->set_cell(0, c, Cell::of(Value::text(heads[c])));
  std::uint32_t text_n = 0;
  const auto text = [&] { return Value::text("item " + std::to_string((text_n++ * 7919u) % DISTINCT)); };
  for (std::uint32_t r = 1; r <= ROWS; ++r) {
    const double qty = static_cast<double>(next() % 1000);
    const double price = static_cast<double>(next() % 100000) / 100.0;
    s->set_cell(r, 0, Cell::of(Value::number(r)));
    s->set_cell(r, 1, Cell::of(text()));
    s->set_cell(r, 2, Cell::of(Value::number(40000 + static_cast<double>(next() % 4000)), date_id));
    s->set_cell(r, 3, Cell::of(Value::number(qty)));
    s->set_cell(r, 4, Cell::of(Value::number(price)));
    s->set_cell(r, 5, Cell::of(text()));
    s->set_cell(r, 6, Cell::of(Value::number(40000 + static_cast<double>(next() % 4000)), date_id));
    s->set_cell(r, 7, Cell::of(text()));
    s->set_cell(r, 8, Cell::of(text()));
    const std::string row = std::to_string(r + 1);
    Cell f = Cell::with_formula(Formula("D" + row + "*E" + row));
    f.value = Value::number(qty * price);
    s->set_cell(r, 9, std::move(f));
  }
  const auto xlsx = tabulex_xlsx::write_xlsx_as(wb, tabulex_xlsx::XlsxKind::Xlsx);
  if (!xlsx) {
    std::fprintf(stderr, "%s\n", xlsx.error().display().c_str());
    return 1;
  }
  std::ofstream(argv[1], std::ios::binary) << *xlsx;
  const auto csv = tabulex_engine::io::save_bytes(wb, argv[2]);
  if (!csv) {
    std::fprintf(stderr, "%s\n", csv.error().display().c_str());
    return 1;
  }
  std::ofstream(argv[2], std::ios::binary) << *csv;
  return 0;
}
