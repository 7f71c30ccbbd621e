// Formulas made only of number, logical and error literals, single cells of
// their own sheet and value operators (arithmetic, concatenation, comparison,
// sign and percent) are compiled to a flat postfix program when registered.
// A pass runs it with a small value stack instead of walking the tree: the
// same reads in the same order and the same operator functions, so results
// are identical, but no scattered tree nodes are touched. Anything else, and
// anything nested deep enough to matter to the evaluator's depth guard, keeps
// the tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "tabulex/core/value.hpp"

namespace tabulex_formula::ast {
struct Expr;
}
namespace tabulex_calc::eval {
class Host;
}

namespace tabulex_calc::recalc {

struct Op {
  enum class Code : std::uint8_t { Number, Bool, Error, Cell, Unary, Binary };
  Code code = Code::Number;
  // The operator, the error code or the logical value, by code.
  std::uint8_t sub = 0;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  double number = 0;
};

// Values a program may hold at once.
inline constexpr std::size_t PROGRAM_STACK = 16;
// Deepest tree compiled; the evaluator's guard (#CALC!) lies far beyond.
inline constexpr int PROGRAM_DEPTH = 64;

// Appends the program of `tree` to `out` and answers true, or leaves `out`
// as it was and answers false.
bool compile(const tabulex_formula::ast::Expr& tree, std::vector<Op>& out);

// The value the evaluator would give the tree, read through `host` for a
// formula on `sheet`.
tabulex_core::value::Value run(std::span<const Op> program, tabulex_calc::eval::Host& host, std::size_t sheet,
                               bool date1904);

}  // namespace tabulex_calc::recalc
