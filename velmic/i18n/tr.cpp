// Looks interface texts up in the built-in table. The table is split into an
// owning map once, on first use, so every English text keeps a terminator.
#include "velmic/i18n/tr.hpp"

#include <unordered_map>

#include "velmic/i18n/table.hpp"

namespace Velmic::i18n {

std::atomic<bool> ENGLISH{false};

namespace {

struct Hash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Map = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

// A line without a tab, or with an empty side, carries no translation.
Map build() {
  Map map;
  std::string_view rest = table_text();
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) continue;
    map.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
  }
  return map;
}

const Map& table() {
  static const Map map = build();
  return map;
}

}  // namespace

const std::string* english_of(std::string_view italian) {
  const auto it = table().find(italian);
  return it == table().end() ? nullptr : &it->second;
}

const char* tr(const char* italian) {
  if (!en()) return italian;
  const std::string* english = english_of(italian);
  return english ? english->c_str() : italian;
}

std::string_view tr(std::string_view italian) {
  if (!en()) return italian;
  const std::string* english = english_of(italian);
  return english ? std::string_view(*english) : italian;
}

}  // namespace Velmic::i18n
