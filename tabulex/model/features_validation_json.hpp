// JSON form of a data-validation rule: an object of its fourteen fields in
// declared order, all written ("f2" as null when none) and all required on
// reading but "f2"; or the array of exactly fourteen values.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/features_cond_format_json.hpp"
#include "tabulex/model/features_validation.hpp"

namespace tabulex_model::features {

constexpr auto json_enum(const ValidationKind*) {
  return support::json::enumeration<ValidationKind>("ValidationKind", VALIDATION_KIND_NAMES);
}
constexpr auto json_enum(const ErrorStyle*) {
  return support::json::enumeration<ErrorStyle>("ErrorStyle", ERROR_STYLE_NAMES);
}

constexpr auto json_record(const Validation*) {
  using support::json::field;
  using V = Validation;
  return support::json::record<V>(
      "Validation", field("ranges", &V::ranges), field("kind", &V::kind), field("op", &V::op), field("f1", &V::f1),
      field("f2", &V::f2), field("allow_blank", &V::allow_blank), field("in_cell_dropdown", &V::in_cell_dropdown),
      field("input_title", &V::input_title), field("input_message", &V::input_message),
      field("show_input", &V::show_input), field("error_title", &V::error_title),
      field("error_message", &V::error_message), field("error_style", &V::error_style),
      field("show_error", &V::show_error));
}

}  // namespace tabulex_model::features
