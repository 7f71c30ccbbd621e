// Formula text across the file boundary, at the level of text: function names
// of the prefixed list gain "_xlfn." (or "_xlfn._xlws.") on the way out, and
// the prefixes go on the way in; string literals and quoted sheet names are
// passed over untouched.
#pragma once

#include <string>
#include <string_view>

namespace tabulex_xlsx::fmla {

std::string text_to_file(std::string_view model);
std::string from_file(std::string_view file);

}  // namespace tabulex_xlsx::fmla
