// JSON form of row and column records: {"size", "hidden", "outline",
// "collapsed", "style", "custom"}, a size that is not a finite number written
// as null (absent); line maps are objects keyed by the line number.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/model/line_info.hpp"

namespace tabulex_model::features {

// An optional 32-bit size: null when absent or not finite.
struct LineSizeField {
  static void write(support::json::Writer& w, const std::optional<float>& size);
  static bool read(support::json::Reader& r, std::optional<float>& size);
};

constexpr auto json_record(const LineInfo*) {
  using support::json::field;
  return support::json::record<LineInfo>("LineInfo", field("size", &LineInfo::size).with<LineSizeField>(),
                                         field("hidden", &LineInfo::hidden), field("outline", &LineInfo::outline),
                                         field("collapsed", &LineInfo::collapsed), field("style", &LineInfo::style),
                                         field("custom", &LineInfo::custom).defaulted());
}

}  // namespace tabulex_model::features

// A line map as an object keyed by the line number, as std::map is written.
template <>
struct support::json::Codec<tabulex_model::features::LineMap> {
  static void write(Writer& w, const tabulex_model::features::LineMap& m);
  static bool read(Reader& r, tabulex_model::features::LineMap& m);
};
