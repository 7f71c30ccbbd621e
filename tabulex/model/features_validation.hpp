// Data-validation rules of a sheet: which entries the cells of a set of
// ranges accept, with the texts of their input prompt and error alert. A rule
// is a plain value copied with its sheet; nothing in it is checked against
// the sheet. Of overlapping rules the first in list order governs a cell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/model/features_cond_format.hpp"

namespace tabulex_model::features {

enum class ValidationKind : std::uint8_t { Any, Whole, Decimal, List, Date, Time, TextLength, Custom };
inline constexpr std::string_view VALIDATION_KIND_NAMES[] = {"Any",  "Whole", "Decimal",    "List",
                                                             "Date", "Time",  "TextLength", "Custom"};

enum class ErrorStyle : std::uint8_t { Stop, Warning, Information };
// Also the text by which a style is reported.
inline constexpr std::string_view ERROR_STYLE_NAMES[] = {"Stop", "Warning", "Information"};

// What a refused entry reports when the rule has no message of its own.
inline constexpr std::string_view STANDARD_ERROR_MESSAGE =
    "This value doesn't match the data validation restrictions defined for this cell.";

struct Validation {
  std::vector<tabulex_core::addr::RangeRef> ranges;  // the first range's start is the anchor
  ValidationKind kind = ValidationKind::Any;
  CfOperator op = CfOperator::Between;
  std::string f1;                 // bound, list source or condition; one leading "=" ignored
  std::optional<std::string> f2;  // the other bound of Between and NotBetween
  bool allow_blank = true;
  bool in_cell_dropdown = true;
  std::string input_title;
  std::string input_message;
  bool show_input = true;
  std::string error_title;
  std::string error_message;  // empty: STANDARD_ERROR_MESSAGE
  ErrorStyle error_style = ErrorStyle::Stop;
  bool show_error = true;  // false switches the check off

  // The message a refused entry reports.
  std::string_view error_text() const { return error_message.empty() ? STANDARD_ERROR_MESSAGE : error_message; }

  friend bool operator==(const Validation&, const Validation&) = default;
};

}  // namespace tabulex_model::features
