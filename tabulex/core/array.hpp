// A rectangular block of values in row-major order. Invariant, kept by every
// constructor: rows >= 1, cols >= 1, data.size() == rows * cols (no overflow).
// Arrays are immutable once built and shared by Value; operations that yield a
// different array build a new one.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <vector>

#include "tabulex/core/value.hpp"

namespace tabulex_core::value {

class Array {
 public:
  // A 1 x 1 array holding Empty, so that even a default array keeps the invariant.
  Array() : rows_(1), cols_(1), data_(1) {}
  // Nothing unless the shape matches the values.
  static std::optional<Array> make(uint64_t rows, uint64_t cols, std::vector<Value> data);
  // 1 x n; no values give a 1 x 1 array holding #CALC!.
  static Array row(std::vector<Value> values);
  // n x 1; no values give a 1 x 1 array holding #CALC!.
  static Array column(std::vector<Value> values);
  static Array scalar(Value v);

  uint64_t rows() const { return rows_; }
  uint64_t cols() const { return cols_; }
  const std::vector<Value>& data() const { return data_; }
  // Element (r, c); the position must lie inside the array.
  const Value& at(uint64_t r, uint64_t c) const {
    assert(r < rows_ && c < cols_);
    return data_[r * cols_ + c];
  }

  Array transpose() const;
  // A single row repeats down and a single column across; outside gives #N/A.
  Value get_broadcast(uint64_t r, uint64_t c) const;

  friend bool operator==(const Array&, const Array&) = default;

 private:
  Array(uint64_t rows, uint64_t cols, std::vector<Value> data) : rows_(rows), cols_(cols), data_(std::move(data)) {}
  uint64_t rows_;
  uint64_t cols_;
  std::vector<Value> data_;
};

}  // namespace tabulex_core::value
