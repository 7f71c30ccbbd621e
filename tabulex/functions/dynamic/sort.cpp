// SORT, SORTBY and UNIQUE. Sort keys are prepared once per line (rounded and
// case-folded) and the line indexes are merge-sorted under a strict order, so
// equal lines keep their order and no tolerant comparison reaches the sort.
#include <unordered_map>

#include "tabulex/core/value_sort.hpp"
#include "tabulex/functions/dynamic/dynamic.hpp"

namespace tabulex_functions::dynamic {
namespace {

// Lines of a (the rows, or the columns when by_col) reordered by their keys:
// `keys` holds `width` keys per line.
Res<Value> reorder(const Array& a, bool by_col, const std::vector<SortKey>& keys, size_t width,
                   const std::vector<int64_t>& dirs) {
  const uint64_t lines = by_col ? a.cols() : a.rows();
  std::vector<uint64_t> order(lines);
  for (uint64_t i = 0; i < lines; ++i) order[i] = i;
  const std::span<const SortKey> all(keys);
  tabulex_core::value::stable_merge_sort(std::span<uint64_t>(order), [&](uint64_t x, uint64_t y) {
    return cmp_sort_keys(all.subspan(x * width, width), all.subspan(y * width, width), dirs);
  });
  std::vector<Value> cells;
  cells.reserve(a.data().size());
  if (!by_col) {
    for (uint64_t i : order)
      for (uint64_t c = 0; c < a.cols(); ++c) cells.push_back(a.at(i, c));
  } else {
    for (uint64_t r = 0; r < a.rows(); ++r)
      for (uint64_t i : order) cells.push_back(a.at(r, i));
  }
  return util::array_val(a.rows(), a.cols(), std::move(cells));
}

Res<Value> sort(Args args) {
  auto arr = array_arg(args[0].value);
  if (!arr) return Err(arr.error());
  const Array& a = **arr;
  Reader r(args);
  r.seek(3);
  const bool by_col = r.flag_or(false);
  if (r.failed()) return r.unexpected();
  std::vector<int64_t> index{1}, order{1};
  if (util::present(args, 1)) {
    auto l = int_list(args[1]);
    if (!l) return Err(l.error());
    index = std::move(*l);
  }
  if (util::present(args, 2)) {
    auto l = int_list(args[2]);
    if (!l) return Err(l.error());
    order = std::move(*l);
  }
  const uint64_t len = by_col ? a.rows() : a.cols();
  for (int64_t i : index)
    if (i < 1 || static_cast<uint64_t>(i) > len) return Err(CellError::Value);
  for (int64_t o : order)
    if (o != 1 && o != -1) return Err(CellError::Value);
  if (order.size() != 1 && order.size() != index.size()) return Err(CellError::Value);
  std::vector<int64_t> dirs(index.size());
  for (size_t i = 0; i < index.size(); ++i) dirs[i] = order.size() == 1 ? order[0] : order[i];
  const uint64_t lines = by_col ? a.cols() : a.rows();
  std::vector<SortKey> keys;
  keys.reserve(lines * index.size());
  for (uint64_t l = 0; l < lines; ++l)
    for (int64_t i : index) {
      const auto k = static_cast<uint64_t>(i - 1);
      keys.push_back(sort_key(by_col ? a.at(k, l) : a.at(l, k)));
    }
  return reorder(a, by_col, keys, index.size(), dirs);
}

Res<Value> sortby(Args args) {
  auto arr = array_arg(args[0].value);
  if (!arr) return Err(arr.error());
  const Array& a = **arr;
  std::vector<ArrayPtr> by;
  std::vector<int64_t> dirs;
  for (size_t i = 1; i < args.size(); i += 2) {
    auto b = array_arg(args[i].value);
    if (!b) return Err(b.error());
    by.push_back(*b);
    int64_t dir = 1;
    if (util::present(args, i + 1)) {
      auto x = util::num(args, i + 1);
      if (!x) return Err(x.error());
      const double t = std::trunc(*x);
      if (t != 1 && t != -1) return Err(CellError::Value);
      dir = static_cast<int64_t>(t);
    }
    dirs.push_back(dir);
  }
  const Array& first = *by.front();
  bool by_rows;
  if (first.cols() == 1 && first.rows() == a.rows())
    by_rows = true;
  else if (first.rows() == 1 && first.cols() == a.cols())
    by_rows = false;
  else
    return Err(CellError::Value);
  for (const ArrayPtr& b : by) {
    if (by_rows ? (b->cols() != 1 || b->rows() != a.rows()) : (b->rows() != 1 || b->cols() != a.cols()))
      return Err(CellError::Value);
  }
  const uint64_t lines = by_rows ? a.rows() : a.cols();
  std::vector<SortKey> keys;
  keys.reserve(lines * by.size());
  for (uint64_t l = 0; l < lines; ++l)
    for (const ArrayPtr& b : by) keys.push_back(sort_key(b->data()[l]));
  return reorder(a, !by_rows, keys, by.size(), dirs);
}

Res<Value> unique(Args args) {
  auto arr = array_arg(args[0].value);
  if (!arr) return Err(arr.error());
  Reader r(args);
  r.seek(1);
  const bool by_col = r.flag_or(false);
  const bool once = r.flag_or(false);
  if (r.failed()) return r.unexpected();
  Array flipped;
  if (by_col) flipped = (*arr)->transpose();
  const Array& work = by_col ? flipped : **arr;
  const uint64_t lines = work.rows(), w = work.cols();
  const std::span<const Value> cells(work.data());
  std::vector<std::string> keys;
  keys.reserve(lines);
  std::unordered_map<std::string_view, uint64_t> count;
  count.reserve(lines);
  for (uint64_t l = 0; l < lines; ++l) keys.push_back(row_key(cells.subspan(l * w, w)));
  for (const std::string& k : keys) ++count[k];
  std::vector<Value> out;
  uint64_t taken = 0;
  for (uint64_t l = 0; l < lines; ++l) {
    auto it = count.find(keys[l]);
    // A taken key is marked with 0 so that later copies are skipped.
    if (it->second == 0 || (once && it->second > 1)) continue;
    it->second = 0;
    out.insert(out.end(), cells.begin() + static_cast<ptrdiff_t>(l * w),
               cells.begin() + static_cast<ptrdiff_t>((l + 1) * w));
    ++taken;
  }
  if (taken == 0) return Err(CellError::Calc);
  auto result = util::array_val(taken, w, std::move(out));
  if (!result || !by_col) return result;
  return Value::array(result->as_array().transpose());
}

}  // namespace

Value fn_sort(Args args, Ctx&) { return util::finish(sort(args)); }
Value fn_sortby(Args args, Ctx&) { return util::finish(sortby(args)); }
Value fn_unique(Args args, Ctx&) { return util::finish(unique(args)); }

}  // namespace tabulex_functions::dynamic
