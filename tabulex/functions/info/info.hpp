// The logical and information functions: the IS tests, TYPE and its kin, the
// logical functions and the table forms of the conditional functions, which
// the evaluator hands over only for the calls it does not answer itself
// (CHOOSE with an array index, IFS with an odd argument count). Their
// driver applies a conditional element by element over array arguments.
#pragma once

#include <span>
#include <vector>

#include "tabulex/functions/reader.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::info {

using tabulex_core::value::CellError;
using util::Err;
using util::Res;

// Whether an array at argument position i makes the call element-wise.
using Broadcast = bool (*)(size_t i);
using Body = Res<Value> (*)(std::span<const Value> values);
Value drive(Args args, Broadcast broadcast, Body body);

Res<int> parity(Args args);
Res<std::vector<bool>> logicals(Args args);

Res<Value> if_fn(std::span<const Value> v);
Res<Value> ifs(std::span<const Value> v);
Res<Value> iferror(std::span<const Value> v);
Res<Value> ifna(std::span<const Value> v);
Res<Value> switch_fn(std::span<const Value> v);
Res<Value> choose(std::span<const Value> v);

// clang-format off
#define TABULEX_INFO_IMPLS(X)                                                                        \
  X(isblank) X(iserr) X(iserror) X(isna) X(isnumber) X(istext) X(isnontext) X(islogical) X(iseven) \
  X(isodd) X(type) X(error_type) X(na) X(n) X(info) X(and_fn) X(or_fn) X(xor_fn) X(not_fn)         \
  X(true_fn) X(false_fn) X(if_row) X(ifs_row) X(iferror_row) X(ifna_row) X(switch_row)              \
  X(choose_row) X(hyperlink) X(encodeurl) X(unavailable) X(no_cube)
// clang-format on
#define TABULEX_INFO_IMPL(name) Value name(Args args, Ctx& ctx);
TABULEX_INFO_IMPLS(TABULEX_INFO_IMPL)
#undef TABULEX_INFO_IMPL

}  // namespace tabulex_functions::info
