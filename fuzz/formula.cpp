// Formula text in both notations: the lexer and parser never crash, and every
// formula they accept prints as text that reads back as the same tree (the
// form a cell keeps on save and reopen).
#include <cstddef>
#include <cstdint>

#include "fuzz/check.hpp"
#include "tabulex/formula/test/round_trip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  for (const bool localized : {false, true}) {
    const auto fault = tabulex_formula::test::round_trip_fault(text, localized);
    FUZZ_CHECK(!fault, "{}", *fault);
  }
  return 0;
}
