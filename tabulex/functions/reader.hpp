// The one way worksheet functions read their arguments: a sequential reader
// with a sticky first error. Each read takes the next position; after the
// first failure (a conversion, or a check made with `check`) every later read
// is skipped and gives a neutral value, so one `failed()` after a batch of
// reads answers the first error in argument order, as the functions must.
//
//   Value fn_mid(Args args, Ctx&) {
//     Reader r(args);
//     const std::string s = r.text();
//     const double start = r.num();
//     r.check(start >= 1, CellError::Value);      // before n is converted
//     const double n = r.num_or(1);                // default only past the end
//     if (r.failed()) return r.error();
//     ...
//   }
//
// Optional arguments come in two kinds. `*_or(def)` gives the default only
// when the call has fewer arguments; an argument written as nothing (f(a,,c))
// then reads as an empty value (0, FALSE, ""). `*_if_given(def)` also gives
// the default for that empty slot, while a referenced empty cell is read.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tabulex/functions/util.hpp"

namespace tabulex_functions {

class Reader {
 public:
  explicit Reader(Args args) : args_(args) {}

  // Positions and state.
  size_t size() const { return args_.size(); }
  size_t pos() const { return pos_; }
  bool at_end() const { return pos_ >= args_.size(); }
  // Whether the next position was given: in the call and not an empty slot
  // (a referenced empty cell counts as given).
  bool given() const { return util::present(args_, pos_); }
  void skip() { ++pos_; }
  // Moves to position i, for the few functions that convert their arguments
  // in another order than they are written.
  void seek(size_t i) { pos_ = i; }
  bool failed() const { return error_.has_value(); }
  util::CellError err() const { return *error_; }
  Value error() const { return Value::error(*error_); }
  util::Err unexpected() const { return util::Err(*error_); }

  // Records `e` as the result unless an earlier error already stands;
  // answers whether reading may go on.
  bool check(bool ok, util::CellError e) {
    if (!ok && !error_) error_ = e;
    return !error_;
  }
  void fail(util::CellError e) { check(false, e); }

  // Required arguments; a missing position fails with #VALUE!.
  double num() { return next(util::num, 0.0); }
  // The number truncated toward zero (no magnitude check).
  double truncated() { return std::trunc(num()); }
  // A whole number: #NUM! when not finite or above 2^53 in magnitude, else truncated.
  int64_t integer() { return next(util::integer, int64_t{0}); }
  // A date serial: #NUM! outside [0, 2,958,466), else floored to a whole day.
  double date() { return next(util::date, 0.0); }
  std::string text() { return next(util::text, std::string()); }
  bool flag() { return next(util::boolean, false); }

  // The argument unconverted: the whole argument with its reference flag, its
  // value (arrays kept) or its scalar (errors stay values, not failures).
  const Arg& arg() {
    static const Arg NONE{};
    const size_t i = pos_++;
    if (error_) return NONE;
    if (i >= args_.size()) {
      fail(util::CellError::Value);
      return NONE;
    }
    return args_[i];
  }
  const Value& whole() { return arg().value; }
  Value scalar() { return arg().value.scalar(); }
  // The argument as an array (a single value as 1 x 1); an error value fails.
  std::shared_ptr<const util::Array> array() {
    const Value& v = whole();
    if (v.is_error()) fail(v.as_error());
    return util::as_array(v);
  }

  // Conversions of a value already taken (an array element, a scalar looked
  // at first), failing the same way as the reads.
  double to_num(const Value& v) { return convert(v.to_number(), 0.0); }
  std::string to_text(const Value& v) { return convert(v.to_text(), std::string()); }
  bool to_flag(const Value& v) { return convert(v.to_bool(), false); }

  // Optional by position: the default only when the call is shorter.
  double num_or(double def) { return at_end() ? (skip(), def) : num(); }
  int64_t integer_or(int64_t def) { return at_end() ? (skip(), def) : integer(); }
  double date_or(double def) { return at_end() ? (skip(), def) : date(); }
  std::string text_or(std::string def) { return at_end() ? (skip(), std::move(def)) : text(); }
  bool flag_or(bool def) { return at_end() ? (skip(), def) : flag(); }

  // Optional unless omitted: the default also for an argument written as nothing.
  double num_if_given(double def) { return given() ? num() : (skip(), def); }
  int64_t integer_if_given(int64_t def) { return given() ? integer() : (skip(), def); }
  bool flag_if_given(bool def) { return given() ? flag() : (skip(), def); }
  std::optional<Value> scalar_if_given() {
    if (!given()) {
      skip();
      return std::nullopt;
    }
    return scalar();
  }

 private:
  template <class T>
  T convert(util::Res<T> r, T neutral) {
    if (error_) return neutral;
    if (!r) {
      error_ = r.error();
      return neutral;
    }
    return std::move(*r);
  }

  template <class T>
  T next(util::Res<T> (*convert)(Args, size_t), T neutral) {
    const size_t i = pos_++;
    if (error_) return neutral;
    util::Res<T> r = convert(args_, i);
    if (!r) {
      error_ = r.error();
      return neutral;
    }
    return std::move(*r);
  }

  Args args_;
  size_t pos_ = 0;
  std::optional<util::CellError> error_;
};

}  // namespace tabulex_functions
