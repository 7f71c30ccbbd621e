// Header and footer texts as a command or a file gives them: field names turn
// into codes, texts split into their three sections and join again, and cuts
// by characters, for any bytes without crashing. Valid UTF-8 stays valid at
// every step, a join never grows past the marks it adds, and sections that
// hold no "&" come back whole from a join and a second split.
#include <cstddef>
#include <cstdint>

#include "fuzz/check.hpp"
#include "support/utf8.hpp"
#include "tabulex/engine/cmd/print/page_codes.hpp"

namespace print = tabulex_engine::cmd::print;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 30'000) return 0;
  const std::string_view text = fuzz::as_text(data, size);
  const bool valid = support::utf8::is_valid(text);

  const std::string codes = print::fields_to_codes(text);
  FUZZ_CHECK(codes.size() <= text.size(), "field codes of `{}` grew to `{}`", text, codes);
  const print::Sections sections = print::split_header_footer(text);
  FUZZ_CHECK(sections.left.size() + sections.center.size() + sections.right.size() <= text.size(),
             "the sections of `{}` hold more than it", text);
  const std::string joined = print::join_header_footer(sections);
  FUZZ_CHECK(joined.size() <= text.size() + 6, "joining the sections of `{}` gave `{}`", text, joined);
  const std::string cut = print::first_chars(text, 255);
  FUZZ_CHECK(text.starts_with(cut), "`{}` is no prefix of `{}`", cut, text);
  if (valid) {
    for (const std::string* s : {&codes, &sections.left, &sections.center, &sections.right, &joined, &cut}) {
      FUZZ_CHECK(support::utf8::is_valid(*s), "`{}` gave invalid UTF-8 `{}`", text, *s);
    }
    const bool plain = (sections.left + sections.center + sections.right).find('&') == std::string::npos;
    FUZZ_CHECK(!plain || print::split_header_footer(joined) == sections, "the sections of `{}` changed through `{}`",
               text, joined);
  }
  return 0;
}
