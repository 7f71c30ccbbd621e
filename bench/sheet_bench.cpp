// Figures for the sheet and its cell store on a sheet of one million cells
// (100,000 rows x 10 columns): random get, set in row order, iteration, copy,
// diff after a one-cell edit, a row inserted at the top, resident bytes per
// numeric cell, and the JSON write and read set against Python's json module.
// Usage: sheet_bench [--text] (--text makes 40 % of the cells short texts).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "support/json/json.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/sheet_json.hpp"

using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::sheet::Sheet;

namespace {

constexpr std::uint32_t ROWS = 100'000;
constexpr std::uint32_t COLS = 10;

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

long resident_bytes() {
  std::ifstream f("/proc/self/statm");
  long pages = 0, resident = 0;
  f >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

Value value_at(std::uint32_t r, std::uint32_t c, bool text) {
  if (text && (r * COLS + c) % 5 < 2) return Value::text("item " + std::to_string(r * 7 + c));
  return Value::number(r * 0.5 + c);
}

double python_seconds(const std::string& code, const std::string& path) {
  std::string cmd = "python3 -c '" + code + "' " + path;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  double s = -1;
  if (std::fscanf(p, "%lf", &s) != 1) s = -1;
  pclose(p);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  std::printf("sheet of %u x %u = %u cells%s\n", ROWS, COLS, ROWS * COLS, text ? ", 40%% text" : "");

  malloc_trim(0);
  long rss0 = resident_bytes();
  Sheet sheet("Bench");
  auto t0 = std::chrono::steady_clock::now();
  for (std::uint32_t r = 0; r < ROWS; ++r) {
    for (std::uint32_t c = 0; c < COLS; ++c) sheet.cells.set(r, c, Cell::of(value_at(r, c, text)));
  }
  double set_s = seconds_since(t0);
  long rss1 = resident_bytes();
  std::printf("set in row order:        %8.3f s   (bar 0.2 s)\n", set_s);
  std::printf("resident bytes per cell: %8.1f     (bar 64)\n", double(rss1 - rss0) / (ROWS * COLS));

  std::mt19937 rng(42);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> probes(1'000'000);
  for (auto& p : probes) p = {rng() % ROWS, rng() % COLS};
  double sum = 0;
  t0 = std::chrono::steady_clock::now();
  for (auto [r, c] : probes) {
    const Cell* cell = sheet.cells.get(r, c);
    if (cell && cell->value.is_number()) sum += cell->value.as_number();
  }
  double get_ns = seconds_since(t0) * 1e9 / double(probes.size());
  std::printf("random get:              %8.1f ns  (bar 100 ns)\n", get_ns);

  t0 = std::chrono::steady_clock::now();
  std::size_t seen = 0;
  for (auto item : sheet.cells.iter()) seen += item.cell.style + 1;
  double iter_ms = seconds_since(t0) * 1e3;
  std::printf("iterate all cells:       %8.2f ms  (bar 20 ms)\n", iter_ms);

  t0 = std::chrono::steady_clock::now();
  Sheet copy = sheet;
  double copy_us = seconds_since(t0) * 1e6;
  std::printf("copy the sheet:          %8.2f us  (bar 50 us)\n", copy_us);

  copy.set_value(5000, 3, Value::number(-1));
  t0 = std::chrono::steady_clock::now();
  auto changed = copy.cells.diff(sheet.cells);
  double diff_us = seconds_since(t0) * 1e6;
  std::printf("diff after one edit:     %8.2f us  (bar 100 us), %zu changed\n", diff_us, changed.size());

  t0 = std::chrono::steady_clock::now();
  copy.cells.shift_rows(0, 1);
  double shift_s = seconds_since(t0);
  std::printf("insert a row at the top: %8.3f s   (bar 0.5 s)\n", shift_s);

  std::string json;
  json.reserve(std::size_t{300} << 20);
  t0 = std::chrono::steady_clock::now();
  auto written = support::json::write_to(json, sheet);
  double write_s = seconds_since(t0);
  if (!written) {
    std::printf("write failed: %s\n", written.error().to_string().c_str());
    return 1;
  }
  t0 = std::chrono::steady_clock::now();
  auto read = support::json::from_bytes<Sheet>(json);
  double read_s = seconds_since(t0);
  if (!read || read->cells.len() != sheet.cells.len()) {
    std::printf("read failed\n");
    return 1;
  }
  std::string path = "/tmp/sheet_bench_" + std::to_string(getpid()) + ".json";
  std::ofstream(path, std::ios::binary) << json;
  double py_load = python_seconds(
      "import json,sys,time; f=open(sys.argv[1]); s=f.read(); t=time.time(); json.loads(s); "
      "print(time.time()-t)",
      path);
  double py_dump = python_seconds(
      "import json,sys,time; d=json.load(open(sys.argv[1])); t=time.time(); "
      "s=json.dumps(d, indent=2, ensure_ascii=False); print(time.time()-t)",
      path);
  std::remove(path.c_str());
  std::printf(
      "JSON: %.0f MB; write %.3f s (python dump %.3f s, ratio %.2fx), read %.3f s "
      "(python load %.3f s, ratio %.2fx)\n",
      double(json.size()) / 1e6, write_s, py_dump, py_dump / write_s, read_s, py_load, py_load / read_s);
  return sum > 0 && seen > 0 ? 0 : 2;
}
