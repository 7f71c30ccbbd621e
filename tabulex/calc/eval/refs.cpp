// Forms that answer with or about references: OFFSET and INDEX build new
// references without reading cells, XLOOKUP answers a row or column of its
// return range when it can, and the reference-information functions look at
// the reference before (or instead of) its values.
#include <algorithm>
#include <limits>

#include "tabulex/calc/eval/evaluator.hpp"
#include "tabulex/calc/eval/fn_ctx.hpp"
#include "tabulex/calc/eval/r1c1.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_calc::eval {

namespace ast = tabulex_formula::ast;
using tabulex_core::addr::MAX_COL;
using tabulex_core::addr::MAX_ROW;
using tabulex_core::value::Array;

namespace {

std::int64_t height(const RangeRef& r) { return std::int64_t{r.end.row} - r.start.row + 1; }
std::int64_t width(const RangeRef& r) { return std::int64_t{r.end.col} - r.start.col + 1; }

RangeRef span(std::uint32_t r1, std::uint32_t c1, std::uint32_t r2, std::uint32_t c2) {
  return RangeRef::as_written(CellRef{r1, c1}, CellRef{r2, c2});
}

Value numbers(std::uint32_t first, std::uint32_t last, bool as_row) {
  if (first == last) return Value::number(first + 1.0);
  std::vector<Value> v;
  v.reserve(last - first + 1);
  for (std::uint64_t i = first; i <= last; ++i) v.push_back(Value::number(static_cast<double>(i + 1)));
  return Value::array(as_row ? Array::row(std::move(v)) : Array::column(std::move(v)));
}

// a + b with the sum held inside the signed 64-bit range.
std::int64_t add_sat(std::int64_t a, std::int64_t b) {
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) return std::numeric_limits<std::int64_t>::max();
  if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) return std::numeric_limits<std::int64_t>::min();
  return a + b;
}

}  // namespace

Ev Evaluator::offset(Args args) {
  host.note_volatile();
  if (args.size() < 3 || args.size() > 5) return Ev::error(CellError::Value);
  Ev base = eval(args[0]);
  if (const Value* v = base.value(); v && v->is_error()) return base;
  const auto* areas = base.areas();
  if (!areas || areas->size() != 1) return Ev::error(CellError::Value);
  const Area a = areas->front();
  auto rows = arg_num(args, 1, 0);
  if (!rows) return Ev::error(rows.error());
  auto cols = arg_num(args, 2, 0);
  if (!cols) return Ev::error(cols.error());
  auto h = arg_num(args, 3, static_cast<double>(height(a.range)));
  if (!h) return Ev::error(h.error());
  auto w = arg_num(args, 4, static_cast<double>(width(a.range)));
  if (!w) return Ev::error(w.error());
  const std::int64_t hh = whole(*h), ww = whole(*w);
  if (hh == 0 || ww == 0) return Ev::error(CellError::Ref);
  const std::int64_t top = add_sat(a.range.start.row, whole(*rows));
  const std::int64_t left = add_sat(a.range.start.col, whole(*cols));
  const std::int64_t r1 = hh > 0 ? top : add_sat(top, add_sat(hh, 1));
  const std::int64_t r2 = hh > 0 ? add_sat(top, hh - 1) : top;
  const std::int64_t c1 = ww > 0 ? left : add_sat(left, add_sat(ww, 1));
  const std::int64_t c2 = ww > 0 ? add_sat(left, ww - 1) : left;
  if (r1 < 0 || c1 < 0 || r2 > MAX_ROW || c2 > MAX_COL) return Ev::error(CellError::Ref);
  return Ev::area({span(static_cast<std::uint32_t>(r1), static_cast<std::uint32_t>(c1), static_cast<std::uint32_t>(r2),
                        static_cast<std::uint32_t>(c2)),
                   a.sheet});
}

