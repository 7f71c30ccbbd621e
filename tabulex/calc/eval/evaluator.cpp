// Evaluation of the node kinds, references, names and structured references.
// Left-nested chains of value operators are walked iteratively so that long
// sums need no deep recursion; real nesting is bounded by the depth guard.
#include "tabulex/calc/eval/evaluator.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "support/text.hpp"
#include "tabulex/calc/eval/operators.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/core/sheet_prefix.hpp"
#include "tabulex/formula/adjust.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_calc::eval {

namespace ast = tabulex_formula::ast;
using tabulex_core::value::Array;

namespace {

bool is_value_op(ast::BinOp op) {
  return op != ast::BinOp::Range && op != ast::BinOp::Union && op != ast::BinOp::Isect;
}

std::uint64_t cells_of(const RangeRef& r) {
  return (std::uint64_t{r.end.row} - r.start.row + 1) * (std::uint64_t{r.end.col} - r.start.col + 1);
}

struct DepthGuard {
  std::size_t& depth;
  explicit DepthGuard(std::size_t& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
};

}  // namespace

bool Evaluator::date1904() const { return host.workbook().date_system == tabulex_core::date::DateSystem::D1904; }

tabulex_core::date::DateSystem Evaluator::date_system() const { return host.workbook().date_system; }

Ev Evaluator::eval(const Expr& node) {
  DepthGuard guard(depth);
  if (depth > MAX_DEPTH) return Ev::error(CellError::Calc);
  return eval_inner(node);
}

Ev Evaluator::eval_inner(const Expr& node) {
  switch (node.kind()) {
    case Expr::Kind::Number: {
      const double x = node.get<ast::Number>()->value;
      return finite_number(x);
    }
    case Expr::Kind::Text: return Value::text(node.get<ast::Text>()->value);
    case Expr::Kind::Bool: return Value::boolean(node.get<ast::Bool>()->value);
    case Expr::Kind::Error: return Value::error(node.get<ast::Error>()->value);
    case Expr::Kind::Missing: return Value();
    case Expr::Kind::Array: return eval_array(*node.get<ast::Array>());
    case Expr::Kind::Ref: {
      auto areas = reference_areas(node.get<ast::Ref>()->ref);
      if (!areas) return Ev::error(areas.error());
      return Ev::ref(std::move(*areas));
    }
    case Expr::Kind::Name: return name(node.get<ast::Name>()->name);
    case Expr::Kind::Struct: return eval_struct(node.get<ast::Struct>()->ref);
    case Expr::Kind::Paren: {
      const auto& inner = node.get<ast::Paren>()->inner;
      return inner ? eval(*inner) : Ev(Value());
    }
    case Expr::Kind::Unary: return eval_unary(*node.get<ast::Unary>());
    case Expr::Kind::Binary: return eval_binary(node);
    case Expr::Kind::Call: {
      const auto& c = *node.get<ast::Call>();
      return call(c.name, c.args);
    }
    case Expr::Kind::Invoke: {
      const auto& inv = *node.get<ast::Invoke>();
      if (!inv.callee) return Ev::error(CellError::Value);
      Ev callee = eval(*inv.callee);
      if (auto* l = callee.lambda_ptr()) return apply_lambda(**l, inv.args);
      if (auto* v = callee.value(); v && v->is_error()) return callee;
      return Ev::error(CellError::Value);
    }
  }
  return Ev::error(CellError::Value);
}

// A reference to one cell of the current sheet is read straight through the
// host: the commonest operand, and building its area list costs more than
// the read.
Value Evaluator::value(const Expr& node) {
  if (const auto* r = node.get<ast::Ref>(); r && r->ref.sheet.is_current() && depth < MAX_DEPTH) {
    const RangeRef range = r->ref.range();
    if (range.start == range.end) return host.cell_value(sheet, range.start.row, range.start.col);
  }
  return deref(eval(node));
}

Value Evaluator::deref(const Ev& ev) {
  if (const Value* v = ev.value()) return *v;
  if (const auto* areas = ev.areas()) {
    if (areas->size() != 1) return Value::error(CellError::Value);
    return area_value(areas->front());
  }
  return Value::error(CellError::Calc);
}

Value deref_with(Evaluator& ev, const Ev& r) { return ev.deref(r); }

Value Evaluator::area_value(const Area& area) {
  RangeRef r = area.range;
  if (r.start == r.end) return host.cell_value(area.sheet, r.start.row, r.start.col);
  if (cells_of(r) > CLIP_CELLS && area.sheet < host.workbook().sheets.size()) {
    if (auto used = host.used_range(area.sheet)) {
      r.end.row = std::clamp(used->end.row, r.start.row, r.end.row);
      r.end.col = std::clamp(used->end.col, r.start.col, r.end.col);
    } else {
      r.end = r.start;
    }
  }
  const std::uint64_t rows = std::uint64_t{r.end.row} - r.start.row + 1;
  const std::uint64_t cols = std::uint64_t{r.end.col} - r.start.col + 1;
  if (rows * cols > MAX_CELLS) return Value::error(CellError::Num);
  if (auto shared = host.shared_range(area.sheet, r)) return Value::array(std::move(shared));
  auto a = Array::make(rows, cols, host.range_values(area.sheet, r));
  return a ? Value::array(std::move(*a)) : Value::error(CellError::Value);
}

std::expected<std::vector<Area>, CellError> Evaluator::reference_areas(const ast::Reference& ref) {
  const RangeRef range = ref.range();
  const auto& wb = host.workbook();
  if (ref.sheet.is_current()) return std::vector<Area>{{range, sheet}};
  if (const auto* s = std::get_if<ast::SheetSel::Sheet>(&ref.sheet.v)) {
    auto idx = wb.sheet_index(s->name);
    if (!idx) return std::unexpected(CellError::Ref);
    return std::vector<Area>{{range, *idx}};
  }
  const auto& span = std::get<ast::SheetSel::Span>(ref.sheet.v);
  auto a = wb.sheet_index(span.first);
  auto b = wb.sheet_index(span.last);
  if (!a || !b) return std::unexpected(CellError::Ref);
  std::vector<Area> out;
  for (std::size_t i = std::min(*a, *b); i <= std::max(*a, *b); ++i) out.push_back({range, i});
  return out;
}

Ev Evaluator::eval_array(const ast::Array& a) {
  if (a.rows.empty() || a.rows.front().empty()) return Ev::error(CellError::Value);
  const std::uint64_t rows = a.rows.size();
  const std::uint64_t cols = a.rows.front().size();
  std::vector<Value> data;
  data.reserve(rows * cols);
  for (const auto& row_nodes : a.rows) {
    for (const auto& e : row_nodes) {
      Ev r = eval(e);
      if (const Value* v = r.value()) {
        data.push_back(*v);
      } else if (const auto* areas = r.areas()) {
        data.push_back(areas->size() == 1 ? area_value(areas->front()) : Value::error(CellError::Value));
      } else {
        data.push_back(Value::error(CellError::Calc));
      }
    }
  }
  auto arr = Array::make(rows, cols, std::move(data));
  return arr ? Value::array(std::move(*arr)) : Value::error(CellError::Value);
}

Ev Evaluator::eval_unary(const ast::Unary& u) {
  if (!u.operand) return Ev::error(CellError::Value);
  switch (u.op.kind) {
    case ast::UnOp::Kind::Neg:
    case ast::UnOp::Kind::Plus:
    case ast::UnOp::Kind::Percent: return map_unary(value(*u.operand), u.op.kind, date1904());
    case ast::UnOp::Kind::Trim: return trim_ref(*u.operand, u.op.trim);
    case ast::UnOp::Kind::Implicit: {
      Ev r = eval(*u.operand);
      if (r.is_lambda()) return r;
      if (const Value* v = r.value()) return v->scalar();
      const auto& areas = *r.areas();
      if (areas.size() != 1) return Ev::error(CellError::Value);
      const Area& a = areas.front();
      const RangeRef& g = a.range;
      if (g.start == g.end) return host.cell_value(a.sheet, g.start.row, g.start.col);
      if (g.start.col == g.end.col && row >= g.start.row && row <= g.end.row)
        return host.cell_value(a.sheet, row, g.start.col);
      if (g.start.row == g.end.row && col >= g.start.col && col <= g.end.col)
        return host.cell_value(a.sheet, g.start.row, col);
      return Ev::error(CellError::Value);
    }
    case ast::UnOp::Kind::Spill: {
      Ev r = eval(*u.operand);
      if (const Value* v = r.value(); v && v->is_error()) return r;
      const auto* areas = r.areas();
      if (!areas || areas->size() != 1 || areas->front().range.start != areas->front().range.end)
        return Ev::error(CellError::Ref);
      const Area& a = areas->front();
      auto range = host.spill_range(a.sheet, a.range.start.row, a.range.start.col);
      if (!range) return Ev::error(CellError::Ref);
      return Ev::area({*range, a.sheet});
    }
  }
  return Ev::error(CellError::Value);
}

Ev Evaluator::eval_binary(const Expr& node) {
  const auto& top = *node.get<ast::Binary>();
  if (!top.left || !top.right) return Ev::error(CellError::Value);
  if (!is_value_op(top.op)) {
    Ev l = eval(*top.left);
    Ev r = eval(*top.right);
    const auto* la = l.areas();
    const auto* ra = r.areas();
    if (!la || !ra) {
      if (const Value* v = l.value(); v && v->is_error()) return l;
      if (const Value* v = r.value(); v && v->is_error()) return r;
      return Ev::error(CellError::Value);
    }
    switch (top.op) {
      case ast::BinOp::Range: {
        std::vector<Area> all(*la);
        all.insert(all.end(), ra->begin(), ra->end());
        if (all.empty()) return Ev::error(CellError::Ref);
        Area out = all.front();
        for (const Area& a : all) {
          if (a.sheet != out.sheet) return Ev::error(CellError::Value);
          out.range = out.range.union_with(a.range);
        }
        return Ev::area(out);
      }
      case ast::BinOp::Union: {
        std::vector<Area> all(*la);
        all.insert(all.end(), ra->begin(), ra->end());
        return Ev::ref(std::move(all));
      }
      default: {
        std::vector<Area> out;
        for (const Area& a : *la)
          for (const Area& b : *ra)
            if (a.sheet == b.sheet)
              if (auto i = a.range.intersection(b.range)) out.push_back({*i, a.sheet});
        if (out.empty()) return Ev::error(CellError::Null);
        return Ev::ref(std::move(out));
      }
    }
  }
  // Collect the left spine of value operators, then fold from the innermost.
  // Short spines (the common case) stay in a local buffer.
  constexpr std::size_t INLINE = 16;
  std::array<const ast::Binary*, INLINE> near{};
  std::vector<const ast::Binary*> far;
  std::size_t n = 0;
  const Expr* cur = &node;
  while (const auto* b = cur->get<ast::Binary>()) {
    if (!is_value_op(b->op) || !b->left || !b->right) break;
    if (n < INLINE) {
      near[n] = b;
    } else {
      if (far.empty()) far.assign(near.begin(), near.end());
      far.push_back(b);
    }
    ++n;
    cur = b->left.get();
  }
  const ast::Binary* const* chain = n <= INLINE ? near.data() : far.data();
  const bool d1904 = date1904();
  Value acc = value(*cur);
  for (std::size_t i = n; i-- > 0;) {
    Value right = value(*chain[i]->right);
    acc = binary_values(chain[i]->op, acc, right, d1904);
  }
  return acc;
}

Ev Evaluator::name(std::string_view text) {
  for (auto it = locals.rbegin(); it != locals.rend(); ++it)
    if (support::text::iequals_ascii(it->first, text)) return it->second;
  const auto& wb = host.workbook();
  std::size_t scope = sheet;
  // The parser joins a sheet-scoped name as the sheet's own name (unquoted),
  // "!" and the name; a sheet name never begins with a quote, so the prefix
  // reads as written and one holding "!" stays whole.
  const auto [sheet_name, bare] = tabulex_core::addr::split_sheet_prefix(text);
  if (sheet_name) {
    auto idx = wb.sheet_index(*sheet_name);
    if (!idx) return Ev::error(CellError::Name);
    scope = *idx;
  }
  if (wb.name(bare, scope)) return eval_defined_name(bare, scope);
  if (auto t = wb.table(bare)) {
    const auto& table = wb.sheets[t->first]->tables[t->second];
    if (auto data = table.data_range()) return Ev::area({*data, t->first});
  }
  return Ev::error(CellError::Name);
}

Ev Evaluator::eval_defined_name(std::string_view bare, std::size_t scope) {
  const auto* def = host.workbook().name(bare, scope);
  auto tree = tabulex_formula::parser::parse(def->formula);
  if (!tree) return Ev::error(CellError::Name);
  Expr expr = std::move(*tree);
  if (tabulex_formula::adjust::has_relative_refs(expr))
    expr = tabulex_formula::adjust::shift_relative_wrapping(std::move(expr), row, col);
  const std::size_t saved = sheet;
  if (def->scope) sheet = *def->scope;
  Ev r = eval(expr);
  sheet = saved;
  return r;
}

Ev Evaluator::eval_struct(const ast::StructRef& s) {
  const auto& wb = host.workbook();
  const tabulex_model::features::Table* table = nullptr;
  std::size_t tsheet = sheet;
  if (s.table.empty()) {
    if (sheet >= wb.sheets.size()) return Ev::error(CellError::Ref);
    for (const auto& t : wb.sheets[sheet]->tables)
      if (t.range.contains(CellRef{row, col})) {
        table = &t;
        break;
      }
  } else if (auto found = wb.table(s.table)) {
    if (found->first < wb.sheets.size() && found->second < wb.sheets[found->first]->tables.size()) {
      tsheet = found->first;
      table = &wb.sheets[tsheet]->tables[found->second];
    }
  }
  if (!table) return Ev::error(CellError::Ref);
  const RangeRef whole = table->range;
  const auto data = table->data_range();
  auto has = [&](ast::StructItem i) { return std::find(s.items.begin(), s.items.end(), i) != s.items.end(); };
  std::uint32_t r1 = 0, r2 = 0;
  if (s.items.empty() || (s.items.size() == 1 && s.items[0] == ast::StructItem::Data)) {
    if (!data) return Ev::error(CellError::Ref);
    r1 = data->start.row;
    r2 = data->end.row;
  } else if (has(ast::StructItem::ThisRow)) {
    if (row < whole.start.row || row > whole.end.row) return Ev::error(CellError::Value);
    r1 = r2 = row;
  } else if (has(ast::StructItem::All)) {
    r1 = whole.start.row;
    r2 = whole.end.row;
  } else {
    std::optional<std::pair<std::uint32_t, std::uint32_t>> span;
    auto add = [&](std::uint32_t a, std::uint32_t b) {
      span = span ? std::pair{std::min(span->first, a), std::max(span->second, b)} : std::pair{a, b};
    };
    if (has(ast::StructItem::Headers)) {
      if (!table->header_row) return Ev::error(CellError::Ref);
      add(whole.start.row, whole.start.row);
    }
    if (has(ast::StructItem::Data) && data) add(data->start.row, data->end.row);
    if (has(ast::StructItem::Totals)) {
      if (!table->totals_row) return Ev::error(CellError::Ref);
      add(whole.end.row, whole.end.row);
    }
    if (!span) return Ev::error(CellError::Ref);
    r1 = span->first;
    r2 = span->second;
  }
  std::uint32_t c1 = whole.start.col, c2 = whole.end.col;
  if (s.first_column) {
    auto a = table->column_index(*s.first_column);
    if (!a) return Ev::error(CellError::Ref);
    std::size_t b = *a;
    if (s.last_column) {
      auto l = table->column_index(*s.last_column);
      if (!l) return Ev::error(CellError::Ref);
      b = *l;
    }
    // A file may list more columns than its range has; none may reach past the sheet.
    const std::uint64_t first = std::uint64_t{whole.start.col} + std::min(*a, b);
    const std::uint64_t last = std::uint64_t{whole.start.col} + std::max(*a, b);
    if (last > tabulex_core::addr::MAX_COL) return Ev::error(CellError::Ref);
    c1 = static_cast<std::uint32_t>(first);
    c2 = static_cast<std::uint32_t>(last);
  }
  return Ev::area({RangeRef::as_written(CellRef{r1, c1}, CellRef{r2, c2}), tsheet});
}

std::expected<double, CellError> Evaluator::arg_num(Args args, std::size_t i, double dflt) {
  if (i >= args.size() || args[i].kind() == Expr::Kind::Missing) return dflt;
  Value v = value(args[i]).scalar();
  return v.to_number();
}

}  // namespace tabulex_calc::eval
