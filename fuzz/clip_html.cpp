// The helpers of the paste command's HTML table reader: attribute values,
// finishing a cell (entities, white space, column spans), text normalising
// and the number format that shows a pasted number as it was pasted. None
// fails; an attribute value is a slice of its tag, normalising is idempotent,
// a row never passes its cell limit and a proposed format reproduces the text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/check.hpp"
#include "tabulex/core/parse.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/engine/files/clip_html.hpp"
#include "tabulex/numfmt/format.hpp"

namespace clip = tabulex_engine::clip_html;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  for (const std::string_view name : {"colspan", "x:num", "style", "class"}) {
    if (const auto value = clip::attr(text, name)) {
      FUZZ_CHECK(value->data() >= text.data() && value->data() + value->size() <= text.data() + text.size(),
                 "the value of `{}` lies outside the tag", name);
    }
  }
  const std::string once = clip::normalized(text);
  FUZZ_CHECK(clip::normalized(once) == once, "normalising `{}` twice differs", once);

  clip::Rows rows;
  std::optional<clip::OpenCell> open = clip::OpenCell{std::nullopt, std::string(text), 1};
  if (const auto span = clip::attr(text, "colspan")) {
    std::uint32_t n = 0;
    for (char c : span->substr(0, 9))
      if (c >= '0' && c <= '9') n = n * 10 + static_cast<std::uint32_t>(c - '0');
    open->colspan = std::max<std::uint32_t>(n, 1);
  }
  clip::finish(rows, open);
  FUZZ_CHECK(!open && rows.size() == 1 && !rows[0].empty() && rows[0].size() <= clip::MAX_ROW_CELLS,
             "finishing one cell gave {} cells", rows.empty() ? 0 : rows[0].size());

  if (const auto number = tabulex_core::parse::parse_number_text(text); number && std::isfinite(*number)) {
    if (const auto code = clip::format_for(text, *number)) {
      const auto shown = tabulex_numfmt::text_function(tabulex_core::value::Value::number(*number), *code, false);
      FUZZ_CHECK(shown && clip::normalized(*shown) == once, "the format `{}` does not show `{}`", *code, once);
    }
  }
  return 0;
}
