// The text document's JSON file: reading never crashes; a document that opens
// keeps every rule of the model, and writes text that opens to a document
// writing the same text (write, reopen, compare). The raw reader must never
// crash either, whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.hpp"
#include "paginex/doc/invariants.hpp"
#include "paginex/doc/json_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::as_text(data, size);
  (void)paginex_doc::file::read_json(bytes);
  auto doc = paginex_doc::file::open_json(bytes);
  if (!doc) return 0;
  const auto breaks = paginex_doc::invariant_breaks(*doc);
  FUZZ_CHECK(breaks.empty(), "an opened document breaks a rule: {}", breaks.front());
  const std::string first = paginex_doc::file::write_json(*doc);
  auto again = paginex_doc::file::open_json(first);
  FUZZ_CHECK(again.has_value(), "the written document does not open: {}", again.error());
  const std::string second = paginex_doc::file::write_json(*again);
  FUZZ_CHECK(first == second, "the document changed on save and reopen:\n{}\n---\n{}", first, second);
  return 0;
}
