// Formatting figures, each a whole command through the session (transaction,
// recalculation and automatic row heights included): bold on a column of a
// million cells, a 2000 x 2000 plain range, autofit of A:Z over 100,000 rows,
// the refusal of a too-large range, and the memory that 100 undo steps of
// whole-column formatting hold on a sheet with a million row records; also
// a height on every row and the edit that follows it.
#include <cstdio>
#include <malloc.h>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bench/timing.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine;
using nlohmann::json;
using tabulex_core::value::Value;

// A session around a one-sheet workbook that `fill` writes.
template <class Fill>
Session session_with(Fill&& fill) {
  tabulex_model::workbook::Workbook wb;
  fill(*wb.sheet_mut(0));
  Session s;
  s.add_document(DocState::create(std::move(wb), std::nullopt, "Bench"));
  return s;
}

void must(const JsonResult& r, const char* what) {
  if (!r) std::fprintf(stderr, "%s failed: %s\n", what, r.error().display().c_str());
}

// Bytes the allocator has handed out and not had back, in megabytes.
double heap_mb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void report(const char* name, double ms, double bar_ms) {
  std::printf("%-52s %9.1f ms   (bar %g ms) %s\n", name, ms, bar_ms, ms <= bar_ms ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  const auto wanted = [&](const char* name) { return only.empty() || only == name; };
  if (wanted("bold")) {
    Session s;
    const double ms = bench::best_ms(
        3,
        [&] {
          s = session_with([](tabulex_model::sheet::Sheet& sh) {
            for (std::uint32_t r = 0; r < 1'048'576; ++r) sh.set_value(r, 0, Value::number(r));
          });
        },
        [&] {
          must(s.execute("home.bold", {{"range", "A:A"}, {"on", true}}), "bold");
        });
    report("bold on a column of 1,048,576 cells", ms, 1000);
  }
  if (wanted("range")) {
    Session s;
    const double ms = bench::best_ms(
        3,
        [&] {
          s = session_with([](tabulex_model::sheet::Sheet& sh) {
            for (std::uint32_t r = 0; r < 2'000; ++r) {
              for (std::uint32_t c = 0; c < 20; ++c) sh.set_value(r, c * 100, Value::number(r + c));
            }
          });
        },
        [&] {
          must(s.execute("home.fillColor", {{"range", "A1:BXX2000"}, {"color", "#FFFF00"}}), "fill");
        });
    report("fill colour on a 2000 x 2000 range", ms, 2000);
  }
  if (wanted("autofit")) {
    Session s;
    const double ms = bench::best_ms(
        3,
        [&] {
          s = session_with([](tabulex_model::sheet::Sheet& sh) {
            for (std::uint32_t r = 0; r < 100'000; ++r) {
              for (std::uint32_t c = 0; c < 26; ++c) {
                if (c % 2) {
                  sh.set_value(r, c, Value::number(r * 1.25 + c));
                } else {
                  sh.set_value(r, c, Value::text(fmt::format("item {}", r % 977)));
                }
              }
            }
          });
        },
        [&] {
          must(s.execute("home.autofitColumnWidth", {{"cols", "A:Z"}}), "autofit");
        });
    report("autofit A:Z over 100,000 rows (2.6M cells)", ms, 300);
    if (!only.empty()) {
      const double empty = bench::best_ms(
          3, [] {},
          [&] {
            must(s.execute("home.autofitColumnWidth", {{"cols", "AB:AB"}}), "autofit");
          });
      std::printf("  (the same command on an empty column: %.1f ms)\n", empty);
    }
  }
  if (wanted("refuse")) {
    Session s = session_with([](tabulex_model::sheet::Sheet& sh) {
      for (std::uint32_t r = 0; r < 100'000; ++r) sh.set_value(r, 0, Value::number(r));
    });
    const double plain = bench::best_ms(
        5, [] {},
        [&] {
          if (s.execute("home.bold", {{"range", "A1:BXY2000"}})) std::fprintf(stderr, "not refused\n");
        });
    report("refusing a 2000 x 2001 plain range", plain, 10);
    const double border = bench::best_ms(
        5, [] {},
        [&] {
          if (s.execute("home.borders", {{"range", "A:B"}})) std::fprintf(stderr, "not refused\n");
        });
    report("refusing borders on two whole columns", border, 10);
  }
  if (wanted("lines")) {
    Session s;
    const double height = bench::best_ms(
        3, [&] { s = session_with([](tabulex_model::sheet::Sheet&) {}); },
        [&] {
          must(s.execute("home.rowHeight", {{"rows", "1:1048576"}, {"height", 30}}), "row height");
        });
    std::printf("%-52s %9.1f ms\n", "row height on all 1,048,576 rows", height);
    const double edit = bench::best_ms(
        3, [] {},
        [&] {
          must(s.execute("cell.set", {{"cell", "A1"}, {"input", "1"}}), "set");
        });
    std::printf("%-52s %9.1f ms\n", "an edit afterwards (records shared, not copied)", edit);
  }
  if (wanted("memory")) {
    const double start = heap_mb();
    Session s = session_with([](tabulex_model::sheet::Sheet& sh) {
      for (std::uint32_t r = 0; r < 200'000; ++r) {
        for (std::uint32_t c = 0; c < 5; ++c) sh.set_value(r, c, Value::number(r + c));
      }
    });
    must(s.execute("home.rowHeight", {{"rows", "1:1048576"}, {"height", 24}}), "row height");
    s.docs[0].undo.clear();
    const double base = heap_mb();
    for (int i = 0; i < 100; ++i) {
      const std::string col = i % 2 ? "H:H" : "G:G";
      must(s.execute("home.bold", {{"range", col}, {"on", i % 4 < 2}}), "column bold");
    }
    const double after = heap_mb();
    std::printf("memory: heap %.1f MB with the workbook (1,000,000 cells and 1,048,576 row records; %.1f MB before)\n",
                base, start);
    std::printf("        %.1f MB after 100 undo steps of whole-column formatting (%zu undo entries): x%.2f %s\n", after,
                s.docs[0].undo.size(), (after - start) / (base - start),
                after - start < 2 * (base - start) ? "ok" : "OVER");
  }
  return 0;
}
