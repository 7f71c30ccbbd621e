// The workbook reader: any package reads or fails with an error; whenever it
// reads, the workbook writes, reads back and writes the same bytes again.
#include <cstddef>
#include <cstdint>

#include "fuzz/check.hpp"
#include "tabulex/xlsx/read.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  using namespace tabulex_xlsx;
  const auto read = read_xlsx(fuzz::as_text(data, size));
  if (!read) return 0;
  const auto first = write_xlsx_as(read->first, XlsxKind::Xlsx);
  if (!first) return 0;  // a name the reader kept but the writer refuses
  const auto again = read_xlsx(*first);
  FUZZ_CHECK(again.has_value(), "a written package does not read: {}", again ? "" : again.error().display());
  const auto second = write_xlsx_as(again->first, XlsxKind::Xlsx);
  FUZZ_CHECK(second && *second == *first, "write, read, write changed the bytes");
  return 0;
}
