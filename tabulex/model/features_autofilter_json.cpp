// Reading and writing filter criteria through the tagged-variant codec.
#include "tabulex/model/features_autofilter_json.hpp"

namespace support::json {

using tabulex_model::features::FILTER_CRITERION_NAMES;
using tabulex_model::features::FilterCriterion;

void Codec<FilterCriterion>::write(Writer& w, const FilterCriterion& v) {
  TaggedVariant<FilterCriterion::Kind, std::size(FILTER_CRITERION_NAMES)>::write(w, v.kind, FILTER_CRITERION_NAMES);
}

bool Codec<FilterCriterion>::read(Reader& r, FilterCriterion& v) {
  return TaggedVariant<FilterCriterion::Kind, std::size(FILTER_CRITERION_NAMES)>::read(r, v.kind, "FilterCriterion",
                                                                                       FILTER_CRITERION_NAMES);
}

}  // namespace support::json