Ev Evaluator::index(Args args) {
  if (args.empty() || args.size() > 4) return Ev::error(CellError::Value);
  Ev first = eval(args[0]);
  const bool has_row = args.size() > 1 && args[1].kind() != Expr::Kind::Missing;
  const bool has_col = args.size() > 2 && args[2].kind() != Expr::Kind::Missing;
  Value rv = has_row ? value(args[1]) : Value();
  Value cv = has_col ? value(args[2]) : Value();
  auto area = arg_num(args, 3, 1);
  if (!area) return Ev::error(area.error());
  const std::int64_t area_no = whole(*area);
  const bool two = args.size() == 2;
  if (!rv.is_array() && !cv.is_array()) {
    auto r = has_row ? rv.to_number() : std::expected<double, CellError>(0.0);
    if (!r) return Ev::error(r.error());
    auto c = has_col ? cv.to_number() : std::expected<double, CellError>(0.0);
    if (!c) return Ev::error(c.error());
    return index_one(first, whole(*r), whole(*c), area_no, two);
  }
  const Array ra = rv.is_array() ? rv.as_array() : Array::scalar(has_row ? rv : Value::number(0));
  const Array ca = cv.is_array() ? cv.as_array() : Array::scalar(has_col ? cv : Value::number(0));
  const std::uint64_t rows = std::max(ra.rows(), ca.rows());
  const std::uint64_t cols = std::max(ra.cols(), ca.cols());
  if (rows * cols > MAX_CELLS) return Ev::error(CellError::Num);
  std::vector<Value> out;
  out.reserve(rows * cols);
  for (std::uint64_t i = 0; i < rows; ++i)
    for (std::uint64_t j = 0; j < cols; ++j) {
      auto r = ra.get_broadcast(i, j).to_number();
      auto c = ca.get_broadcast(i, j).to_number();
      if (!r) {
        out.push_back(Value::error(r.error()));
        continue;
      }
      if (!c) {
        out.push_back(Value::error(c.error()));
        continue;
      }
      Value v = deref(index_one(first, whole(*r), whole(*c), area_no, two));
      if (v.is_array() && v.as_array().data().size() > 1) v = Value::error(CellError::Calc);
      out.push_back(v.scalar());
    }
  auto arr = Array::make(rows, cols, std::move(out));
  return arr ? Value::array(std::move(*arr)) : Value::error(CellError::Value);
}

Ev Evaluator::index_one(const Ev& first, std::int64_t r, std::int64_t c, std::int64_t area_no, bool two_args) {
  if (r < 0 || c < 0) return Ev::error(CellError::Value);
  if (const auto* areas = first.areas()) {
    const std::int64_t a = area_no <= 0 ? 1 : area_no;
    if (static_cast<std::uint64_t>(a) > areas->size()) return Ev::error(CellError::Ref);
    const Area& ar = (*areas)[static_cast<std::size_t>(a - 1)];
    const RangeRef& g = ar.range;
    if (two_args && g.start.row == g.end.row) {
      if (r > width(g)) return Ev::error(CellError::Ref);
      if (r == 0) return Ev::area(ar);
      const auto cc = static_cast<std::uint32_t>(g.start.col + r - 1);
      return Ev::area({span(g.start.row, cc, g.start.row, cc), ar.sheet});
    }
    if (r > height(g) || c > width(g)) return Ev::error(CellError::Ref);
    const std::uint32_t r1 = r == 0 ? g.start.row : static_cast<std::uint32_t>(g.start.row + r - 1);
    const std::uint32_t r2 = r == 0 ? g.end.row : r1;
    const std::uint32_t c1 = c == 0 ? g.start.col : static_cast<std::uint32_t>(g.start.col + c - 1);
    const std::uint32_t c2 = c == 0 ? g.end.col : c1;
    return Ev::area({span(r1, c1, r2, c2), ar.sheet});
  }
  if (first.is_lambda()) return Ev::error(CellError::Value);
  const Value& v = *first.value();
  if (v.is_array()) {
    const Array& a = v.as_array();
    const auto rows = static_cast<std::int64_t>(a.rows()), cols = static_cast<std::int64_t>(a.cols());
    if (two_args && rows == 1) {
      if (r > cols) return Ev::error(CellError::Ref);
      if (r == 0) return v;
      return a.at(0, static_cast<std::uint64_t>(r - 1));
    }
    if (r > rows || c > cols) return Ev::error(CellError::Ref);
    if (r == 0 && c == 0) return v;
    if (r == 0) {
      std::vector<Value> col_v;
      for (std::int64_t i = 0; i < rows; ++i)
        col_v.push_back(a.at(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(c - 1)));
      return Value::array(Array::column(std::move(col_v)));
    }
    if (c == 0) {
      std::vector<Value> row_v;
      for (std::int64_t j = 0; j < cols; ++j)
        row_v.push_back(a.at(static_cast<std::uint64_t>(r - 1), static_cast<std::uint64_t>(j)));
      return Value::array(Array::row(std::move(row_v)));
    }
    return a.at(static_cast<std::uint64_t>(r - 1), static_cast<std::uint64_t>(c - 1));
  }
  if (v.is_error()) return v;
  if (r <= 1 && c <= 1) return v;
  return Ev::error(CellError::Ref);
}

