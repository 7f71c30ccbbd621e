// The cell errors carried through evaluation as values. Declaration order is
// the order of errors in comparisons; each has a literal (its displayed and
// typed form), an error-type number and a variant name (its JSON form).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tabulex_core::value {

enum class CellError : uint8_t { Null, Div0, Value, Ref, Name, Num, NA, GettingData, Spill, Calc, Circ };

inline constexpr int CELL_ERROR_COUNT = 11;

// "#DIV/0!" and so on.
std::string_view error_literal(CellError e);
// 1..9, 14, 15.
int error_type_number(CellError e);
// "Div0" and so on: the variant name.
std::string_view error_name(CellError e);
std::optional<CellError> error_from_name(std::string_view name);

// Reads an error literal, ignoring the case of ASCII letters; nothing is trimmed.
std::optional<CellError> parse_cell_error(std::string_view text);

}  // namespace tabulex_core::value
