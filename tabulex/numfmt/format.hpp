// Display text of cell values and the formatter of the TEXT function. Both go
// through a parsed NumberFormat; the workbook's date system arrives as a flag
// that is true for the 1904 system.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "tabulex/core/cell_error.hpp"
#include "tabulex/numfmt/number_format.hpp"

namespace tabulex_core::value {
class Value;
}

namespace tabulex_numfmt {

// Never fails: non-finite numbers show "#NUM!", dates that cannot be shown a
// row of # signs.
Formatted format_value(const tabulex_core::value::Value& value, const NumberFormat& format, bool date1904);

// TEXT(value, code): #VALUE! for a code over 255 characters, an array value or
// a date that cannot be shown; #NUM! for a non-finite number; errors pass.
[[nodiscard]] std::expected<std::string, tabulex_core::value::CellError> text_function(
    const tabulex_core::value::Value& value, std::string_view code, bool date1904);

}  // namespace tabulex_numfmt
