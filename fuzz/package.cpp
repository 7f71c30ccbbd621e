// The zip package reader: any bytes open or fail with an error, every entry
// reads within its limits, relationships of every part read, and the total
// handed out never passes the package budget.
#include <cstddef>
#include <cstdint>

#include "fuzz/check.hpp"
#include "tabulex/xlsx/package/package.hpp"
#include "tabulex/xlsx/sniff.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (4u << 20)) return 0;
  using namespace tabulex_xlsx;
  const std::string_view bytes = fuzz::as_text(data, size);
  (void)sniff(bytes);
  auto pkg = package::Package::open(bytes);
  if (!pkg) return 0;
  const auto names = pkg->names();
  std::size_t tried = 0;
  for (const auto& name : names) {
    if (++tried > 64) break;
    const auto part = pkg->read_limited(name, 1u << 24);
    if (part && *part) FUZZ_CHECK((*part)->size() <= (1u << 24), "a part larger than its limit");
    (void)pkg->rels(name);
    (void)package::resolve("xl", name);
  }
  (void)pkg->rels("");
  FUZZ_CHECK(pkg->read_total() <= package::PACKAGE_CAP, "more than the package budget handed out");
  return 0;
}
