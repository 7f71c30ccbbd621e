// Speed of the text and date functions: full recalculation of a million
// formula cells of LEN, MID, SUBSTITUTE and UPPER over texts, of DATE, YEAR,
// EDATE and WEEKDAY over serials, of REGEXTEST and REGEXREPLACE with one
// pattern over 100,000 texts, and single calls of NETWORKDAYS over the whole
// serial range and WORKDAY over ten million days. Prints milliseconds (or
// microseconds per call) beside each bar; "OVER" marks a figure above it.
// The per-call lines give each function's own cost; "calls" runs only them.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "bench/recalc_timing.hpp"
#include "bench/call_timing.hpp"
#include "tabulex/calc/recalc/calc.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using tabulex_calc::recalc::Calc;
using tabulex_core::value::Array;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::cell::Formula;
using tabulex_model::workbook::Workbook;

using bench::line;

// A column of inputs and a column of one formula per row reading its input.
Workbook column_of(uint32_t rows, const std::function<Value(uint32_t)>& input, const std::string& formula) {
  Workbook wb;
  auto* sheet = wb.sheet_mut(0);
  for (uint32_t r = 0; r < rows; ++r) {
    sheet->set_value(r, 0, input(r));
    std::string text = formula;
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at))
      text.replace(at, 1, fmt::format("A{}", r + 1));
    sheet->set_cell(r, 1, Cell::with_formula(Formula(text)));
  }
  return wb;
}

// Recalculating everything with the dependency graph in place, best of three,
// each run starting from formulas that hold no values.
void full_recalc(const std::string& what, const Workbook& base, double bar) {
  line(what, bench::full_recalc_ms(base), bar, "ms");
}

// Microseconds per call of one function through the table, one run.
void per_call(const std::string& what, const char* name, const std::vector<tabulex_functions::Arg>& args,
              double bar_us) {
  const bool regex = name == std::string_view("REGEXTEST") || name == std::string_view("REGEXREPLACE");
  bench::per_call(what, name, args, bar_us, regex ? 200 : 20'000);
}

Value sentence(uint32_t r) { return Value::text(fmt::format("Item {} of the list, entry {}", r, r * 7 % 1000)); }
Value accented(uint32_t r) { return Value::text(fmt::format("voce {} è già più café naïve", r)); }

}  // namespace

