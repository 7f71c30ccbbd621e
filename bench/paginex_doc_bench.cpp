// The text document core on a 1,000-page document of 20,000 paragraphs and
// 500,000 words (about 3.2 MB of text): a keystroke with its undo snapshot,
// the memory of 500 snapshots and of the document itself, the JSON file
// written and read (with the peak memory of reading), whole-body deletion,
// copy and paste of 10,000 paragraphs, a word count, and the walks that must
// stay linear (neighbouring paragraphs, objects by offset, caret steps over
// long runs of combining marks, media beside many stored images). Memory is
// counted by this program's own operator new, so it is the bytes the model
// asks for.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "paginex/doc/document.hpp"
#include "paginex/doc/edit.hpp"
#include "paginex/doc/json_file.hpp"
#include "support/utf8.hpp"

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void note_alloc(void* p) {
  if (p == nullptr) return;
  const std::size_t now = g_live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  std::size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  note_alloc(p);
  return p;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  g_live.fetch_sub(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace paginex_doc;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

constexpr std::size_t PARAGRAPHS = 20'000;
constexpr std::size_t WORDS = 500'000;

Document build(std::size_t& text_bytes) {
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> len(2, 9);
  std::uniform_int_distribution<int> letter(0, 25);
  props::CharProps bold;
  bold.edit([](props::CharFields& f) { f.bold = true; });
  std::vector<BlockRef> blocks;
  blocks.reserve(PARAGRAPHS);
  text_bytes = 0;
  for (std::size_t i = 0; i < PARAGRAPHS; ++i) {
    std::string text;
    for (std::size_t w = 0; w < WORDS / PARAGRAPHS; ++w) {
      if (w > 0) text.push_back(' ');
      const int n = len(rng);
      for (int k = 0; k < n; ++k) text.push_back(static_cast<char>('a' + letter(rng)));
    }
    text += '.';
    text_bytes += text.size();
    para::Paragraph p = para::Paragraph::with_text(text, {});
    if (i % 5 == 0) (void)p.format(6, 14, [&](props::CharProps& c) { c = bold; });
    if (i % 20 == 0) p = para::Paragraph::styled(std::move(p), "Heading1");
    blocks.push_back(para_block(std::move(p)));
  }
  Document d;
  d.body = BlockList(std::move(blocks));
  return d;
}

}  // namespace

int main() {
  const std::size_t base = g_live.load();
  std::size_t text_bytes = 0;
  Document d = build(text_bytes);
  const std::size_t doc_bytes = g_live.load() - base;
  std::printf("document: %zu paragraphs, %zu words, %.2f MB of text\n", d.body.size(),
              static_cast<std::size_t>(d.word_count()), text_bytes / 1e6);
  std::printf("memory held: %.2f MB, %.2f bytes per character (bar 2.5)\n", doc_bytes / 1e6,
              static_cast<double>(doc_bytes) / static_cast<double>(text_bytes));

  // A keystroke at the end: an undo snapshot, then the insertion.
  std::vector<Document> snapshots;
  snapshots.reserve(500);
  const std::size_t before_snaps = g_live.load();
  double worst = 0;
  const auto t_keys = Clock::now();
  for (int i = 0; i < 500; ++i) {
    const auto t0 = Clock::now();
    snapshots.push_back(d);
    const Pos end = d.end_of(StoryRef::body());
    if (!d.insert_text(end, "x", {})) return 1;
    worst = std::max(worst, ms_since(t0));
  }
  const double keys_ms = ms_since(t_keys);
  std::printf("keystroke with snapshot: %.4f ms mean, %.4f ms worst (bar 0.5)\n", keys_ms / 500, worst);
  std::printf("500 snapshots: %.2f MB beyond the document (bar 32)\n", (g_live.load() - before_snaps) / 1e6);
  snapshots.clear();

  // The JSON file.
  auto t0 = Clock::now();
  const std::string file = file::write_json(d);
  const double write_ms = ms_since(t0);
  std::printf("JSON write: %.1f MB in %.1f ms, %.0f MB/s (bar 100)\n", file.size() / 1e6, write_ms,
              file.size() / 1e6 / (write_ms / 1000));
  g_peak = g_live.load();
  const std::size_t before_read = g_live.load();
  t0 = Clock::now();
  auto read = file::read_json(file);
  const double read_ms = ms_since(t0);
  if (!read) return 1;
  std::printf("JSON read: %.1f ms, %.0f MB/s (bar 50); peak %.2f MB beyond the file = %.2fx the file (bar 3)\n",
              read_ms, file.size() / 1e6 / (read_ms / 1000), (g_peak.load() - before_read) / 1e6,
              static_cast<double>(g_peak.load() - before_read) / static_cast<double>(file.size()));
  std::printf("document read from JSON holds %.2f bytes per character\n",
              static_cast<double>(g_live.load() - before_read) / static_cast<double>(text_bytes));
  t0 = Clock::now();
  auto opened = file::open_json(file);
  std::printf("JSON open (read, normalise, repair): %.1f ms\n", ms_since(t0));
  read = std::unexpected(std::string());
  opened = std::unexpected(std::string());

  // Whole-body deletion on a snapshot.
  {
    Document e = d;
    t0 = Clock::now();
    auto r = e.delete_range(e.start_of(StoryRef::body()), e.end_of(StoryRef::body()));
    std::printf("whole-body delete_range: %.2f ms (bar 50)%s\n", ms_since(t0), r ? "" : " FAILED");
  }
  // Copy and paste of 10,000 paragraphs.
  {
    Document e = d;
    t0 = Clock::now();
    const edit::Fragment f = e.copy_range(Pos::body(0, 0), Pos::body(10'000, 0));
    const double copy_ms = ms_since(t0);
    t0 = Clock::now();
    auto r = e.insert_fragment(e.end_of(StoryRef::body()), f);
    std::printf("copy of 10,000 paragraphs: %.2f ms, paste: %.2f ms (bar 50 each)%s\n", copy_ms, ms_since(t0),
                r ? "" : " FAILED");
  }
  t0 = Clock::now();
  const auto words = d.word_count();
  std::printf("word count: %.2f ms (bar 50), %zu words\n", ms_since(t0), static_cast<std::size_t>(words));

  // Every paragraph by its neighbours, forwards and back: each step looks
  // only near the path it starts from.
  {
    std::size_t steps = 0;
    t0 = Clock::now();
    for (std::optional<Path> p = Path{0}; (p = d.next_para(StoryRef::body(), *p));) ++steps;
    const double forward_ms = ms_since(t0);
    t0 = Clock::now();
    for (std::optional<Path> p = d.end_of(StoryRef::body()).path; (p = d.prev_para(StoryRef::body(), *p));) ++steps;
    std::printf("next_para through %zu paragraphs: %.2f ms; prev_para back: %.2f ms\n", steps / 2, forward_ms,
                ms_since(t0));
  }
  // Every object of a paragraph of 20,000 objects, looked up by offset.
  {
    auto marker = json_form::read_object(R"({"type":"fieldEnd"})");
    if (!marker) return 1;
    para::Paragraph p;
    for (int i = 0; i < 20'000; ++i) {
      p.text += para::OBJ;
      p.objects.push_back(*marker);
    }
    p.normalize();
    std::size_t found = 0;
    t0 = Clock::now();
    for (std::size_t off = 0; off < p.text.size(); off += 3) found += p.object_at(off) != nullptr;
    std::printf("object_at for each of %zu objects of one paragraph: %.2f ms\n", found, ms_since(t0));
  }
  // Caret steps through 2,000 letters that carry 50 combining marks each,
  // forwards and back.
  {
    std::string text;
    for (int i = 0; i < 2'000; ++i) {
      text += 'a';
      for (int k = 0; k < 50; ++k) support::utf8::append(text, 0x301);
    }
    const para::Paragraph p = para::Paragraph::with_text(text, {});
    std::size_t steps = 0;
    t0 = Clock::now();
    for (std::size_t off = 0; off < text.size(); off = p.next_boundary(off)) ++steps;
    for (std::size_t off = text.size(); off > 0; off = p.prev_boundary(off)) ++steps;
    std::printf("%zu caret steps over %.2f MB of combining marks: %.2f ms\n", steps, text.size() / 1e6, ms_since(t0));
  }
  // Media: 1,000 images of 16 KB that share their first 16,000 bytes, then
  // one more and a duplicate of the first.
  {
    Document e;
    std::string bytes(16'384, 'x');
    auto image = [&](int i) {
      std::snprintf(bytes.data() + 16'000, 32, "%08d", i);
      return bytes;
    };
    t0 = Clock::now();
    for (int i = 0; i < 1'000; ++i) (void)e.add_media(image(i), "png");
    const double fill_ms = ms_since(t0);
    t0 = Clock::now();
    const std::string added = e.add_media(image(1'000), "png");
    const std::string again = e.add_media(image(0), "png");
    std::printf("add_media: 1,000 images in %.2f ms; one more (%s) and a duplicate (%s) in %.3f ms\n", fill_ms,
                added.c_str(), again.c_str(), ms_since(t0));
  }
  return 0;
}
