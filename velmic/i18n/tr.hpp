// The interface translation: texts are Italian in the code and shown in
// English, when chosen, through a built-in table of "Italian\tEnglish" lines.
// A text the table lacks is shown as written. Any thread may translate.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace Velmic::i18n {

// True while the interface is English. Messages with placeholders pick their
// Italian or English template by this flag instead of going through `tr`.
extern std::atomic<bool> ENGLISH;

inline bool en() { return ENGLISH.load(std::memory_order_relaxed); }

// The text to show for an Italian interface text. The literal overload keeps a
// null terminator for the toolkit; a temporary string is refused because the
// result may be a view of the argument.
const char* tr(const char* italian);
std::string_view tr(std::string_view italian);
std::string_view tr(std::string&& italian) = delete;

// The English line for an Italian text, or nothing: the table itself,
// whatever the current language.
const std::string* english_of(std::string_view italian);

}  // namespace Velmic::i18n
