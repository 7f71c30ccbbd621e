// Boolean aliases accepted in localized array constants.
#include "tabulex/formula/input.hpp"

#include "tabulex/core/text.hpp"

namespace tabulex_formula::input {

std::optional<bool> boolean_alias(std::string_view word) {
  if (tabulex_core::text::iequals_ascii(word, "verdadero")) return true;
  if (tabulex_core::text::iequals_ascii(word, "falso")) return false;
  return std::nullopt;
}

}  // namespace tabulex_formula::input
