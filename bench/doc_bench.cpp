// Saving and reopening a compound document whose workbook holds one million
// cells (100,000 rows x 10 columns, 40 % short texts) with a few pages of
// text around it: the whole native file written (temporary file, flush,
// rename) and read back, with its size and throughput.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/doc_workbook.hpp"
#include "tabulex/model/sheet.hpp"
#include "velmic/doc/document.hpp"

namespace {

constexpr std::uint32_t ROWS = 100'000;
constexpr std::uint32_t COLS = 10;

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  Velmic::doc::Document d = Velmic::doc::Document::empty();
  if (!add_data_workbook(d, ROWS, COLS)) return 1;
  for (int i = 0; i < 200; ++i)
    d.blocks.push_back(Velmic::doc::Paragraph::make("Testo del paragrafo " + std::to_string(i)));
  const auto path =
      std::filesystem::temp_directory_path() / ("doc_bench_" + std::to_string(::getpid()) + ".quorv.json");

  auto t0 = std::chrono::steady_clock::now();
  if (auto ok = d.save(path); !ok) {
    std::printf("save failed: %s\n", ok.error().text().c_str());
    return 1;
  }
  const double save_s = seconds_since(t0);
  const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;

  t0 = std::chrono::steady_clock::now();
  auto back = Velmic::doc::Document::open(path);
  const double open_s = seconds_since(t0);
  std::filesystem::remove(path);
  if (!back) {
    std::printf("open failed: %s\n", back.error().text().c_str());
    return 1;
  }
  std::printf("document with %u cells, file %.1f MB\n", ROWS * COLS, mb);
  std::printf("save (write, fsync, rename): %7.3f s  %7.1f MB/s\n", save_s, mb / save_s);
  std::printf("open (read, parse, rebuild): %7.3f s  %7.1f MB/s\n", open_s, mb / open_s);
  std::printf("cells read back: %zu\n", back->wb().sheets[0]->cells.len());
  return 0;
}
