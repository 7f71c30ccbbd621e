// Reading and writing conditional-format rules and thresholds through the
// tagged-variant codec: the variant index is the place of the name.
#include "tabulex/model/features_cond_format_json.hpp"

namespace support::json {

using tabulex_model::features::CF_RULE_NAMES;
using tabulex_model::features::CF_VALUE_KIND_NAMES;
using tabulex_model::features::CfRule;
using tabulex_model::features::CfValueKind;

void Codec<CfValueKind>::write(Writer& w, const CfValueKind& v) {
  TaggedVariant<CfValueKind::Kind, std::size(CF_VALUE_KIND_NAMES)>::write(w, v.kind, CF_VALUE_KIND_NAMES);
}

bool Codec<CfValueKind>::read(Reader& r, CfValueKind& v) {
  return TaggedVariant<CfValueKind::Kind, std::size(CF_VALUE_KIND_NAMES)>::read(r, v.kind, "CfValueKind",
                                                                                CF_VALUE_KIND_NAMES);
}

void Codec<CfRule>::write(Writer& w, const CfRule& v) {
  TaggedVariant<CfRule::Kind, std::size(CF_RULE_NAMES)>::write(w, v.kind, CF_RULE_NAMES);
}

bool Codec<CfRule>::read(Reader& r, CfRule& v) {
  return TaggedVariant<CfRule::Kind, std::size(CF_RULE_NAMES)>::read(r, v.kind, "CfRule", CF_RULE_NAMES);
}

}  // namespace support::json
