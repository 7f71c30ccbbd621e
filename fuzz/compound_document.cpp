// The compound document's native file: reading never crashes, and a document
// that reads writes text that reads again and writes the same text (write,
// reopen, compare). Block ids are fresh on every read and are not written.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.hpp"
#include "velmic/doc/native_file.hpp"

namespace {

std::string written(const Velmic::doc::FileContent& doc) {
  auto text = Velmic::doc::write_native(doc.pages, doc.active, *doc.workbook);
  FUZZ_CHECK(text.has_value(), "a document that was read cannot be written: {}", text.error());
  return std::move(*text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = Velmic::doc::read_native(fuzz::as_text(data, size));
  if (!doc) return 0;
  FUZZ_CHECK(!doc->pages.empty() && doc->active < doc->pages.size() && doc->workbook,
             "a read document without pages, active page or workbook");
  const std::string first = written(*doc);
  auto again = Velmic::doc::read_native(first);
  FUZZ_CHECK(again.has_value(), "the written document does not read back: {}", again.error());
  const std::string second = written(*again);
  FUZZ_CHECK(first == second, "the document changed on save and reopen:\n{}\n---\n{}", first, second);
  return 0;
}
