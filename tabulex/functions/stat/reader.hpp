// Sequential argument reading for functions with many scalar arguments: each
// read takes the next position, and after the first failure every further
// read is skipped, so checking `failed()` once after a batch of reads returns
// the first error in argument order.
#pragma once

#include <cmath>
#include <optional>

#include "tabulex/functions/util.hpp"

namespace tabulex_functions::stat {

class Reader {
 public:
  explicit Reader(Args args) : args_(args) {}

  double num() {
    if (error_) return 0;
    auto x = util::num(args_, pos_++);
    if (!x) error_ = x.error();
    return x.value_or(0);
  }
  // Truncated toward zero.
  double count() { return std::trunc(num()); }
  bool flag() {
    if (error_) return false;
    auto b = util::boolean(args_, pos_++);
    if (!b) error_ = b.error();
    return b.value_or(false);
  }
  // An optional argument: read when given (common rule for the bounds of the
  // beta functions), else the default; the position advances either way.
  double opt_num(double def) {
    if (util::present(args_, pos_)) return num();
    ++pos_;
    return def;
  }
  size_t count_given() const { return args_.size(); }
  bool failed() const { return error_.has_value(); }
  Value error() const { return Value::error(*error_); }

 private:
  Args args_;
  size_t pos_ = 0;
  std::optional<tabulex_core::value::CellError> error_;
};

}  // namespace tabulex_functions::stat
