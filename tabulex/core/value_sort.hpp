// Stable sorting under orders that are not strict weak orders (the value
// orders of compare.hpp). A bottom-up merge sort touches only indexes it has
// bounds-checked itself, so an inconsistent comparison can give an odd order
// but never a read out of bounds, unlike std::sort.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "tabulex/core/compare.hpp"

namespace tabulex_core::value {

// Sorts `items` stably; `cmp(a, b)` returns an Ordering. An element moves ahead
// of an earlier one only when `cmp` says it is Less.
template <class T, class Cmp>
void stable_merge_sort(std::span<T> items, Cmp cmp) {
  const size_t n = items.size();
  if (n < 2) return;
  std::vector<T> buffer(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  std::vector<T> other(n);
  // Each pass merges neighbouring runs of `width` from `src` into `dst`.
  std::vector<T>* src = &buffer;
  std::vector<T>* dst = &other;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n);
      const size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo;
      size_t j = mid;
      size_t k = lo;
      while (i < mid && j < hi) {
        if (cmp((*src)[j], (*src)[i]) == Ordering::Less) {
          (*dst)[k++] = std::move((*src)[j++]);
        } else {
          (*dst)[k++] = std::move((*src)[i++]);
        }
      }
      while (i < mid) (*dst)[k++] = std::move((*src)[i++]);
      while (j < hi) (*dst)[k++] = std::move((*src)[j++]);
    }
    std::swap(src, dst);
  }
  std::move(src->begin(), src->end(), items.begin());
}

// Ascending stable sort by `sort_compare`: numbers, texts, FALSE, TRUE, errors
// (in their former order), arrays, then empty values.
inline void sort_values(std::span<Value> values) {
  stable_merge_sort(values, [](const Value& a, const Value& b) { return sort_compare(a, b); });
}

}  // namespace tabulex_core::value
