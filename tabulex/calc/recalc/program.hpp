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

#include <array>

#include "tabulex/calc/eval/operators.hpp"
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

// How a pass reads one cell operand, settled before it computes anything:
// through the host, a constant of the sheet, or a formula cell of the pass.
struct Operand {
  enum class Kind : std::uint8_t { Host, Stored, Node };
  Kind kind = Kind::Host;
  std::uint32_t node = 0;
  const tabulex_core::value::Value* stored = nullptr;
};

// Appends the program of `tree` to `out` and answers true, or leaves `out`
// as it was and answers false.
bool compile(const tabulex_formula::ast::Expr& tree, std::vector<Op>& out);

// Runs a program; `read(k, op)` gives the value of its k-th cell operand.
template <class Read>
tabulex_core::value::Value run_with(std::span<const Op> program, Read&& read, bool date1904) {
  using tabulex_core::value::Value;
  namespace ast = tabulex_formula::ast;
  std::array<Value, PROGRAM_STACK> stack;
  std::size_t top = 0;
  std::size_t cells = 0;
  for (const Op& op : program) {
    switch (op.code) {
      case Op::Code::Number:
        stack[top++] = tabulex_calc::eval::finite_number(op.number);
        break;
      case Op::Code::Bool:
        stack[top++] = Value::boolean(op.sub != 0);
        break;
      case Op::Code::Error:
        stack[top++] = Value::error(static_cast<tabulex_core::value::CellError>(op.sub));
        break;
      case Op::Code::Cell:
        stack[top++] = read(cells++, op);
        break;
      case Op::Code::Unary:
        stack[top - 1] =
            tabulex_calc::eval::map_unary(stack[top - 1], static_cast<ast::UnOp::Kind>(op.sub), date1904);
        break;
      case Op::Code::Binary:
        stack[top - 2] = tabulex_calc::eval::binary_values(static_cast<ast::BinOp>(op.sub), stack[top - 2],
                                                           stack[top - 1], date1904);
        stack[--top] = Value();
        break;
    }
  }
  return top == 1 ? std::move(stack[0]) : Value::error(tabulex_core::value::CellError::Value);
}

// The value the evaluator would give the tree, read through `host` for a
// formula on `sheet`.
tabulex_core::value::Value run(std::span<const Op> program, tabulex_calc::eval::Host& host, std::size_t sheet,
                               bool date1904);

}  // namespace tabulex_calc::recalc
