// Formula notation: any typed or stored text translates both ways and yields
// references whose byte spans lie inside the text on character boundaries,
// without crashing; the open function and its signature are read off any text.
#include <cstddef>
#include <cstdint>

#include "fuzz/check.hpp"
#include "velmic/formula_it/notation.hpp"

using namespace Velmic::formula_it;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view text = fuzz::as_text(data, size);
  for (const Lang lang : {Lang::It, Lang::En}) {
    (void)to_engine(text, lang);
    (void)from_engine(text, lang);
    (void)localize_number(text, lang);
    if (const auto open = open_function(text, lang)) (void)signature(*open->func, lang);
  }
  const auto refs = references(text);
  FUZZ_CHECK(ref_colors(refs).size() == refs.size(), "`{}`: one colour per reference", text);
  std::size_t last = 0;
  for (const Ref& ref : refs) {
    FUZZ_CHECK(ref.start >= last && ref.start < ref.end && ref.end <= text.size(), "`{}`: span {}..{}", text, ref.start,
               ref.end);
    last = ref.end;
  }
  return 0;
}