Ev Evaluator::xlookup(Args args) {
  if (args.size() < 3 || args.size() > 6) return builtin("XLOOKUP", args);
  Ev look = eval(args[1]);
  Ev ret = eval(args[2]);
  const auto* la = look.areas();
  const auto* ra = ret.areas();
  const auto* xmatch = tabulex_functions::lookup("XMATCH");
  if (!la || !ra || la->size() != 1 || ra->size() != 1 || !xmatch) return builtin("XLOOKUP", args);
  Value key = value(args[0]);
  if (key.is_array()) return builtin("XLOOKUP", args);
  const RangeRef& lg = la->front().range;
  const RangeRef& rg = ra->front().range;
  const bool vertical = lg.start.col == lg.end.col && height(lg) >= 2 && height(rg) == height(lg);
  const bool horizontal = !vertical && lg.start.row == lg.end.row && width(lg) >= 2 && width(rg) == width(lg);
  if (!vertical && !horizontal) return builtin("XLOOKUP", args);
  std::vector<tabulex_functions::Arg> list;
  list.push_back(tabulex_functions::Arg::val(std::move(key)));
  list.push_back(tabulex_functions::Arg::ref(area_value(la->front())));
  const bool has_match = args.size() > 4 && args[4].kind() != Expr::Kind::Missing;
  const bool has_search = args.size() > 5 && args[5].kind() != Expr::Kind::Missing;
  if (has_match || has_search) {
    list.push_back(tabulex_functions::Arg::val(has_match ? value(args[4]) : Value::number(0)));
    if (has_search) list.push_back(tabulex_functions::Arg::val(value(args[5])));
  }
  FnCtx ctx(*this);
  const Value m = tabulex_functions::call(*xmatch, list, ctx);
  if (m.is_number()) {
    const double x = m.as_number();
    if (!(x >= 1)) return Ev::error(CellError::Value);
    const auto p = static_cast<std::uint32_t>(std::min(x, 4294967295.0)) - 1;
    const Area& r = ra->front();
    if (vertical) {
      const auto row_at = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{rg.start.row} + p, MAX_ROW));
      return Ev::area({span(row_at, rg.start.col, row_at, rg.end.col), r.sheet});
    }
    const auto col_at = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{rg.start.col} + p, MAX_COL));
    return Ev::area({span(rg.start.row, col_at, rg.end.row, col_at), r.sheet});
  }
  if (m.is_error() && m.as_error() == CellError::NA && args.size() >= 4) {
    if (args[3].kind() == Expr::Kind::Missing) return Ev::error(CellError::NA);
    return eval(args[3]);
  }
  if (m.is_error()) return m;
  return Ev::error(CellError::Value);
}

Ev Evaluator::form_row_col(Args args, bool is_col) {
  if (args.empty() || args[0].kind() == Expr::Kind::Missing) return Value::number((is_col ? col : row) + 1.0);
  Ev r = eval(args[0]);
  if (r.is_lambda()) return Ev::error(CellError::Value);
  if (const Value* v = r.value()) return v->is_error() ? r : Ev::error(CellError::Value);
  const auto& areas = *r.areas();
  if (areas.empty()) return Ev::error(CellError::Ref);
  const RangeRef g = trim_lines(areas.front());
  return is_col ? numbers(g.start.col, g.end.col, true) : numbers(g.start.row, g.end.row, false);
}

