// Words of the localized notation that stand for booleans in array constants.
#pragma once

#include <optional>
#include <string_view>

namespace tabulex_formula::input {

// "verdadero" and "falso" in any ASCII case; none for other words.
std::optional<bool> boolean_alias(std::string_view word);

}  // namespace tabulex_formula::input
