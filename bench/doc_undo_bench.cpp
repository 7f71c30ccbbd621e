// Undo figures of the compound document: a document of 2,000 paragraphs of
// 500 characters (three format runs each) over a workbook of 100,000 cells.
// One snapshot, one restore (of a text edit, and of a cell edit, which
// rebuilds the calculation state), one character typed at the end of a
// paragraph, and the heap that 200 snapshots taken between 200 one-character
// edits hold beyond the document itself (glibc's count of bytes in use).
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/doc_workbook.hpp"
#include "velmic/doc/document.hpp"

namespace {

using Velmic::doc::Document;
using Velmic::doc::Paragraph;
using Velmic::doc::Snapshot;

constexpr std::size_t PARAGRAPHS = 2'000;
constexpr std::size_t PARAGRAPH_CHARS = 500;
constexpr std::uint32_t ROWS = 10'000;
constexpr std::uint32_t COLS = 10;
constexpr int UNDO_STEPS = 200;

std::size_t heap_in_use() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

Document big_document() {
  Document d = Document::empty();
  if (!add_data_workbook(d, ROWS, COLS)) std::abort();
  Velmic::doc::CharFmt bold;
  bold.bold = true;
  std::string words;
  while (words.size() < PARAGRAPH_CHARS) words += "Il documento composto tiene testo e fogli. ";
  for (std::size_t i = 0; i < PARAGRAPHS; ++i) {
    Paragraph p = Paragraph::make(std::string_view(words).substr(0, 200));
    p.push(std::string_view(words).substr(200, 20), bold);
    p.push(std::string_view(words).substr(220, PARAGRAPH_CHARS - 220), Velmic::doc::CharFmt{});
    d.blocks.push_back(std::move(p));
  }
  return d;
}

Document& shared_document() {
  static Document d = big_document();
  return d;
}

void type_at_end(Document& d, std::size_t block) {
  d.blocks.edit_as<Paragraph>(block, [](Paragraph& p) {
    const std::size_t n = p.char_count();
    p.replace_range(n, n, "x");
  });
}

// Paragraph blocks spread over the whole list, so the edits fall in
// different chunks.
std::size_t spread(int step) { return 1 + (static_cast<std::size_t>(step) * 997) % PARAGRAPHS; }

void BM_Snapshot(benchmark::State& state) {
  Document& d = shared_document();
  for (auto _ : state) benchmark::DoNotOptimize(d.snapshot());
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMicrosecond);

// The shell's restore: a copy of the kept snapshot put back after a text edit.
void BM_RestoreAfterTextEdit(benchmark::State& state) {
  Document& d = shared_document();
  const Snapshot kept = d.snapshot();
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    type_at_end(d, spread(step++));
    state.ResumeTiming();
    d.restore(kept);
  }
}
BENCHMARK(BM_RestoreAfterTextEdit)->Unit(benchmark::kMicrosecond);

// A cell edit changed the workbook: restore also rebuilds the calculation
// state of the 100,000 cells.
void BM_RestoreAfterCellEdit(benchmark::State& state) {
  Document& d = shared_document();
  const Snapshot kept = d.snapshot();
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!d.set_input("Dati", {0, 0}, std::to_string(step++))) std::abort();
    state.ResumeTiming();
    d.restore(kept);
  }
}
BENCHMARK(BM_RestoreAfterCellEdit)->Unit(benchmark::kMicrosecond);

// Typing runs between snapshots: the first character after a snapshot copies
// its chunk, the next ones do not. Each round types once into every paragraph
// and then puts the list back, so paragraphs stay near 500 characters.
void BM_TypeCharAtParagraphEnd(benchmark::State& state) {
  Document& d = shared_document();
  const Velmic::doc::BlockList base = d.blocks;
  std::size_t k = 1;
  for (auto _ : state) {
    type_at_end(d, k);
    if (++k > PARAGRAPHS) {
      state.PauseTiming();
      d.blocks = base;
      k = 1;
      state.ResumeTiming();
    }
  }
  d.blocks = base;
}
BENCHMARK(BM_TypeCharAtParagraphEnd)->Unit(benchmark::kMicrosecond);

// The worst case: every character right after a snapshot.
void BM_TypeCharRightAfterSnapshot(benchmark::State& state) {
  Document& d = shared_document();
  const Velmic::doc::BlockList base = d.blocks;
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Snapshot held = d.snapshot();
    state.ResumeTiming();
    type_at_end(d, spread(step++));
    state.PauseTiming();
    if (step % 2000 == 0) d.blocks = base;
    state.ResumeTiming();
  }
  d.blocks = base;
}
BENCHMARK(BM_TypeCharRightAfterSnapshot)->Unit(benchmark::kMicrosecond);

// 200 undo steps as the shell keeps them, each taken before a one-character
// edit of a different paragraph; then the oldest one restored.
void BM_UndoMemory(benchmark::State& state) {
  for (auto _ : state) {
    const std::size_t start = heap_in_use();
    Document d = big_document();
    const std::size_t built = heap_in_use();
    std::vector<std::shared_ptr<const Snapshot>> undo;
    for (int step = 0; step < UNDO_STEPS; ++step) {
      undo.push_back(std::make_shared<const Snapshot>(d.snapshot()));
      type_at_end(d, spread(step));
    }
    const std::size_t with_undo = heap_in_use();
    const double doc_bytes = static_cast<double>(built - start);
    const double undo_bytes = static_cast<double>(with_undo - built);
    state.counters["doc_MB"] = doc_bytes / 1e6;
    state.counters["undo200_MB"] = undo_bytes / 1e6;
    state.counters["undo200_pct_of_doc"] = 100.0 * undo_bytes / doc_bytes;
    benchmark::DoNotOptimize(undo.data());
  }
}
BENCHMARK(BM_UndoMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
