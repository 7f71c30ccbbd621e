// Typed cell input: what a user types reads as a value and a proposed number
// format without crashing, under both date systems, and the number readers
// agree with it. A number shown in its general form and typed again keeps
// its value (the edit line's round trip).
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz/check.hpp"
#include "tabulex/core/number_text.hpp"
#include "tabulex/core/parse.hpp"

namespace parse = tabulex_core::parse;
using tabulex_core::date::DateSystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view text = fuzz::as_text(data, size);
  for (const DateSystem system : {DateSystem::D1900, DateSystem::D1904}) {
    const parse::Parsed typed = parse::parse_input(text, system);
    (void)parse::parse_date(text, system);
    (void)parse::parse_number_text_in(text, system);
    if (!typed.value.is_number()) continue;
    const double x = typed.value.as_number();
    FUZZ_CHECK(std::isfinite(x), "`{}` reads as the number {}", text, x);
    const std::string shown = tabulex_core::value::number_to_text(x);
    const parse::Parsed again = parse::parse_input(shown, system);
    FUZZ_CHECK(again.value.is_number(), "`{}` reads as {}, shown `{}`, which reads as no number", text, x, shown);
    FUZZ_CHECK(tabulex_core::value::number_to_text(again.value.as_number()) == shown,
               "`{}` reads as {}, shown `{}`, which reads as {}", text, x, shown, again.value.as_number());
  }
  (void)parse::parse_time(text);
  (void)parse::month_from_name(text);
  (void)parse::read_decimal(text);
  (void)parse::read_integer(text);
  return 0;
}
