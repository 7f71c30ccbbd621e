// The function catalogue of the formula notations: every row names a function
// in the engine's English and in Italian, with its Italian category, argument
// list and description. Rows are grouped by category in display order;
// searches take the first matching row. EXTRA_NAMES translate like the
// catalogue's names but carry no help.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace Velmic::formula_it {

struct Func {
  std::string_view name_en;
  std::string_view name_it;
  std::string_view category;
  std::string_view args;
  std::string_view description;
};

// The categories in display order.
inline constexpr std::array<std::string_view, 8> CATEGORIES = {
    "Matematiche", "Statistiche", "Logiche", "Testo", "Data e ora", "Ricerca", "Finanziarie", "Informative"};

std::span<const Func> funcs();
// English name first.
std::span<const std::pair<std::string_view, std::string_view>> extra_names();

}  // namespace Velmic::formula_it
