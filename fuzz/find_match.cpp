// Find and replace patterns: the text test, the wildcard matcher and the
// case-ignoring replacement take any pattern without crashing, in time
// bounded by the lengths. A text always matches itself, and itself with
// every character escaped as a wildcard pattern; replacing in valid UTF-8
// gives valid UTF-8. Input: a flag byte, then the pattern and the text
// separated by the first line feed.
#include <cstddef>
#include <cstdint>

#include "fuzz/check.hpp"
#include "support/utf8.hpp"
#include "tabulex/engine/cmd/edit/match.hpp"

namespace edit = tabulex_engine::cmd::edit;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 2048) return 0;
  const bool match_case = data[0] & 1, whole_cell = data[0] & 2;
  const std::string_view rest = fuzz::as_text(data + 1, size - 1);
  const std::size_t cut = rest.find('\n');
  const std::string_view pattern = rest.substr(0, cut);
  const std::string_view text = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);

  (void)edit::matches(text, pattern, match_case, whole_cell);
  (void)edit::wildcard(text, pattern);
  FUZZ_CHECK(edit::matches(text, text, true, true) || text.find_first_of("*?~") != std::string_view::npos,
             "`{}` does not match itself", text);
  if (support::utf8::is_valid(text)) {
    std::string escaped;
    for (std::size_t pos = 0; pos < text.size();) {
      escaped += '~';
      support::utf8::append(escaped, support::utf8::decode(text, pos));
    }
    FUZZ_CHECK(edit::wildcard(text, escaped), "`{}` does not match its escaped form `{}`", text, escaped);
  }
  if (support::utf8::is_valid(text) && support::utf8::is_valid(pattern)) {
    const std::string replaced = edit::replace_ci(text, pattern, "<>");
    FUZZ_CHECK(support::utf8::is_valid(replaced), "replacing `{}` in `{}` gives invalid UTF-8", pattern, text);
    FUZZ_CHECK(edit::replace_all(text, pattern, pattern) == text, "replacing `{}` by itself changes `{}`", pattern,
               text);
  }
  return 0;
}