int main(int argc, char** argv) {
  constexpr uint32_t MILLION = 1'000'000, REGEX_ROWS = 100'000;
  const bool calls_only = argc > 1 && std::string_view(argv[1]) == "calls";
  using tabulex_functions::Arg;
  const auto text = [](const char* s) { return Arg::val(Value::text(s)); };
  const auto num = [](double x) { return Arg::val(Value::number(x)); };
  const Value item = sentence(12345);
  per_call("LEN(text)", "LEN", {Arg::ref(item)}, 0);
  per_call("MID(text, 3, 5)", "MID", {Arg::ref(item), num(3), num(5)}, 0);
  per_call("SUBSTITUTE(text, \"e\", \"E\")", "SUBSTITUTE", {Arg::ref(item), text("e"), text("E")}, 0);
  per_call("UPPER(text)", "UPPER", {Arg::ref(item)}, 0);
  per_call("UPPER(accented text)", "UPPER", {Arg::ref(accented(12345))}, 0);
  per_call("REGEXTEST(text, pattern)", "REGEXTEST", {Arg::ref(item), text("entry [0-9]{3}$")}, 0);
  per_call("REGEXREPLACE(text, pattern, \"_\")", "REGEXREPLACE", {Arg::ref(item), text("[aeiou]+"), text("_")}, 0);
  per_call("DATE(2024, 7, 15)", "DATE", {num(2024), num(7), num(15)}, 0);
  per_call("YEAR(45658)", "YEAR", {num(45658)}, 0);
  per_call("EDATE(45658, 5)", "EDATE", {num(45658), num(5)}, 0);
  per_call("WEEKDAY(45658)", "WEEKDAY", {num(45658)}, 0);
  per_call("REGEXTEST on a backtracking bomb", "REGEXTEST",
           {Arg::val(Value::text(std::string(40, 'a') + "!")), text("^(a+)+$")}, 0);
  per_call("REGEXTEST on an unanchored backtracking bomb", "REGEXTEST",
           {Arg::val(Value::text(std::string(40, 'a') + "!")), text("(a+)+$")}, 0);
  per_call("REGEXREPLACE on many small bombs", "REGEXREPLACE",
           {Arg::val(Value::text([] {
              std::string s;
              for (int i = 0; i < 2000; ++i) s += std::string(14, 'a') + "c";
              return s;
            }())),
            text("(?:(a+)+b|c)"), text("-")},
           0);
  if (calls_only) return 0;

  full_recalc("ABS over 1,000,000 numbers (full recalc, for comparison)",
              column_of(
                  MILLION, [](uint32_t r) { return Value::number(r); }, "ABS(#)"),
              0);
  const std::vector<std::pair<const char*, std::string>> text_cases = {
      {"LEN", "LEN(#)"}, {"MID", "MID(#,3,5)"}, {"SUBSTITUTE", "SUBSTITUTE(#,\"e\",\"E\")"}, {"UPPER", "UPPER(#)"}};
  for (const auto& [name, formula] : text_cases)
    full_recalc(fmt::format("{} over 1,000,000 texts (full recalc)", name), column_of(MILLION, sentence, formula),
                1000);
  full_recalc("UPPER over 1,000,000 accented texts (full recalc)", column_of(MILLION, accented, "UPPER(#)"), 1000);

  full_recalc("REGEXTEST over 100,000 texts (full recalc)",
              column_of(REGEX_ROWS, sentence, "REGEXTEST(#,\"entry [0-9]{3}$\")"), 300);
  full_recalc("REGEXREPLACE over 100,000 texts (full recalc)",
              column_of(REGEX_ROWS, sentence, "REGEXREPLACE(#,\"[aeiou]+\",\"_\")"), 300);

  const auto serial = [](uint32_t r) { return Value::number(1 + (r * 37) % 2'958'000); };
  const auto year = [](uint32_t r) { return Value::number(1900 + r % 8000); };
  full_recalc("DATE over 1,000,000 cells (full recalc)", column_of(MILLION, year, "DATE(#,7,15)"), 300);
  full_recalc("YEAR over 1,000,000 cells (full recalc)", column_of(MILLION, serial, "YEAR(#)"), 300);
  full_recalc("EDATE over 1,000,000 cells (full recalc)", column_of(MILLION, serial, "EDATE(#,5)"), 300);
  full_recalc("WEEKDAY over 1,000,000 cells (full recalc)", column_of(MILLION, serial, "WEEKDAY(#)"), 300);

  std::vector<Value> days;
  for (int i = 0; i < 100; ++i) days.push_back(Value::number(45'000 + i * 3));
  const Value holidays = Value::array(*Array::make(100, 1, std::move(days)));
  per_call("NETWORKDAYS(0, 2958465)", "NETWORKDAYS", {Arg::val(Value::number(0)), Arg::val(Value::number(2'958'465))},
           10);
  per_call("NETWORKDAYS(0, 2958465, 100 holidays)", "NETWORKDAYS",
           {Arg::val(Value::number(0)), Arg::val(Value::number(2'958'465)), Arg::ref(holidays)}, 10);
  per_call("WORKDAY(1, 10000000)", "WORKDAY", {Arg::val(Value::number(1)), Arg::val(Value::number(10'000'000))}, 10);
  per_call("WORKDAY(2958465, -2000000, 100 holidays)", "WORKDAY",
           {Arg::val(Value::number(2'958'465)), Arg::val(Value::number(-2'000'000)), Arg::ref(holidays)}, 10);
  return 0;
}
