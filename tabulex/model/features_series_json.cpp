// Reading and writing trendline kinds through the tagged-variant codec: the
// variant index is the place of the name.
#include "tabulex/model/features_series_json.hpp"

namespace support::json {

using tabulex_model::features::TRENDLINE_KIND_NAMES;
using tabulex_model::features::TrendlineKind;

void Codec<TrendlineKind>::write(Writer& w, const TrendlineKind& v) {
  TaggedVariant<TrendlineKind::Kind, std::size(TRENDLINE_KIND_NAMES)>::write(w, v.kind, TRENDLINE_KIND_NAMES);
}

bool Codec<TrendlineKind>::read(Reader& r, TrendlineKind& v) {
  return TaggedVariant<TrendlineKind::Kind, std::size(TRENDLINE_KIND_NAMES)>::read(r, v.kind, "TrendlineKind",
                                                                                   TRENDLINE_KIND_NAMES);
}

}  // namespace support::json
