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

#include <new>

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

// Values held while a program runs: only the slots in use are ever
// constructed, so a short program does not pay for the whole stack.
class ValueStack {
 public:
  ValueStack() = default;
  ValueStack(const ValueStack&) = delete;
  ValueStack& operator=(const ValueStack&) = delete;
  ~ValueStack() {
    while (top_ > 0) at(--top_).~Value();
  }

  void push(tabulex_core::value::Value v) { new (slot(top_++)) tabulex_core::value::Value(std::move(v)); }
  tabulex_core::value::Value pop() {
    tabulex_core::value::Value v = std::move(at(top_ - 1));
    at(--top_).~Value();
    return v;
  }
  tabulex_core::value::Value& back() { return at(top_ - 1); }
  std::size_t size() const { return top_; }

 private:
  void* slot(std::size_t i) { return storage_ + i * sizeof(tabulex_core::value::Value); }
  tabulex_core::value::Value& at(std::size_t i) {
    return *std::launder(reinterpret_cast<tabulex_core::value::Value*>(slot(i)));
  }

  alignas(tabulex_core::value::Value) unsigned char storage_[PROGRAM_STACK * sizeof(tabulex_core::value::Value)];
  std::size_t top_ = 0;
};

// Runs a program; `read(k, op)` gives the value of its k-th cell operand.
template <class Read>
tabulex_core::value::Value run_with(std::span<const Op> program, Read&& read, bool date1904) {
  using tabulex_core::value::Value;
  namespace ast = tabulex_formula::ast;
  ValueStack stack;
  std::size_t cells = 0;
  for (const Op& op : program) {
    switch (op.code) {
      case Op::Code::Number: stack.push(tabulex_calc::eval::finite_number(op.number)); break;
      case Op::Code::Bool: stack.push(Value::boolean(op.sub != 0)); break;
      case Op::Code::Error: stack.push(Value::error(static_cast<tabulex_core::value::CellError>(op.sub))); break;
      case Op::Code::Cell: stack.push(read(cells++, op)); break;
      case Op::Code::Unary:
        stack.back() = tabulex_calc::eval::map_unary(stack.back(), static_cast<ast::UnOp::Kind>(op.sub), date1904);
        break;
      case Op::Code::Binary: {
        const Value right = stack.pop();
        stack.back() =
            tabulex_calc::eval::binary_values(static_cast<ast::BinOp>(op.sub), stack.back(), right, date1904);
        break;
      }
    }
  }
  return stack.size() == 1 ? stack.pop() : Value::error(tabulex_core::value::CellError::Value);
}

// The value the evaluator would give the tree, read through `host` for a
// formula on `sheet`.
tabulex_core::value::Value run(std::span<const Op> program, tabulex_calc::eval::Host& host, std::size_t sheet,
                               bool date1904);

}  // namespace tabulex_calc::recalc
