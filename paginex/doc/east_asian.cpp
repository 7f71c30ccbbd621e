// File texts and diagnostic text of the East Asian layout values.
#include "paginex/doc/east_asian.hpp"

#include <fmt/format.h>

namespace paginex_doc::props {

namespace {
constexpr std::string_view BRACKETS[] = {"none", "round", "square", "angle", "curly"};
constexpr std::string_view BRACKET_NAMES[] = {"None", "Round", "Square", "Angle", "Curly"};

template <class T, class F>
std::string opt(const std::optional<T>& v, F&& show) {
  return v ? "Some(" + show(*v) + ")" : std::string("None");
}
std::string show_bool(bool b) { return b ? "true" : "false"; }
}  // namespace

std::optional<CombineBrackets> combine_brackets_from_ooxml(std::string_view text) {
  for (std::size_t i = 0; i < std::size(BRACKETS); ++i) {
    if (BRACKETS[i] == text) return static_cast<CombineBrackets>(i);
  }
  return std::nullopt;
}

std::string to_string(const EastAsianLayout& l) {
  return "EastAsianLayout { id: " + opt(l.id, [](std::int32_t v) { return std::to_string(v); }) +
         ", combine: " + opt(l.combine, show_bool) + ", combine_brackets: " +
         opt(l.combine_brackets,
             [](CombineBrackets b) { return std::string(BRACKET_NAMES[static_cast<std::size_t>(b)]); }) +
         ", vert: " + opt(l.vert, show_bool) + ", vert_compress: " + opt(l.vert_compress, show_bool) + " }";
}

}  // namespace paginex_doc::props
