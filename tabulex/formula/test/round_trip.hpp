// The round-trip property of the formula language, shared by the property
// test and the formula fuzz target: a cell keeps its formula as printed text,
// so every formula the parser accepts, in either notation, must print as text
// that parses (in the standard notation) to an equal tree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"

namespace tabulex_formula::test {

// What breaks the property for `text`, or none (also when the text is refused).
inline std::optional<std::string> round_trip_fault(std::string_view text, bool localized) {
  const auto first = parser::parse_syntax(text, localized);
  if (!first) return std::nullopt;
  const std::string printed = printer::print(*first);
  const char* notation = localized ? "localized" : "standard";
  const auto again = parser::parse(printed);
  if (!again)
    return fmt::format("{} `{}` prints as `{}`, which is refused: {} at {}", notation, text, printed,
                       again.error().message, again.error().offset);
  if (!(*again == *first)) {
    return fmt::format("{} `{}` prints as `{}`, which reads back as another formula (printed `{}`)", notation, text,
                       printed, printer::print(*again));
  }
  return std::nullopt;
}

}  // namespace tabulex_formula::test
