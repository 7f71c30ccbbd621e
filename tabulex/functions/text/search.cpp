// FIND and SEARCH with their byte-named twins: the 1-based character position
// of one text in another from a start position. FIND compares exactly; SEARCH
// uses the wildcard matcher of the criteria, which also ignores case.
#include <cmath>

#include "tabulex/functions/criteria/criterion.hpp"
#include "tabulex/functions/text/text.hpp"

namespace tabulex_functions::text {

Res<Value> find_impl(Args args, bool wildcards) {
  Reader r(args);
  const std::string find = r.text(), within = r.text();
  const double start = r.num_or(1);
  if (!r.check(start >= 1, CellError::Value)) return r.unexpected();
  const size_t chars = util::char_count(within);
  const double k = std::trunc(start);
  if (k > static_cast<double>(chars) && !(chars == 0 && k == 1)) return Err(CellError::Value);
  const auto from = static_cast<size_t>(k) - 1;
  if (find.empty()) return Value::number(k);
  if (wildcards) {
    const auto at = criteria::wildcard_find(find, within, from);
    if (!at) return Err(CellError::Value);
    return Value::number(static_cast<double>(*at + 1));
  }
  const size_t at = within.find(find, byte_offset(within, from));
  if (at == std::string::npos) return Err(CellError::Value);
  return Value::number(static_cast<double>(util::char_count(std::string_view(within).substr(0, at)) + 1));
}

}  // namespace tabulex_functions::text
