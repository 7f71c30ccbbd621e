// The character-formatting record on the hot paths of layout and editing:
// overlay and equality of small records (style resolution overlays a handful
// of layers per run on every pass), the compact JSON text that keys layout
// caches, and the memory a record costs per run (counted by this program's
// own operator new).
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/timing.hpp"
#include "paginex/doc/char_props.hpp"
#include "support/json/json.hpp"

namespace {
std::atomic<std::size_t> g_live{0};
}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  g_live += malloc_usable_size(p);
  return p;
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  g_live -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using paginex_doc::props::CharProps;

CharProps read(const char* json) { return *support::json::from_text<CharProps>(json); }

}  // namespace

int main() {
  const CharProps base = read(R"({"font": "Aptos", "size": 12, "lang": "en-US"})");
  const CharProps patch = read(R"({"bold": true, "size": 14})");
  const CharProps other = read(R"({"bold": true, "size": 14.5})");
  constexpr int N = 10'000'000;

  std::size_t sink = 0;
  const double overlay_ms = bench::best_ms(
      3, [] {},
      [&] {
        for (int i = 0; i < N; ++i) {
          CharProps r = base;
          r.overlay(patch);
          sink += r.is_empty() ? 0 : 1;
        }
      });
  const double fold_ms = bench::best_ms(
      3, [] {},
      [&] {
        for (int i = 0; i < N; ++i) {
          paginex_doc::props::CharFields f = base.fields();
          CharProps::overlay_into(f, patch);
          sink += f.bold ? 1 : 0;
        }
      });
  const double equal_ms = bench::best_ms(
      3, [] {},
      [&] {
        for (int i = 0; i < N; ++i) sink += (i & 1 ? patch : other) == other ? 1 : 0;
      });
  const double compact_ms = bench::best_ms(
      3, [] {},
      [&] {
        for (int i = 0; i < 100'000; ++i) sink += CharProps::overlaid(base, patch).compact().size();
      });

  // Memory: 100,000 distinct three-field records, and 100,000 runs sharing one.
  const std::size_t before = g_live;
  std::vector<CharProps> distinct(100'000);
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    distinct[i].edit([&](paginex_doc::props::CharFields& f) {
      f.bold = true;
      f.size = *support::Finite<float>::of(static_cast<float>(i % 400) / 4.0f);
      f.ins = static_cast<std::uint32_t>(i);
    });
  }
  const double per_distinct = double(g_live - before) / double(distinct.size());
  const std::size_t mid = g_live;
  std::vector<CharProps> shared(100'000, patch);
  const double per_shared = double(g_live - mid) / double(shared.size());

  std::printf("overlay of a 2-field patch on a 3-field record: %.1f million/s\n", N / overlay_ms / 1000.0);
  std::printf("overlay folded into working fields: %.1f million/s\n", N / fold_ms / 1000.0);
  std::printf("equality of small records: %.1f million/s\n", N / equal_ms / 1000.0);
  std::printf("overlay + compact JSON text: %.2f us each\n", compact_ms * 1000.0 / 100'000);
  std::printf("sizeof(CharProps) %zu, sizeof(CharFields) %zu\n", sizeof(CharProps),
              sizeof(paginex_doc::props::CharFields));
  std::printf("bytes per record, 3 fields, distinct: %.0f; shared by runs: %.0f; empty: %zu (no allocation)\n",
              per_distinct, per_shared, sizeof(CharProps));
  return sink == 42 ? 1 : 0;
}
