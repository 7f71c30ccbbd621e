// Stacking, flattening, wrapping, cutting and growing arrays. Every size is
// checked against the cell cap before the result is allocated.
#include <algorithm>
#include <cmath>

#include "tabulex/functions/dynamic/dynamic.hpp"

namespace tabulex_functions::dynamic {
namespace {

const Value NA = Value::error(CellError::NA);

Res<std::vector<ArrayPtr>> all_arrays(Args args) {
  std::vector<ArrayPtr> out;
  uint64_t total = 0;
  for (const Arg& a : args) {
    auto arr = array_arg(a.value);
    if (!arr) return Err(arr.error());
    total += (*arr)->data().size();
    if (total > MAX_CELLS) return Err(CellError::Num);
    out.push_back(*arr);
  }
  return out;
}

Res<Value> vstack(Args args) {
  auto arrays = all_arrays(args);
  if (!arrays) return Err(arrays.error());
  Lines lines;
  for (const ArrayPtr& a : *arrays)
    for (Line& l : rows_of(*a)) lines.push_back(std::move(l));
  return from_rows(std::move(lines), NA);
}

Res<Value> hstack(Args args) {
  auto arrays = all_arrays(args);
  if (!arrays) return Err(arrays.error());
  uint64_t height = 0, width = 0;
  for (const ArrayPtr& a : *arrays) {
    height = std::max(height, a->rows());
    width = std::min(width + a->cols(), MAX_CELLS + 1);
  }
  if (height > MAX_CELLS / width) return Err(CellError::Num);
  std::vector<Value> cells;
  cells.reserve(height * width);
  for (uint64_t r = 0; r < height; ++r)
    for (const ArrayPtr& a : *arrays)
      for (uint64_t c = 0; c < a->cols(); ++c) cells.push_back(r < a->rows() ? a->at(r, c) : NA);
  return util::array_val(height, width, std::move(cells));
}

// The cells of TOROW and TOCOL, row by row or column by column, less those ignored.
Res<std::vector<Value>> flat_filtered(Args args) {
  auto arr = array_arg(args[0].value);
  if (!arr) return Err(arr.error());
  Reader r(args);
  r.seek(1);
  const double ignore = std::trunc(r.num_if_given(0));
  if (r.failed()) return r.unexpected();
  if (ignore != 0 && ignore != 1 && ignore != 2 && ignore != 3) return Err(CellError::Value);
  const bool by_col = r.flag_or(false);
  if (r.failed()) return r.unexpected();
  std::vector<Value> cells = by_col ? (*arr)->transpose().data() : (*arr)->data();
  const bool skip_blank = ignore == 1 || ignore == 3, skip_error = ignore == 2 || ignore == 3;
  std::erase_if(cells, [&](const Value& v) { return (skip_blank && v.is_empty()) || (skip_error && v.is_error()); });
  if (cells.empty()) return Err(CellError::Calc);
  return cells;
}

Res<Value> wrap(Args args, bool by_rows) {
  auto arr = array_arg(args[0].value);
  if (!arr) return Err(arr.error());
  const Array& a = **arr;
  if (a.rows() != 1 && a.cols() != 1) return Err(CellError::Value);
  auto count = util::num(args, 1);
  if (!count) return Err(count.error());
  const double k = std::trunc(*count);
  if (!std::isfinite(k) || k < 1) return Err(CellError::Num);
  const Value pad = util::present(args, 2) ? args[2].value.scalar() : NA;
  const uint64_t n = a.data().size();
  const uint64_t len = k < static_cast<double>(n) ? static_cast<uint64_t>(k) : n;
  const uint64_t lines = (n + len - 1) / len;
  std::vector<Value> cells(a.data());
  cells.resize(lines * len, pad);
  auto out = util::array_val(lines, len, std::move(cells));
  if (!out || by_rows) return out;
  return Value::array(out->as_array().transpose());
}

// The count argument of TAKE, DROP and EXPAND: nothing when omitted.
Res<std::optional<int64_t>> count_arg(Args args, size_t i) {
  if (!util::present(args, i)) return std::nullopt;
  auto x = util::num(args, i);
  if (!x) return Err(x.error());
  if (!std::isfinite(*x) || std::fabs(*x) > 1e15) return Err(CellError::Num);
  return static_cast<int64_t>(std::trunc(*x));
}

// The kept span [from, to) of n lines for TAKE or DROP with count k.
Res<std::pair<uint64_t, uint64_t>> kept(std::optional<int64_t> k, uint64_t n, bool take) {
  if (!k) return std::pair<uint64_t, uint64_t>{0, n};
  const uint64_t m = std::min<uint64_t>(static_cast<uint64_t>(*k < 0 ? -*k : *k), n);
  if (take) {
    if (*k == 0) return Err(CellError::Calc);
    return *k > 0 ? std::pair<uint64_t, uint64_t>{0, m} : std::pair<uint64_t, uint64_t>{n - m, n};
  }
  if (m == n) return Err(CellError::Calc);
  return *k >= 0 ? std::pair<uint64_t, uint64_t>{m, n} : std::pair<uint64_t, uint64_t>{0, n - m};
}

Res<Value> take_drop(Args args, bool take) {
  auto arr = array_arg(args[0].value);
  if (!arr) return Err(arr.error());
  const Array& a = **arr;
  // The rows are read and checked before the columns are read.
  auto rk = count_arg(args, 1);
  if (!rk) return Err(rk.error());
  auto rows = kept(*rk, a.rows(), take);
  if (!rows) return Err(rows.error());
  auto ck = count_arg(args, 2);
  if (!ck) return Err(ck.error());
  auto cols = kept(*ck, a.cols(), take);
  if (!cols) return Err(cols.error());
  std::vector<Value> cells;
  cells.reserve((rows->second - rows->first) * (cols->second - cols->first));
  for (uint64_t r = rows->first; r < rows->second; ++r)
    for (uint64_t c = cols->first; c < cols->second; ++c) cells.push_back(a.at(r, c));
  return util::array_val(rows->second - rows->first, cols->second - cols->first, std::move(cells));
}

Res<Value> choose_lines(Args args, bool by_rows) {
  auto arr = array_arg(args[0].value);
  if (!arr) return Err(arr.error());
  Array flipped;
  if (!by_rows) flipped = (*arr)->transpose();
  const Array& a = by_rows ? **arr : flipped;
  const uint64_t f = a.rows(), w = a.cols();
  std::vector<Value> cells;
  uint64_t picked = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    auto list = int_list(args[i]);
    if (!list) return Err(list.error());
    for (int64_t k : *list) {
      const auto mag = static_cast<uint64_t>(k < 0 ? -k : k);
      if (k == 0 || mag > f) return Err(CellError::Value);
      const uint64_t line = k > 0 ? mag - 1 : f - mag;
      if ((picked + 1) * w > MAX_CELLS) return Err(CellError::Num);
      cells.insert(cells.end(), a.data().begin() + static_cast<ptrdiff_t>(line * w),
                   a.data().begin() + static_cast<ptrdiff_t>((line + 1) * w));
      ++picked;
    }
  }
  auto out = util::array_val(picked, w, std::move(cells));
  if (!out || by_rows) return out;
  return Value::array(out->as_array().transpose());
}

Res<Value> expand(Args args) {
  auto arr = array_arg(args[0].value);
  if (!arr) return Err(arr.error());
  const Array& a = **arr;
  auto rk = count_arg(args, 1);
  if (!rk) return Err(rk.error());
  auto ck = count_arg(args, 2);
  if (!ck) return Err(ck.error());
  const int64_t rows = rk->value_or(static_cast<int64_t>(a.rows()));
  const int64_t cols = ck->value_or(static_cast<int64_t>(a.cols()));
  if (rows < static_cast<int64_t>(a.rows()) || cols < static_cast<int64_t>(a.cols())) return Err(CellError::Value);
  if (static_cast<uint64_t>(rows) > MAX_ROWS || static_cast<uint64_t>(cols) > MAX_COLS ||
      static_cast<uint64_t>(rows) * static_cast<uint64_t>(cols) > MAX_CELLS)
    return Err(CellError::Num);
  const Value pad = util::present(args, 3) ? args[3].value.scalar() : NA;
  const auto R = static_cast<uint64_t>(rows), C = static_cast<uint64_t>(cols);
  std::vector<Value> cells(R * C, pad);
  for (uint64_t r = 0; r < a.rows(); ++r)
    for (uint64_t c = 0; c < a.cols(); ++c) cells[r * C + c] = a.at(r, c);
  return util::array_val(R, C, std::move(cells));
}

Res<Value> flat(Args args, bool as_row) {
  auto cells = flat_filtered(args);
  if (!cells) return Err(cells.error());
  const uint64_t n = cells->size();
  return as_row ? util::array_val(1, n, std::move(*cells)) : util::array_val(n, 1, std::move(*cells));
}

}  // namespace

Value fn_vstack(Args args, Ctx&) { return util::finish(vstack(args)); }
Value fn_hstack(Args args, Ctx&) { return util::finish(hstack(args)); }
Value fn_torow(Args args, Ctx&) { return util::finish(flat(args, true)); }
Value fn_tocol(Args args, Ctx&) { return util::finish(flat(args, false)); }
Value fn_wraprows(Args args, Ctx&) { return util::finish(wrap(args, true)); }
Value fn_wrapcols(Args args, Ctx&) { return util::finish(wrap(args, false)); }
Value fn_take(Args args, Ctx&) { return util::finish(take_drop(args, true)); }
Value fn_drop(Args args, Ctx&) { return util::finish(take_drop(args, false)); }
Value fn_chooserows(Args args, Ctx&) { return util::finish(choose_lines(args, true)); }
Value fn_choosecols(Args args, Ctx&) { return util::finish(choose_lines(args, false)); }
Value fn_expand(Args args, Ctx&) { return util::finish(expand(args)); }

}  // namespace tabulex_functions::dynamic
