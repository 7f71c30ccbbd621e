// Opening and saving a 100,000-row CSV through the workbook file layer, and,
// for scale, Gnumeric's ssconvert converting the same file in the same run
// (skipped when ssconvert is not installed). Prints wall-clock figures.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "tabulex/engine/io.hpp"
#include "tabulex/engine/files/open.hpp"
#include "tabulex/engine/files/save.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// 100,000 rows of ten columns: integers, decimals, texts (some quoted), dates.
std::string sample_csv(int rows) {
  std::string out = "id,name,city,qty,price,total,date,flag,note,code\r\n";
  for (int r = 1; r <= rows; ++r) {
    out += fmt::format("{},Customer {},\"City, {}\",{},{:.2f},{:.3f},2024-{:02}-{:02},{},\"say \"\"{}\"\"\",C{}\r\n", r,
                       r % 977, r % 53, r % 1000, (r % 10007) / 7.0, r * 1.25, 1 + r % 12, 1 + r % 28,
                       r % 2 ? "TRUE" : "FALSE", r % 31, r * 7919 % 100003);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100'000;
  const std::string dir = "/tmp";
  const std::string in = dir + "/files_bench_in.csv";
  const std::string out = dir + "/files_bench_out.csv";
  const std::string text = sample_csv(rows);
  if (auto w = tabulex_engine::io::write_file(in, std::vector<std::uint8_t>(text.begin(), text.end())); !w) {
    fmt::print(stderr, "{}\n", w.error().display());
    return 1;
  }
  for (int round = 0; round < 3; ++round) {
    auto t = Clock::now();
    auto bytes = tabulex_engine::io::read_file(in);
    const std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    auto opened = tabulex_engine::io::open_plain(in, view);
    const double open_ms = ms_since(t);
    if (!opened) {
      fmt::print(stderr, "{}\n", opened.error().display());
      return 1;
    }
    t = Clock::now();
    auto saved = tabulex_engine::io::save_bytes(opened->wb, out);
    if (!saved) {
      fmt::print(stderr, "{}\n", saved.error().display());
      return 1;
    }
    auto written = tabulex_engine::io::write_file(out, std::vector<std::uint8_t>(saved->begin(), saved->end()));
    const double save_ms = ms_since(t);
    if (!written) {
      fmt::print(stderr, "{}\n", written.error().display());
      return 1;
    }
    fmt::print("tabulex: {} rows, {:.1f} MB in: open {:.0f} ms, save {:.0f} ms ({:.1f} MB out), total {:.0f} ms\n",
               rows, bytes->size() / 1e6, open_ms, save_ms, saved->size() / 1e6, open_ms + save_ms);
  }
  if (std::system("command -v ssconvert >/dev/null 2>&1") != 0) {
    fmt::print("ssconvert: not installed, no comparison\n");
    return 0;
  }
  for (int round = 0; round < 2; ++round) {
    const auto t = Clock::now();
    const int rc = std::system(fmt::format("ssconvert '{}' '{}/files_bench_ss.csv' >/dev/null 2>&1", in, dir).c_str());
    fmt::print("ssconvert csv->csv: {:.0f} ms (exit {})\n", ms_since(t), rc);
  }
  std::remove(in.c_str());
  std::remove(out.c_str());
  std::remove((dir + "/files_bench_ss.csv").c_str());
  return 0;
}
