// The built-in Italian–English table: one line per interface text, the
// Italian text, a tab and the English text. Format strings are kept as
// written, placeholders included.
#pragma once

#include <string_view>

namespace Velmic::i18n {

std::string_view table_text();

}  // namespace Velmic::i18n
