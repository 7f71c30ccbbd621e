// FILTER, SEQUENCE and RANDARRAY. Sizes are checked before anything is
// allocated, and FILTER copies only the cells it keeps.
#include <cmath>

#include "tabulex/functions/dynamic/dynamic.hpp"

namespace tabulex_functions::dynamic {
namespace {

Value cell_number(double x) {
  if (!std::isfinite(x)) return Value::error(CellError::Num);
  return Value::number(x == 0 ? 0.0 : x);
}

Res<Value> filter(Args args) {
  auto arr = array_arg(args[0].value);
  if (!arr) return Err(arr.error());
  auto inc = array_arg(args[1].value);
  if (!inc) return Err(inc.error());
  const Array& a = **arr;
  const Array& f = **inc;
  const uint64_t R = a.rows(), C = a.cols();
  bool by_rows;
  if (f.cols() == 1 && f.rows() == R)
    by_rows = true;
  else if (f.rows() == 1 && f.cols() == C)
    by_rows = false;
  else
    return Err(CellError::Value);
  std::vector<uint8_t> keep;
  keep.reserve(f.data().size());
  size_t kept = 0;
  for (const Value& v : f.data()) {
    bool flag = false;
    switch (v.kind()) {
      case Value::Kind::Number: flag = v.as_number() != 0; break;
      case Value::Kind::Bool: flag = v.as_bool(); break;
      case Value::Kind::Text: return Err(CellError::Value);
      case Value::Kind::Error: return Err(v.as_error());
      default: break;
    }
    keep.push_back(flag);
    kept += flag;
  }
  if (kept == 0) {
    if (args.size() < 3) return Err(CellError::Calc);
    const Arg& if_empty = args[2];
    if (!if_empty.value.is_empty()) return if_empty.value;
    if (if_empty.from_ref) return Value();
    return Err(CellError::Calc);
  }
  std::vector<Value> cells;
  const auto& d = a.data();
  if (by_rows) {
    cells.reserve(kept * C);
    for (uint64_t r = 0; r < R; ++r)
      if (keep[r])
        cells.insert(cells.end(), d.begin() + static_cast<ptrdiff_t>(r * C),
                     d.begin() + static_cast<ptrdiff_t>((r + 1) * C));
    return util::array_val(kept, C, std::move(cells));
  }
  cells.reserve(kept * R);
  for (uint64_t r = 0; r < R; ++r)
    for (uint64_t c = 0; c < C; ++c)
      if (keep[c]) cells.push_back(d[r * C + c]);
  return util::array_val(R, kept, std::move(cells));
}

Res<Value> sequence(Args args) {
  auto size = dims(args);
  if (!size) return Err(size.error());
  Reader r(args);
  r.seek(2);
  const double start = r.num_if_given(1);
  const double step = r.num_if_given(1);
  if (r.failed()) return r.unexpected();
  const uint64_t n = size->first * size->second;
  std::vector<Value> cells;
  cells.reserve(n);
  for (uint64_t i = 0; i < n; ++i) cells.push_back(cell_number(start + static_cast<double>(i) * step));
  return util::array_val(size->first, size->second, std::move(cells));
}

Res<Value> randarray(Args args, Ctx& ctx) {
  auto size = dims(args);
  if (!size) return Err(size.error());
  Reader r(args);
  r.seek(2);
  const double lo_v = r.num_if_given(0);
  const double hi_v = r.num_if_given(1);
  const bool whole = r.flag_or(false);
  if (r.failed()) return r.unexpected();
  if (lo_v > hi_v) return Err(CellError::Value);
  const double lo = std::ceil(lo_v), hi = std::floor(hi_v);
  if (whole && lo > hi) return Err(CellError::Value);
  const uint64_t n = size->first * size->second;
  std::vector<Value> cells;
  cells.reserve(n);
  for (uint64_t i = 0; i < n; ++i) {
    const double x = ctx.random();
    cells.push_back(cell_number(whole ? std::min(std::floor(x * (hi - lo + 1)) + lo, hi) : x * (hi_v - lo_v) + lo_v));
  }
  return util::array_val(size->first, size->second, std::move(cells));
}

}  // namespace

Value fn_filter(Args args, Ctx&) { return util::finish(filter(args)); }
Value fn_sequence(Args args, Ctx&) { return util::finish(sequence(args)); }
Value fn_randarray(Args args, Ctx& ctx) { return util::finish(randarray(args, ctx)); }

}  // namespace tabulex_functions::dynamic
