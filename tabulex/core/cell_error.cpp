// Literals, names and error-type numbers of the cell errors, in one table so
// the three can never disagree.
#include "tabulex/core/cell_error.hpp"

#include "support/text.hpp"

namespace tabulex_core::value {
namespace {

struct ErrorInfo {
  std::string_view literal;
  std::string_view name;
  int type_number;
};

constexpr ErrorInfo ERRORS[CELL_ERROR_COUNT] = {
    {"#NULL!", "Null", 1},   {"#DIV/0!", "Div0", 2}, {"#VALUE!", "Value", 3}, {"#REF!", "Ref", 4},
    {"#NAME?", "Name", 5},   {"#NUM!", "Num", 6},    {"#N/A", "NA", 7},       {"#GETTING_DATA", "GettingData", 8},
    {"#SPILL!", "Spill", 9}, {"#CALC!", "Calc", 14}, {"#CIRC!", "Circ", 15},
};

const ErrorInfo& info(CellError e) { return ERRORS[static_cast<int>(e)]; }

}  // namespace

std::string_view error_literal(CellError e) { return info(e).literal; }
int error_type_number(CellError e) { return info(e).type_number; }
std::string_view error_name(CellError e) { return info(e).name; }

std::optional<CellError> error_from_name(std::string_view name) {
  for (int i = 0; i < CELL_ERROR_COUNT; ++i) {
    if (ERRORS[i].name == name) return static_cast<CellError>(i);
  }
  return std::nullopt;
}

std::optional<CellError> parse_cell_error(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  for (int i = 0; i < CELL_ERROR_COUNT; ++i) {
    if (support::text::iequals_ascii(text, ERRORS[i].literal)) return static_cast<CellError>(i);
  }
  return std::nullopt;
}

}  // namespace tabulex_core::value
