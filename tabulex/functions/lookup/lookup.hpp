// The lookup and reference functions and the searches they share. Searches
// run over a strided view of an argument array, so a column of a large table
// is searched in place without copying its keys.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tabulex/core/array.hpp"
#include "tabulex/functions/reader.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::lookups {

using tabulex_core::value::Array;
using tabulex_core::value::CellError;
using util::Err;
using util::Res;

// A row, a column or the whole of an array, read in place.
class Keys {
 public:
  Keys(const Value* base, size_t n, size_t stride) : base_(base), n_(n), stride_(stride) {}
  size_t size() const { return n_; }
  const Value* base() const { return base_; }
  size_t stride() const { return stride_; }
  const Value& operator[](size_t i) const { return base_[i * stride_]; }

 private:
  const Value* base_;
  size_t n_;
  size_t stride_;
};

Keys column(const Array& a, size_t c);
Keys row(const Array& a, size_t r);
// Every cell in row-major order (a vector's values).
Keys cells(const Array& a);

// The first index equal to `value`, wildcards when it is a text that has them.
std::optional<size_t> find_exact(const Value& value, const Keys& keys);
// The same over keys read from `owner`: a second exact search over the same
// keys of the same array builds a hash index, which later searches reuse for
// as long as the array lives.
std::optional<size_t> find_exact_in(const Value& value, const std::shared_ptr<const Array>& owner, const Keys& keys);
// The last key not greater (not less, descending) than `value` among keys of
// its kind, sorted keys assumed; keys of other kinds are stepped over.
std::optional<size_t> bsearch_last(const Value& value, const Keys& keys, bool descending);
// Partition points: the first key not below (not above) the value, and the
// count of leading keys not above (not below) it.
size_t bsearch_first(const Value& value, const Keys& keys, bool descending);
size_t bsearch_upto(const Value& value, const Keys& keys, bool descending);
// The search of XLOOKUP and XMATCH; #VALUE! for a mode outside its set.
// With `owner`, a forward exact search may use the index of find_exact_in.
Res<std::optional<size_t>> xsearch(const Value& value, const Keys& keys, int64_t match_mode, int64_t search_mode,
                                   const std::shared_ptr<const Array>& owner = nullptr);

// A sheet name as it must be written before "!" in a reference.
std::string quote_sheet(std::string_view name);

Value fn_vlookup(Args args, Ctx&);
Value fn_hlookup(Args args, Ctx&);
Value fn_lookup(Args args, Ctx&);
Value fn_match(Args args, Ctx&);
Value fn_xlookup(Args args, Ctx&);
Value fn_xmatch(Args args, Ctx&);
Value fn_index(Args args, Ctx&);
Value fn_rows(Args args, Ctx&);
Value fn_columns(Args args, Ctx&);
Value fn_transpose(Args args, Ctx&);
Value fn_address(Args args, Ctx&);

}  // namespace tabulex_functions::lookups
