// File sniffing: telling a workbook file's kind from its first bytes (zip and
// compound-file directories included) never crashes, never reads past the
// bytes and answers the same for the same bytes; the path helpers take the
// same bytes as a path.
#include <cstddef>
#include <cstdint>

#include "fuzz/check.hpp"
#include "tabulex/engine/files/kind.hpp"
#include "tabulex/engine/io.hpp"
#include "tabulex/xlsx/sniff.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::as_text(data, size);
  const auto kind = tabulex_xlsx::sniff(bytes);
  FUZZ_CHECK(kind == tabulex_xlsx::sniff(bytes), "sniffing the same bytes twice differs");
  if (size > 4096) return 0;
  const auto name = tabulex_engine::io::file_name_part(bytes);
  const auto stem = tabulex_engine::io::file_stem(bytes);
  const auto ext = tabulex_engine::io::extension(bytes);
  if (name) FUZZ_CHECK(bytes.ends_with(*name), "the file name `{}` is not the end of the path", *name);
  if (stem) FUZZ_CHECK(name && name->starts_with(*stem), "the stem `{}` is not the start of the name", *stem);
  if (ext) FUZZ_CHECK(name && name->ends_with(*ext), "the extension `{}` is not the end of the name", *ext);
  (void)tabulex_engine::io::kind_from_path(bytes);
  (void)tabulex_engine::io::valid_utf8(bytes);
  return 0;
}
