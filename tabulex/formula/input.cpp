// Boolean aliases accepted in localized array constants.
#include "tabulex/formula/input.hpp"

#include "support/text.hpp"

namespace tabulex_formula::input {

std::optional<bool> boolean_alias(std::string_view word) {
  if (support::text::iequals_ascii(word, "verdadero")) return true;
  if (support::text::iequals_ascii(word, "falso")) return false;
  return std::nullopt;
}

}  // namespace tabulex_formula::input
