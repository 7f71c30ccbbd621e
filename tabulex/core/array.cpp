// Array construction keeps the shape invariant; broadcasting and transposing
// read through it without building expanded copies.
#include "tabulex/core/array.hpp"

namespace tabulex_core::value {

std::optional<Array> Array::make(uint64_t rows, uint64_t cols, std::vector<Value> data) {
  uint64_t n = 0;
  if (rows < 1 || cols < 1 || __builtin_mul_overflow(rows, cols, &n) || n != data.size()) {
    return std::nullopt;
  }
  return Array(rows, cols, std::move(data));
}

Array Array::row(std::vector<Value> values) {
  if (values.empty()) return scalar(Value::error(CellError::Calc));
  const uint64_t n = values.size();
  return Array(1, n, std::move(values));
}

Array Array::column(std::vector<Value> values) {
  if (values.empty()) return scalar(Value::error(CellError::Calc));
  const uint64_t n = values.size();
  return Array(n, 1, std::move(values));
}

Array Array::scalar(Value v) {
  std::vector<Value> data;
  data.push_back(std::move(v));
  return Array(1, 1, std::move(data));
}

Array Array::transpose() const {
  std::vector<Value> out;
  out.reserve(data_.size());
  for (uint64_t j = 0; j < cols_; ++j) {
    for (uint64_t i = 0; i < rows_; ++i) out.push_back(at(i, j));
  }
  return Array(cols_, rows_, std::move(out));
}

Value Array::get_broadcast(uint64_t r, uint64_t c) const {
  if (rows_ == 1) r = 0;
  if (cols_ == 1) c = 0;
  if (r >= rows_ || c >= cols_) return Value::error(CellError::NA);
  return at(r, c);
}

}  // namespace tabulex_core::value
