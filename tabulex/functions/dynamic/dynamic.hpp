// The functions whose results are whole arrays (FILTER, SORT, UNIQUE, the
// stacking and reshaping family, the generated arrays) and the frame they
// share: arrays from arguments, lines of cells, result assembly under the
// 10,000,000-cell cap, index lists, the row key and the sort-key order.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tabulex/core/array.hpp"
#include "tabulex/core/compare.hpp"
#include "tabulex/functions/reader.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::dynamic {

using tabulex_core::value::Array;
using tabulex_core::value::CellError;
using tabulex_core::value::Ordering;
using util::Err;
using util::Res;
using ArrayPtr = std::shared_ptr<const Array>;
using Line = std::vector<Value>;
using Lines = std::vector<Line>;

inline constexpr uint64_t MAX_CELLS = MAX_LIFT_CELLS;
inline constexpr uint64_t MAX_ROWS = 1'048'576;
inline constexpr uint64_t MAX_COLS = 16'384;

// An argument taken whole as an array: an error value fails, any other single
// value is a 1 x 1 array. The array is shared, never changed.
Res<ArrayPtr> array_arg(const Value& v);
Lines rows_of(const Array& a);
// Lines padded at their ends to the longest; #CALC! without cells, #NUM! past the cap.
Res<Value> from_rows(Lines lines, const Value& pad);
// The rows and columns of SEQUENCE and RANDARRAY.
Res<std::pair<uint64_t, uint64_t>> dims(Args args);
// Whole numbers from one argument's cells in row-major order.
Res<std::vector<int64_t>> int_list(const Arg& arg);

// The identity of a line: numbers bit for bit, texts ignoring case, blanks
// apart from empty texts.
std::string row_key(std::span<const Value> cells);
// Orders two key lists under their directions (negative: descending); blanks
// last either way. Uses the tolerant value order: for one-off comparisons.
Ordering cmp_keys(std::span<const Value> a, std::span<const Value> b, std::span<const int64_t> dirs);

// A sort key prepared once: numbers rounded to 15 significant digits and texts
// case-folded, so that comparing two keys is a strict weak order fit for a
// merge sort.
struct SortKey {
  uint8_t rank = 4;  // numbers, texts, booleans, errors, blanks
  double number = 0;
  std::string text;
};
SortKey sort_key(const Value& v);
Ordering cmp_sort_keys(std::span<const SortKey> a, std::span<const SortKey> b, std::span<const int64_t> dirs);

// The case fold of texts used by comparisons, as UTF-8: byte order of folded
// texts is the order of compare_text.
std::string fold(std::string_view s);

Value fn_filter(Args args, Ctx&);
Value fn_sequence(Args args, Ctx&);
Value fn_randarray(Args args, Ctx& ctx);
Value fn_sort(Args args, Ctx&);
Value fn_sortby(Args args, Ctx&);
Value fn_unique(Args args, Ctx&);
Value fn_vstack(Args args, Ctx&);
Value fn_hstack(Args args, Ctx&);
Value fn_torow(Args args, Ctx&);
Value fn_tocol(Args args, Ctx&);
Value fn_wraprows(Args args, Ctx&);
Value fn_wrapcols(Args args, Ctx&);
Value fn_take(Args args, Ctx&);
Value fn_drop(Args args, Ctx&);
Value fn_chooserows(Args args, Ctx&);
Value fn_choosecols(Args args, Ctx&);
Value fn_expand(Args args, Ctx&);

}  // namespace tabulex_functions::dynamic
