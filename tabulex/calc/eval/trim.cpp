// Trimmed ranges: cut a reference or array down to the rows and columns that
// hold a value (zero, FALSE and empty text count; only Empty does not).
// References are clipped to the used range first, so A:A costs the used rows.
#include "tabulex/calc/eval/evaluator.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_calc::eval {

using tabulex_core::addr::MAX_COL;
using tabulex_core::addr::MAX_ROW;
using tabulex_core::value::Array;

namespace {

struct Bounds {
  std::uint64_t r1 = UINT64_MAX, r2 = 0, c1 = UINT64_MAX, c2 = 0;
  bool any() const { return r1 != UINT64_MAX; }
};

Bounds value_bounds(const std::vector<Value>& values, std::uint64_t cols) {
  Bounds b;
  for (std::uint64_t i = 0; i < values.size(); ++i) {
    if (values[i].is_empty()) continue;
    const std::uint64_t r = i / cols, c = i % cols;
    b.r1 = std::min(b.r1, r);
    b.r2 = std::max(b.r2, r);
    b.c1 = std::min(b.c1, c);
    b.c2 = std::max(b.c2, c);
  }
  return b;
}

RangeRef clip_to(const RangeRef& area, const std::optional<RangeRef>& used) {
  RangeRef r = area;
  if (!used) {
    r.end = r.start;
    return r;
  }
  r.end.row = std::clamp(used->end.row, r.start.row, r.end.row);
  r.end.col = std::clamp(used->end.col, r.start.col, r.end.col);
  return r;
}

}  // namespace

RangeRef Evaluator::trim_lines(const Area& area) {
  const RangeRef& g = area.range;
  const bool whole = (g.start.row == 0 && g.end.row == MAX_ROW) || (g.start.col == 0 && g.end.col == MAX_COL);
  if (!whole || area.sheet >= host.workbook().sheets.size()) return g;
  return clip_to(g, host.used_range(area.sheet));
}

std::expected<Ev, CellError> Evaluator::trim_ev(const Ev& ev, bool lr, bool tr, bool lc, bool tc) {
  const bool any_flag = lr || tr || lc || tc;
  if (const auto* areas = ev.areas()) {
    if (areas->size() != 1) return std::unexpected(CellError::Value);
    if (!any_flag) return ev;
    const Area& a = areas->front();
    RangeRef clipped = a.range;
    if (a.sheet < host.workbook().sheets.size()) clipped = clip_to(a.range, host.used_range(a.sheet));
    const std::uint64_t rows = std::uint64_t{clipped.end.row} - clipped.start.row + 1;
    const std::uint64_t cols = std::uint64_t{clipped.end.col} - clipped.start.col + 1;
    if (rows * cols > MAX_CELLS) return std::unexpected(CellError::Num);
    const Bounds b = value_bounds(host.range_values(a.sheet, clipped), cols);
    if (!b.any()) return std::unexpected(CellError::Calc);
    RangeRef out = a.range;
    if (lr) out.start.row = static_cast<std::uint32_t>(clipped.start.row + b.r1);
    if (tr) out.end.row = static_cast<std::uint32_t>(clipped.start.row + b.r2);
    if (lc) out.start.col = static_cast<std::uint32_t>(clipped.start.col + b.c1);
    if (tc) out.end.col = static_cast<std::uint32_t>(clipped.start.col + b.c2);
    return Ev::area({out, a.sheet});
  }
  if (ev.is_lambda()) return std::unexpected(CellError::Value);
  const Value& v = *ev.value();
  if (!any_flag) return ev;
  if (v.is_error()) return ev;
  if (v.is_empty()) return std::unexpected(CellError::Calc);
  if (!v.is_array()) return ev;
  const Array& arr = v.as_array();
  const Bounds b = value_bounds(arr.data(), arr.cols());
  if (!b.any()) return std::unexpected(CellError::Calc);
  const std::uint64_t r1 = lr ? b.r1 : 0, r2 = tr ? b.r2 : arr.rows() - 1;
  const std::uint64_t c1 = lc ? b.c1 : 0, c2 = tc ? b.c2 : arr.cols() - 1;
  std::vector<Value> out;
  for (std::uint64_t r = r1; r <= r2; ++r)
    for (std::uint64_t c = c1; c <= c2; ++c) out.push_back(arr.at(r, c));
  auto made = Array::make(r2 - r1 + 1, c2 - c1 + 1, std::move(out));
  if (!made) return std::unexpected(CellError::Value);
  return Ev(Value::array(std::move(*made)));
}

Ev Evaluator::trim_ref(const Expr& operand, tabulex_formula::ast::TrimMode mode) {
  const bool lead = mode != tabulex_formula::ast::TrimMode::Trailing;
  const bool trail = mode != tabulex_formula::ast::TrimMode::Leading;
  auto r = trim_ev(eval(operand), lead, trail, lead, trail);
  return r ? *r : Ev::error(r.error());
}

Ev Evaluator::form_trimrange(Args args) {
  if (args.empty() || args.size() > 3) return Ev::error(CellError::Value);
  auto mode = [&](std::size_t i) -> std::expected<int, CellError> {
    auto x = arg_num(args, i, 3);
    if (!x) return std::unexpected(x.error());
    const std::int64_t m = whole(*x);
    if (m < 0 || m > 3) return std::unexpected(CellError::Value);
    return static_cast<int>(m);
  };
  auto rm = mode(1);
  if (!rm) return Ev::error(rm.error());
  auto cm = mode(2);
  if (!cm) return Ev::error(cm.error());
  auto r = trim_ev(eval(args[0]), *rm & 1, *rm & 2, *cm & 1, *cm & 2);
  return r ? *r : Ev::error(r.error());
}

}  // namespace tabulex_calc::eval
