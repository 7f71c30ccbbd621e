// Per-thread cache of parsed codes keyed by the exact code bytes. The cache is
// cleared wholesale at 64 entries: codes in use are few and re-parsing a
// handful after a clear costs less than tracking recency on every hit.
#include "tabulex/numfmt/parse_cache.hpp"

#include <string>
#include <unordered_map>

namespace tabulex_numfmt::parse_cache {
namespace {

constexpr std::size_t MAX_ENTRIES = 64;
constexpr std::size_t MAX_CODE_BYTES = 256;

struct Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

using Map = std::unordered_map<std::string, NumberFormat, Hash, std::equal_to<>>;

// 0 before first use, 1 while the map lives, 2 after the thread destroyed it.
// A plain int stays readable during thread teardown, unlike the map itself.
thread_local int map_state = 0;
thread_local bool in_use = false;

struct Cache {
  Map map;
  Cache() { map_state = 1; }
  ~Cache() { map_state = 2; }
};

Map* thread_map() {
  if (map_state == 2) return nullptr;
  thread_local Cache cache;
  return &cache.map;
}

}  // namespace

NumberFormat get(std::string_view code) {
  if (code.size() > MAX_CODE_BYTES || in_use) return NumberFormat::parse(code);
  Map* map = thread_map();
  if (map == nullptr) return NumberFormat::parse(code);
  struct Busy {
    Busy() { in_use = true; }
    ~Busy() { in_use = false; }
  } busy;
  if (auto it = map->find(code); it != map->end()) return it->second;
  NumberFormat parsed = NumberFormat::parse(code);
  if (map->size() >= MAX_ENTRIES) map->clear();
  map->emplace(std::string(code), parsed);
  return parsed;
}

}  // namespace tabulex_numfmt::parse_cache