Ev Evaluator::form_rows_cols(Args args, bool is_cols) {
  Ev r = eval(args[0]);
  if (r.is_lambda()) return Ev::error(CellError::Value);
  if (const Value* v = r.value()) {
    if (v->is_array()) return Value::number(static_cast<double>(is_cols ? v->as_array().cols() : v->as_array().rows()));
    if (v->is_error()) return r;
    return Value::number(1);
  }
  const auto& areas = *r.areas();
  if (areas.size() != 1) return Ev::error(CellError::Ref);
  return Value::number(static_cast<double>(is_cols ? width(areas[0].range) : height(areas[0].range)));
}

Ev Evaluator::form_areas(Args args) {
  Ev r = eval(args[0]);
  if (const auto* areas = r.areas()) return Value::number(static_cast<double>(areas->size()));
  if (const Value* v = r.value(); v && v->is_error()) return r;
  return Ev::error(CellError::Value);
}

Ev Evaluator::form_isref(Args args) {
  if (args.empty()) return Value::boolean(false);
  return Value::boolean(eval(args[0]).is_ref());
}

Ev Evaluator::form_sheet(Args args, bool count) {
  const auto& wb = host.workbook();
  if (args.empty()) return Value::number(count ? static_cast<double>(wb.sheets.size()) : sheet + 1.0);
  Ev r = eval(args[0]);
  if (const auto* areas = r.areas()) {
    if (!count) return areas->empty() ? Ev::error(CellError::Ref) : Ev(Value::number(areas->front().sheet + 1.0));
    std::size_t n = 0;
    for (std::size_t i = 0; i < areas->size(); ++i)
      if (i == 0 || (*areas)[i].sheet != (*areas)[i - 1].sheet) ++n;
    return Value::number(static_cast<double>(n));
  }
  if (const Value* v = r.value(); v && v->is_text() && !count) {
    auto idx = wb.sheet_index(v->as_text());
    return idx ? Ev(Value::number(*idx + 1.0)) : Ev::error(CellError::NA);
  }
  return Ev::error(CellError::NA);
}

Ev Evaluator::form_formula(Args args, bool text) {
  if (args.empty()) return Ev::error(CellError::NA);
  Ev r = eval(args[0]);
  const auto* areas = r.areas();
  if (!areas || areas->empty()) return Ev::error(CellError::NA);
  const Area& a = areas->front();
  const auto& wb = host.workbook();
  const tabulex_model::cell::Cell* c =
      a.sheet < wb.sheets.size() ? wb.sheets[a.sheet]->cell(a.range.start.row, a.range.start.col) : nullptr;
  const bool has = c && c->formula;
  if (!text) return Value::boolean(has);
  if (!has) return Ev::error(CellError::NA);
  return Value::text("=" + c->formula->text);
}

Ev Evaluator::form_indirect(Args args) {
  host.note_volatile();
  auto t = value(args[0]).scalar().to_text();
  if (!t) return Ev::error(t.error());
  bool a1 = true;
  if (args.size() > 1 && args[1].kind() != Expr::Kind::Missing) {
    auto b = value(args[1]).scalar().to_bool();
    if (b && !*b) a1 = false;
  }
  std::string text = std::move(*t);
  bool unconverted_r1c1 = false;
  if (!a1) {
    auto conv = r1c1_to_a1(text, row, col);
    if (!conv) return Ev::error(conv.error());
    if (*conv) {
      text = **conv;
    } else {
      unconverted_r1c1 = true;
    }
  }
  auto tree = tabulex_formula::parser::parse(text);
  if (!tree) return Ev::error(CellError::Ref);
  const auto kind = tree->kind();
  if (kind != Expr::Kind::Name && kind != Expr::Kind::Struct && kind != Expr::Kind::Ref)
    return Ev::error(CellError::Ref);
  if (kind == Expr::Kind::Ref && unconverted_r1c1) return Ev::error(CellError::Ref);
  Ev r = eval(*tree);
  if (!r.is_ref()) return Ev::error(CellError::Ref);
  return r;
}

}  // namespace tabulex_calc::eval
