// Reading the seasonality, data-completion and aggregation arguments. An
// argument left blank in the formula is omitted; an empty cell reads as 0.
#include <cmath>

#include "tabulex/functions/ets/ets.hpp"

namespace tabulex_functions::ets {
namespace {

bool omitted(Args args, size_t i) { return i >= args.size() || (args[i].value.is_empty() && !args[i].from_ref); }

Res<double> whole(Args args, size_t i) {
  auto x = util::num(args, i);
  if (!x) return x;
  if (!std::isfinite(*x)) return Err(CellError::Num);
  return std::trunc(*x);
}

}  // namespace

Res<Options> options(Args args, bool has_seasonality, size_t seasonality_pos, size_t completion_pos,
                     size_t aggregation_pos) {
  Options o;
  if (has_seasonality && !omitted(args, seasonality_pos)) {
    auto s = whole(args, seasonality_pos);
    if (!s) return Err(s.error());
    if (*s == 1)
      o.seasonality = {Seasonality::Kind::Auto, 0};
    else if (*s == 0)
      o.seasonality = {Seasonality::Kind::None, 0};
    else if (*s >= 2 && *s <= 8760)
      o.seasonality = {Seasonality::Kind::Fixed, static_cast<uint32_t>(*s)};
    else
      return Err(CellError::Num);
  }
  if (!omitted(args, completion_pos)) {
    auto c = whole(args, completion_pos);
    if (!c) return Err(c.error());
    if (*c != 0 && *c != 1) return Err(CellError::Num);
    o.complete = *c == 1;
  }
  if (!omitted(args, aggregation_pos)) {
    auto a = whole(args, aggregation_pos);
    if (!a) return Err(a.error());
    static constexpr Aggregation kinds[] = {Aggregation::Average, Aggregation::Average, Aggregation::Count,
                                            Aggregation::CountA,  Aggregation::Max,     Aggregation::Median,
                                            Aggregation::Min,     Aggregation::Sum};
    if (!(*a >= 0 && *a <= 7)) return Err(CellError::Num);
    o.aggregation = kinds[static_cast<size_t>(*a)];
  }
  return o;
}

}  // namespace tabulex_functions::ets
