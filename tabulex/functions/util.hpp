// Argument readers shared by every worksheet function, and the two decimal
// rounding routines. Readers return a value or the CellError to give back;
// texts and truth values read through references are skipped where a number
// list is wanted, while the same values written directly are converted.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "tabulex/core/array.hpp"
#include "tabulex/functions/registry.hpp"

namespace tabulex_functions::util {

using tabulex_core::value::Array;
using tabulex_core::value::CellError;

template <class T>
using Res = std::expected<T, CellError>;
using Err = std::unexpected<CellError>;

inline constexpr double TWO_53 = 9007199254740992.0;
// The first serial past 31 December 9999 in the 1900 system; date arguments
// lie in [0, SERIAL_END) in either system.
inline constexpr double SERIAL_END = 2'958'466.0;

Res<double> num(Args args, size_t i);
Res<double> opt_num(Args args, size_t i, double def);
// Truncated toward zero; #NUM! for NaN, infinities and magnitudes above 2^53.
Res<int64_t> integer(Args args, size_t i);
Res<int64_t> opt_integer(Args args, size_t i, int64_t def);
// A date serial: #NUM! outside [0, SERIAL_END), else floored to a whole day.
Res<double> date(Args args, size_t i);
Res<std::string> text(Args args, size_t i);
Res<bool> boolean(Args args, size_t i);
Res<bool> opt_bool(Args args, size_t i, bool def);

// Whether optional argument i was given: present in the call and either not
// empty or read through a reference (an empty cell counts, a blank does not).
bool present(Args args, size_t i);

Res<std::vector<double>> numbers(Args args);
Res<std::vector<double>> numbers_a(Args args);
Res<std::vector<double>> array_numbers(const Value& v);
std::vector<Value> flatten(Args args);
// The value as an array, sharing an existing one without copying.
std::shared_ptr<const Array> as_array(const Value& v);
Res<Value> array_val(uint64_t rows, uint64_t cols, std::vector<Value> values);

// Characters (Unicode scalar values) of valid UTF-8 text.
size_t char_count(std::string_view s);

Value finish(Res<Value> r);
inline Value finish_num(Res<double> r) {
  return finish(r ? Res<Value>(Value::number(*r)) : Res<Value>(Err(r.error())));
}
// A number as a cell value: NaN and infinities become #NUM!, -0 becomes 0.
Value number_cell(double x);

double to_sig_digits(double x, int n);
double round_half_away(double x, int64_t d);
inline double sig15(double x) { return to_sig_digits(x, 15); }

}  // namespace tabulex_functions::util
