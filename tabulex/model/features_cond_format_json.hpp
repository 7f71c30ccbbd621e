// JSON form of conditional formats: a record is {"ranges", "rule", "priority",
// "stop_if_true"}, a rule the one-member object {"Kind": {fields}} whose
// fields are all written, in declared order, and all required on reading
// (only CellIs's "b" may be missing or null). Thresholds are "Min", "Max" or
// {"Number": x}, {"Percent": x}, {"Percentile": x}, {"Formula": "text"};
// a colour stop is the pair [threshold, colour].
#pragma once

#include "support/json/json.hpp"
#include "support/json/tagged.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/features_cond_format.hpp"
#include "tabulex/model/style_json.hpp"

namespace tabulex_model::features {

constexpr auto json_enum(const CfOperator*) {
  return support::json::enumeration<CfOperator>("CfOperator", CF_OPERATOR_NAMES);
}

namespace cf_value {
constexpr auto json_newtype(const Number*) { return &Number::value; }
constexpr auto json_newtype(const Percent*) { return &Percent::value; }
constexpr auto json_newtype(const Percentile*) { return &Percentile::value; }
constexpr auto json_newtype(const Formula*) { return &Formula::text; }

}  // namespace cf_value

namespace cf_rule {

constexpr auto json_record(const CellIs*) {
  using support::json::field;
  using K = CellIs;
  return support::json::record<K>("variant CfRule::CellIs", field("op", &K::op), field("a", &K::a), field("b", &K::b),
                                  field("style", &K::style));
}
constexpr auto json_record(const Expression*) {
  using support::json::field;
  using K = Expression;
  return support::json::record<K>("variant CfRule::Expression", field("formula", &K::formula),
                                  field("style", &K::style));
}
// Record names of the kinds that share a template, by kind index.
inline constexpr std::string_view CF_SHARED_KIND_RECORDS[] = {"",
                                                              "",
                                                              "variant CfRule::ContainsText",
                                                              "variant CfRule::NotContainsText",
                                                              "variant CfRule::BeginsWith",
                                                              "variant CfRule::EndsWith",
                                                              "variant CfRule::Blanks",
                                                              "variant CfRule::NoBlanks",
                                                              "variant CfRule::Errors",
                                                              "variant CfRule::NoErrors",
                                                              "variant CfRule::Duplicate",
                                                              "variant CfRule::Unique"};

template <std::size_t KIND>
constexpr auto json_record(const TextTest<KIND>*) {
  using support::json::field;
  using K = TextTest<KIND>;
  return support::json::record<K>(CF_SHARED_KIND_RECORDS[KIND], field("text", &K::text), field("style", &K::style));
}
template <std::size_t KIND>
constexpr auto json_record(const StyleOnly<KIND>*) {
  using support::json::field;
  using K = StyleOnly<KIND>;
  return support::json::record<K>(CF_SHARED_KIND_RECORDS[KIND], field("style", &K::style));
}
constexpr auto json_record(const Top10*) {
  using support::json::field;
  using K = Top10;
  return support::json::record<K>("variant CfRule::Top10", field("bottom", &K::bottom), field("percent", &K::percent),
                                  field("rank", &K::rank), field("style", &K::style));
}
constexpr auto json_record(const AboveAverage*) {
  using support::json::field;
  using K = AboveAverage;
  return support::json::record<K>("variant CfRule::AboveAverage", field("below", &K::below), field("equal", &K::equal),
                                  field("std_dev", &K::std_dev), field("style", &K::style));
}
constexpr auto json_record(const TimePeriod*) {
  using support::json::field;
  using K = TimePeriod;
  return support::json::record<K>("variant CfRule::TimePeriod", field("period", &K::period), field("style", &K::style));
}
constexpr auto json_record(const ColorScale*) {
  using support::json::field;
  using K = ColorScale;
  return support::json::record<K>("variant CfRule::ColorScale", field("stops", &K::stops));
}
constexpr auto json_record(const DataBar*) {
  using support::json::field;
  using K = DataBar;
  return support::json::record<K>("variant CfRule::DataBar", field("min", &K::min), field("max", &K::max),
                                  field("color", &K::color), field("gradient", &K::gradient),
                                  field("show_value", &K::show_value));
}
constexpr auto json_record(const IconSet*) {
  using support::json::field;
  using K = IconSet;
  return support::json::record<K>("variant CfRule::IconSet", field("set", &K::set), field("thresholds", &K::thresholds),
                                  field("reverse", &K::reverse), field("show_value", &K::show_value));
}

}  // namespace cf_rule

constexpr auto json_record(const CondFormat*) {
  using support::json::field;
  return support::json::record<CondFormat>("CondFormat", field("ranges", &CondFormat::ranges),
                                           field("rule", &CondFormat::rule), field("priority", &CondFormat::priority),
                                           field("stop_if_true", &CondFormat::stop_if_true));
}

}  // namespace tabulex_model::features

template <>
struct support::json::Codec<tabulex_model::features::CfValueKind> {
  static void write(Writer& w, const tabulex_model::features::CfValueKind& v);
  static bool read(Reader& r, tabulex_model::features::CfValueKind& v);
};

template <>
struct support::json::Codec<tabulex_model::features::CfRule> {
  static void write(Writer& w, const tabulex_model::features::CfRule& v);
  static bool read(Reader& r, tabulex_model::features::CfRule& v);
};
