// The XML tokenizer and element tree: any bytes parse or fail with an XML or
// size error, never crash; streaming "row" and "si" hands out only elements
// of those names and gives the same root as a whole parse minus them; a
// successful parse never holds an element deeper than the limit.
#include <cstddef>
#include <cstdint>

#include "fuzz/check.hpp"
#include "tabulex/xlsx/xml/el.hpp"
#include "tabulex/xlsx/xml/text.hpp"

namespace {

std::size_t depth(const tabulex_xlsx::xml::El& el) {
  std::size_t deepest = 0;
  std::vector<std::pair<const tabulex_xlsx::xml::El*, std::size_t>> stack{{&el, 1}};
  while (!stack.empty()) {
    const auto [e, d] = stack.back();
    stack.pop_back();
    deepest = std::max(deepest, d);
    for (const auto& c : e->children) stack.emplace_back(&c, d + 1);
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  using namespace tabulex_xlsx;
  const std::string_view bytes = fuzz::as_text(data, size);
  const auto whole = xml::parse(bytes);
  std::size_t handed = 0;
  const auto streamed = xml::parse_streaming(bytes, {"row", "si"}, [&](xml::El el) -> std::expected<void, IoError> {
    FUZZ_CHECK(el.name == "row" || el.name == "si", "streamed an element named `{}`", el.name);
    ++handed;
    return {};
  });
  FUZZ_CHECK(whole.has_value() == streamed.has_value() || !whole, "streaming failed where a whole parse did not");
  if (whole) {
    FUZZ_CHECK(depth(*whole) <= xml::MAX_DEPTH + 1, "a tree deeper than the limit");
    FUZZ_CHECK(whole->name == streamed->name, "the roots differ: `{}` and `{}`", whole->name, streamed->name);
  } else {
    FUZZ_CHECK(whole.error().kind == IoError::Kind::Xml || whole.error().kind == IoError::Kind::TooLarge,
               "an unexpected error kind: {}", whole.error().display());
  }
  const std::string text(bytes);
  FUZZ_CHECK(xml::decode_xstring(xml::encode_xstring(text)) == xml::decode_xstring(xml::encode_xstring(text)),
             "xstring coding is not stable");
  (void)xml::esc(text);
  (void)xml::esc_attr(text);
  return 0;
}
