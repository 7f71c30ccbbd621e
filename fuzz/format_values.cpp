// The JSON readers of the text model's formatting values (colours, character
// value kinds, ligatures, East Asian layout, text frames, tracked changes,
// display units, the character and paragraph formatting records). The first byte picks the type, the rest is JSON text.
// The three reading paths (text, parsed value, buffered copy) must agree: text and buffered copy exactly, and whatever
// the text path accepts the value path accepts as the same value (it differs only in keeping the last of repeated
// keys). A value that reads writes text that reads back equal and writes the same again. The free-text readers of
// lengths, colours and locale tags run on the same bytes and must not crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.hpp"
#include "paginex/doc/char_props.hpp"
#include "paginex/doc/char_values.hpp"
#include "paginex/doc/color.hpp"
#include "paginex/doc/east_asian.hpp"
#include "paginex/doc/ligatures.hpp"
#include "paginex/doc/para_props.hpp"
#include "paginex/doc/prop_change.hpp"
#include "paginex/doc/test/three_paths.hpp"
#include "paginex/doc/text_frame.hpp"
#include "paginex/geom/region.hpp"
#include "paginex/geom/unit.hpp"

namespace {

using namespace paginex_doc::props;

template <class T>
void check(std::string_view text) {
  const auto a = testutil::read_text<T>(text);
  const auto b = testutil::read_buffered<T>(text);
  FUZZ_CHECK(a.has_value() == b.has_value(), "text and buffered paths disagree on {}", text);
  if (!a) {
    FUZZ_CHECK(a.error() == b.error(), "text and buffered errors differ: {} / {}", a.error(), b.error());
    return;
  }
  FUZZ_CHECK(*a == *b, "text and buffered values differ on {}", text);
  const auto c = testutil::read_value<T>(text);
  FUZZ_CHECK(c.has_value(), "the value path refuses what the text path reads: {}", c.error());
  FUZZ_CHECK(*c == *a, "the value path reads another value from {}", text);
  const std::string first = testutil::compact(*a);
  const auto again = testutil::read_text<T>(first);
  FUZZ_CHECK(again.has_value(), "{} does not read back: {}", first, again.error());
  FUZZ_CHECK(*again == *a, "{} reads back as another value", first);
  FUZZ_CHECK(testutil::compact(*again) == first, "{} writes differently the second time", first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 4096) return 0;
  const std::string_view text = fuzz::as_text(data + 1, size - 1);
  switch (data[0] % 12) {
    case 0: check<Rgb>(text); break;
    case 1: check<TextColor>(text); break;
    case 2: check<Underline>(text); break;
    case 3: check<Highlight>(text); break;
    case 4: check<VertAlign>(text); break;
    case 5: check<Ligatures>(text); break;
    case 6: check<EastAsianLayout>(text); break;
    case 7: check<TextFrame>(text); break;
    case 8: check<PropChange<EastAsianLayout>>(text); break;
    case 9: check<paginex_geom::Unit>(text); break;
    case 10: check<CharProps>(text); break;
    default: check<ParaProps>(text); break;
  }
  (void)paginex_geom::parse_measure(text, paginex_geom::Unit::Points);
  (void)paginex_geom::paper_by_name(text);
  (void)Rgb::parse(text);
  (void)TextColor::parse(text);
  const auto region = paginex_geom::region::Region::from_tag(text);
  FUZZ_CHECK(region.language.size() >= 2 && region.language.size() <= 3, "language `{}`", region.language);
  return 0;
}
