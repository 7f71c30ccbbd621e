// JSON form of chart kinds, series and trendlines. Every key is written, in
// declared order, absent values as null. A series needs "values" and
// "secondary" ("smooth" and "trendlines" may be missing, also at the end of the
// array form); a trendline needs "kind", "forward", "backward" and the two
// display switches. Polynomial and MovingAverage are {"Polynomial": 3}.
#pragma once

#include "support/json/json.hpp"
#include "support/json/tagged.hpp"
#include "tabulex/model/features_series.hpp"
#include "tabulex/model/style_json.hpp"

namespace tabulex_model::features {

constexpr auto json_enum(const ChartKind*) {
  return support::json::enumeration<ChartKind>("ChartKind", CHART_KIND_NAMES);
}
constexpr auto json_enum(const LineDash*) { return support::json::enumeration<LineDash>("LineDash", LINE_DASH_NAMES); }

namespace trendline_kind {
constexpr auto json_newtype(const Polynomial*) { return &Polynomial::order; }
constexpr auto json_newtype(const MovingAverage*) { return &MovingAverage::period; }
}  // namespace trendline_kind

constexpr auto json_record(const Trendline*) {
  using support::json::field;
  using T = Trendline;
  return support::json::record<T>("Trendline", field("kind", &T::kind), field("name", &T::name),
                                  field("forward", &T::forward), field("backward", &T::backward),
                                  field("intercept", &T::intercept), field("display_equation", &T::display_equation),
                                  field("display_r_squared", &T::display_r_squared), field("color", &T::color),
                                  field("width", &T::width), field("dash", &T::dash));
}

constexpr auto json_record(const Series*) {
  using support::json::field;
  using S = Series;
  return support::json::record<S>("Series", field("name", &S::name), field("categories", &S::categories),
                                  field("values", &S::values), field("bubble_sizes", &S::bubble_sizes),
                                  field("color", &S::color), field("secondary", &S::secondary), field("kind", &S::kind),
                                  field("smooth", &S::smooth).defaulted(),
                                  field("trendlines", &S::trendlines).defaulted());
}

}  // namespace tabulex_model::features

template <>
struct support::json::Codec<tabulex_model::features::TrendlineKind> {
  static void write(Writer& w, const tabulex_model::features::TrendlineKind& v);
  static bool read(Reader& r, tabulex_model::features::TrendlineKind& v);
};
