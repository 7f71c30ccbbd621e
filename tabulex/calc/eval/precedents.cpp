// A pre-order walk with an explicit stack (trees can be as deep as a formula
// is long). Operands of a dynamic range are walked again into lists of their
// own so that A1:INDEX(B:B, 3) depends on the bounding range of its operands.
#include "tabulex/calc/eval/precedents.hpp"

#include <algorithm>
#include <string_view>

#include "tabulex/calc/eval/evaluator.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_calc::eval {

namespace ast = tabulex_formula::ast;

namespace {

constexpr std::string_view VOLATILE[] = {"NOW",  "TODAY", "RAND",   "RANDBETWEEN", "RANDARRAY",
                                         "CELL", "INFO",  "OFFSET", "INDIRECT"};

bool is_literal(const Expr& e) {
  switch (e.kind()) {
    case Expr::Kind::Number:
    case Expr::Kind::Text:
    case Expr::Kind::Bool:
    case Expr::Kind::Error:
    case Expr::Kind::Array: return true;
    default: return false;
  }
}

void ref_areas(const ast::Reference& ref, const RangeRef& range, std::size_t sheet,
               const tabulex_model::workbook::Workbook& wb, std::vector<Area>& out) {
  if (ref.sheet.is_current()) {
    out.push_back({range, sheet});
  } else if (const auto* s = std::get_if<ast::SheetSel::Sheet>(&ref.sheet.v)) {
    if (auto i = wb.sheet_index(s->name)) out.push_back({range, *i});
  } else {
    const auto& span = std::get<ast::SheetSel::Span>(ref.sheet.v);
    auto a = wb.sheet_index(span.first);
    auto b = wb.sheet_index(span.last);
    if (a && b)
      for (std::size_t i = std::min(*a, *b); i <= std::max(*a, *b); ++i) out.push_back({range, i});
  }
}

class Walker {
 public:
  Walker(std::size_t sheet, const tabulex_model::workbook::Workbook& wb) : sheet_(sheet), wb_(wb) {}

  Precedents run(const Expr& root) {
    Precedents p;
    std::vector<const Expr*> stack;
    stack.reserve(16);
    stack.push_back(&root);
    while (!stack.empty()) {
      const Expr* e = stack.back();
      stack.pop_back();
      visit(*e, p);
      // Children reversed in place so they pop left to right.
      const std::size_t first = stack.size();
      e->for_each_child([&](const Expr& c) { stack.push_back(&c); });
      std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
    }
    return p;
  }

 private:
  void visit(const Expr& e, Precedents& p) {
    switch (e.kind()) {
      case Expr::Kind::Ref: {
        const auto& ref = e.get<ast::Ref>()->ref;
        ref_areas(ref, ref.range(), sheet_, wb_, p.areas);
        break;
      }
      case Expr::Kind::Name:
      case Expr::Kind::Struct: p.volatile_ = true; break;
      case Expr::Kind::Binary: {
        const auto& b = *e.get<ast::Binary>();
        if (b.op != ast::BinOp::Range || !b.left || !b.right) break;
        if (b.left->kind() == Expr::Kind::Ref && b.right->kind() == Expr::Kind::Ref) break;
        std::vector<Area> joined = Walker(sheet_, wb_).run(*b.left).areas;
        auto right = Walker(sheet_, wb_).run(*b.right).areas;
        joined.insert(joined.end(), right.begin(), right.end());
        std::vector<Area> merged;
        for (const Area& a : joined) {
          auto it = std::find_if(merged.begin(), merged.end(), [&](const Area& m) { return m.sheet == a.sheet; });
          if (it == merged.end()) {
            merged.push_back(a);
          } else {
            it->range = it->range.union_with(a.range);
          }
        }
        p.areas.insert(p.areas.end(), merged.begin(), merged.end());
        break;
      }
      case Expr::Kind::Call: visit_call(*e.get<ast::Call>(), p); break;
      default: break;
    }
  }

  void visit_call(const ast::Call& c, Precedents& p) {
    if ((c.name == "SUMIF" || c.name == "AVERAGEIF") && c.args.size() == 3) {
      const auto* first = c.args[0].get<ast::Ref>();
      const auto* third = c.args[2].get<ast::Ref>();
      if (first && third) {
        const RangeRef f = first->ref.range();
        const RangeRef t = third->ref.range();
        const std::uint64_t last_row = std::uint64_t{t.start.row} + (f.end.row - f.start.row);
        const std::uint64_t last_col = std::uint64_t{t.start.col} + (f.end.col - f.start.col);
        const RangeRef resized = RangeRef::as_written(
            t.start,
            CellRef{static_cast<std::uint32_t>(std::min<std::uint64_t>(last_row, tabulex_core::addr::MAX_ROW)),
                    static_cast<std::uint32_t>(std::min<std::uint64_t>(last_col, tabulex_core::addr::MAX_COL))});
        ref_areas(third->ref, resized, sheet_, wb_, p.areas);
      } else if (!is_literal(c.args[2]) && c.args[2].kind() != Expr::Kind::Missing) {
        p.volatile_ = true;
      }
      return;
    }
    if (std::find(std::begin(VOLATILE), std::end(VOLATILE), c.name) != std::end(VOLATILE)) {
      p.volatile_ = true;
      return;
    }
    if (is_special(c.name) || tabulex_functions::lookup(c.name)) return;
    p.volatile_ = true;
  }

  std::size_t sheet_;
  const tabulex_model::workbook::Workbook& wb_;
};

}  // namespace

Precedents precedents(const Expr& tree, std::size_t sheet, const tabulex_model::workbook::Workbook& workbook) {
  return Walker(sheet, workbook).run(tree);
}

}  // namespace tabulex_calc::eval
