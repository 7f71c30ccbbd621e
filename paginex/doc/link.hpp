// Checks on link targets: whether one may be written into an exported
// document, and whether one is a web or mail link the editor may follow.
#pragma once

#include <string_view>

namespace paginex_doc::link {

// No scheme (a relative link or an anchor) or the scheme http, https or
// mailto, after removing controls and spaces; never a bare "//" host.
bool is_safe_href(std::string_view target);
// The text before the first ":" is http, https or mailto (ASCII case
// ignored), without any cleaning.
bool is_web_or_mail_link(std::string_view target);

}  // namespace paginex_doc::link
