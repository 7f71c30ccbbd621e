// JSON forms of the workbook's small records: every field written, keys in
// declared order; only a defined name's "scope" may be missing (workbook-wide).
#pragma once

#include "support/json/enumeration.hpp"
#include "support/json/record.hpp"
#include "tabulex/model/calc_settings.hpp"
#include "tabulex/model/defined_name.hpp"
#include "tabulex/model/doc_props.hpp"

namespace tabulex_model::workbook {

constexpr auto json_record(const DefinedName*) {
  using support::json::field;
  return support::json::record<DefinedName>(
      "DefinedName", field("name", &DefinedName::name), field("scope", &DefinedName::scope),
      field("formula", &DefinedName::formula), field("comment", &DefinedName::comment),
      field("hidden", &DefinedName::hidden));
}

constexpr auto json_enum(const CalcMode*) { return support::json::enumeration<CalcMode>("CalcMode", CALC_MODE_NAMES); }

constexpr auto json_record(const CalcSettings*) {
  using support::json::field;
  return support::json::record<CalcSettings>(
      "CalcSettings", field("mode", &CalcSettings::mode), field("iterative", &CalcSettings::iterative),
      field("max_iterations", &CalcSettings::max_iterations), field("max_change", &CalcSettings::max_change),
      field("precision_as_displayed", &CalcSettings::precision_as_displayed));
}

constexpr auto json_record(const DocProps*) {
  using support::json::field;
  return support::json::record<DocProps>("DocProps", field("title", &DocProps::title),
                                         field("subject", &DocProps::subject), field("author", &DocProps::author),
                                         field("company", &DocProps::company), field("keywords", &DocProps::keywords),
                                         field("description", &DocProps::description));
}

}  // namespace tabulex_model::workbook
