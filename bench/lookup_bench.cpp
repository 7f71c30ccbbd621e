// Figures of the lookup, dynamic-array and database functions over large
// ranges, through one-off formulas and full recalculation as a sheet would
// run them. Prints milliseconds against each bar.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "bench/timing.hpp"
#include "tabulex/calc/recalc/calc.hpp"
#include "tabulex/calc/recalc/oneoff.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::cell::Formula;
using tabulex_model::workbook::Workbook;

constexpr std::uint32_t MILLION = 1'000'000;

void number(Workbook& wb, std::uint32_t row, std::uint32_t col, double x) {
  wb.sheet_mut(0)->set_value(row, col, Value::number(x));
}
void text(Workbook& wb, std::uint32_t row, std::uint32_t col, std::string s) {
  wb.sheet_mut(0)->set_value(row, col, Value::text(std::move(s)));
}
void formula(Workbook& wb, std::uint32_t row, std::uint32_t col, const std::string& f) {
  wb.sheet_mut(0)->set_cell(row, col, Cell::with_formula(Formula(f)));
}

void line(const char* what, double ms, double bar) {
  std::printf("%-58s %9.1f ms  (bar %g ms)%s\n", what, ms, bar, ms > bar ? "  OVER" : "");
  std::fflush(stdout);
}

double oneoff(const Workbook& wb, const std::string& f, Value* out = nullptr) {
  return bench::best_ms(
      3, [] {},
      [&] {
        Value v = tabulex_calc::recalc::evaluate(wb, 0, 0, 20, f);
        if (out) *out = std::move(v);
      });
}

long peak_kb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

long resident_kb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main() {
  // First, while the peak is still low: a million values spilled onto a sheet
  // and kept there, held once by their anchor.
  {
    Workbook wb;
    formula(wb, 0, 0, "=SEQUENCE(1000000)");
    const long peak_before = peak_kb();
    const long held_before = resident_kb();
    const double ms = bench::time_ms([&] { tabulex_calc::recalc::Calc().recalc_all(wb); });
    line("SEQUENCE(1000000) spilled onto a sheet, recalculated", ms, 1000);
    std::printf("%-58s %9.1f MB  (bar 150 MB)\n", "  peak memory growth", (peak_kb() - peak_before) / 1024.0);
    std::printf("%-58s %9.1f MB  (%s)\n", "  memory the sheet holds afterwards", (resident_kb() - held_before) / 1024.0,
                wb.sheets[0]->value(999'999, 0) == Value::number(1'000'000) ? "last value spilled" : "NOT SPILLED");
    std::fflush(stdout);
  }
  // A: a million keys 0..n-1 in order; B: their texts; C: a few categories.
  Workbook big;
  for (std::uint32_t r = 0; r < MILLION; ++r) {
    number(big, r, 0, r);
    text(big, r, 1, fmt::format("k{}abcx", r % 1000 == 7 ? r : r * 7));
    number(big, r, 2, r % 50);
    number(big, r, 3, r % 7);
  }
  line("XLOOKUP exact, 1M rows, key near the end", oneoff(big, "XLOOKUP(999990,A1:A1000000,C1:C1000000)"), 50);
  line("MATCH exact, 1M rows, key near the end", oneoff(big, "MATCH(999990,A1:A1000000,0)"), 50);
  {
    // The search alone, over a range already read (as later reads in a pass are).
    const Value keys = tabulex_calc::recalc::evaluate(big, 0, 0, 20, "A1:A1000000");
    const Value rets = tabulex_calc::recalc::evaluate(big, 0, 0, 20, "C1:C1000000");
    tabulex_functions::FixedCtx ctx;
    const auto* xlookup = tabulex_functions::lookup("XLOOKUP");
    const tabulex_functions::Arg args[] = {tabulex_functions::Arg::val(Value::number(999990)),
                                           tabulex_functions::Arg::ref(keys), tabulex_functions::Arg::ref(rets)};
    line("  XLOOKUP exact over the range already read, first search",
         bench::time_ms([&] { (void)tabulex_functions::call(*xlookup, args, ctx); }), 50);
    line("  the same, repeated (indexed)",
         bench::best_ms(
             3, [] {}, [&] { (void)tabulex_functions::call(*xlookup, args, ctx); }),
         50);
  }
  line("SORT of 1M rows (descending)", oneoff(big, "ROWS(SORT(C1:C1000000,,-1))"), 1500);
  line("UNIQUE of 1M rows", oneoff(big, "ROWS(UNIQUE(B1:B1000000))"), 1500);
  line("FILTER of 1M rows", oneoff(big, "ROWS(FILTER(A1:A1000000,C1:C1000000>25))"), 500);
  line("GROUPBY over 1M rows", oneoff(big, "ROWS(GROUPBY(C1:C1000000,A1:A1000000,SUM))"), 2000);
  line("PIVOTBY with totals over 1M rows", oneoff(big, "ROWS(PIVOTBY(C1:C1000000,D1:D1000000,A1:A1000000,SUM))"), 2000);
  line("COUNTIF \"*abc*\" over 1M text cells", oneoff(big, "COUNTIF(B1:B1000000,\"*abc*\")"), 300);
  {
    Workbook empty;
    const long before = peak_kb();
    Value v;
    const double ms = oneoff(empty, "SEQUENCE(1000000)", &v);
    line("SEQUENCE(1000000)", ms, 1000);
    std::printf("%-58s %9.1f MB  (bar 150 MB)\n", "  peak memory growth", (peak_kb() - before) / 1024.0);
    std::fflush(stdout);
  }

  // DSUM over 100,000 records, with a plain and with a computed criterion.
  {
    Workbook wb;
    text(wb, 0, 0, "Key");
    text(wb, 0, 1, "Amount");
    for (std::uint32_t r = 1; r <= 100'000; ++r) {
      number(wb, r, 0, r % 10);
      number(wb, r, 1, r);
    }
    text(wb, 0, 4, "Key");
    text(wb, 1, 4, ">4");
    formula(wb, 1, 5, "=B2>50000");
    tabulex_calc::recalc::Calc().recalc_all(wb);
    line("DSUM over 100,000 records", oneoff(wb, "DSUM(A1:B100001,2,E1:E2)"), 50);
    line("DSUM over 100,000 records, computed criterion", oneoff(wb, "DSUM(A1:B100001,2,F1:F2)"), 1000);
  }
  // 100,000 exact VLOOKUPs into a 100,000-row table, recalculated.
  {
    Workbook wb;
    constexpr std::uint32_t n = 100'000;
    for (std::uint32_t r = 0; r < n; ++r) {
      number(wb, r, 0, r);
      number(wb, r, 1, r * 2);
      formula(wb, r, 3, fmt::format("=VLOOKUP({},$A$1:$B${},2,FALSE)", (r * 7919) % n, n));
    }
    const double ms = bench::best_ms(
        1, [] {}, [&] { tabulex_calc::recalc::Calc().recalc_all(wb); });
    line("100,000 exact VLOOKUPs into 100,000 rows, recalculated", ms, 2000);
  }
  // 100,000 binary lookups into a million sorted rows.
  {
    Workbook wb = big;
    for (std::uint32_t r = 0; r < 100'000; ++r)
      formula(wb, r, 5, fmt::format("=MATCH({}.5,$A$1:$A$1000000)", (r * 7919) % MILLION));
    const double ms = bench::best_ms(
        1, [] {}, [&] { tabulex_calc::recalc::Calc().recalc_all(wb); });
    line("100,000 binary MATCHes into 1M sorted rows, recalculated", ms, 1000);
  }
  return 0;
}
