// Compilation is a post-order walk bounded by PROGRAM_DEPTH; the stack height
// is tracked so a program never outgrows its fixed value stack.
#include "tabulex/calc/recalc/program.hpp"

#include "tabulex/calc/eval/host.hpp"
#include "tabulex/formula/ast.hpp"

namespace tabulex_calc::recalc {

namespace ast = tabulex_formula::ast;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;

namespace {

class Compiler {
 public:
  explicit Compiler(std::vector<Op>& out) : out_(out) {}

  bool emit(const ast::Expr& e, int depth) {
    if (depth > PROGRAM_DEPTH) return false;
    switch (e.kind()) {
      case ast::Expr::Kind::Number: return push({Op::Code::Number, 0, 0, 0, e.get<ast::Number>()->value});
      case ast::Expr::Kind::Bool:
        return push({Op::Code::Bool, static_cast<std::uint8_t>(e.get<ast::Bool>()->value), 0, 0, 0});
      case ast::Expr::Kind::Error:
        return push({Op::Code::Error, static_cast<std::uint8_t>(e.get<ast::Error>()->value), 0, 0, 0});
      case ast::Expr::Kind::Ref: {
        const auto& ref = e.get<ast::Ref>()->ref;
        if (!ref.sheet.is_current()) return false;
        const auto range = ref.range();
        if (range.start != range.end) return false;
        return push({Op::Code::Cell, 0, range.start.row, range.start.col, 0});
      }
      case ast::Expr::Kind::Paren: {
        const auto& inner = e.get<ast::Paren>()->inner;
        return inner && emit(*inner, depth + 1);
      }
      case ast::Expr::Kind::Unary: {
        const auto& u = *e.get<ast::Unary>();
        const auto k = u.op.kind;
        if (!u.operand || (k != ast::UnOp::Kind::Neg && k != ast::UnOp::Kind::Plus && k != ast::UnOp::Kind::Percent))
          return false;
        if (!emit(*u.operand, depth + 1)) return false;
        out_.push_back({Op::Code::Unary, static_cast<std::uint8_t>(k), 0, 0, 0});
        return true;
      }
      case ast::Expr::Kind::Binary: {
        const auto& b = *e.get<ast::Binary>();
        if (!b.left || !b.right || b.op == ast::BinOp::Range || b.op == ast::BinOp::Union || b.op == ast::BinOp::Isect)
          return false;
        if (!emit(*b.left, depth + 1) || !emit(*b.right, depth + 1)) return false;
        out_.push_back({Op::Code::Binary, static_cast<std::uint8_t>(b.op), 0, 0, 0});
        --height_;
        return true;
      }
      default: return false;
    }
  }

 private:
  bool push(const Op& op) {
    if (++height_ > static_cast<int>(PROGRAM_STACK)) return false;
    out_.push_back(op);
    return true;
  }

  std::vector<Op>& out_;
  int height_ = 0;
};

}  // namespace

bool compile(const ast::Expr& tree, std::vector<Op>& out) {
  const std::size_t mark = out.size();
  if (Compiler(out).emit(tree, 0)) return true;
  out.resize(mark);
  return false;
}

Value run(std::span<const Op> program, tabulex_calc::eval::Host& host, std::size_t sheet, bool date1904) {
  return run_with(
      program, [&](std::size_t, const Op& op) { return host.cell_value(sheet, op.row, op.col); }, date1904);
}

}  // namespace tabulex_calc::recalc
