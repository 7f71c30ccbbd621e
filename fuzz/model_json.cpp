// The workbook model file: reading never crashes, and a workbook that opens
// writes text that opens again and writes the same text (write, reopen,
// compare). Both the plain reader and the engine's opener are exercised.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/check.hpp"
#include "tabulex/model/workbook_json.hpp"

namespace {

using tabulex_model::workbook::Workbook;

std::string written(const Workbook& wb) {
  std::string out;
  const auto w = write_json(wb, out);
  FUZZ_CHECK(w.has_value(), "a workbook that was read cannot be written");
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::as_text(data, size);
  if (auto wb = tabulex_model::workbook::read_json_bytes(bytes)) {
    const std::string first = written(*wb);
    auto again = tabulex_model::workbook::read_json_bytes(first);
    FUZZ_CHECK(again.has_value(), "the written workbook does not read back: {}", again.error().to_string());
    const std::string second = written(*again);
    FUZZ_CHECK(first == second, "the workbook changed on save and reopen:\n{}\n---\n{}", first, second);
  }
  if (auto wb = tabulex_model::workbook::open_model_json(bytes)) {
    const std::string first = written(*wb);
    auto again = tabulex_model::workbook::open_model_json(first);
    FUZZ_CHECK(again.has_value(), "the written workbook does not open: {}", again.error().to_string());
    const std::string second = written(*again);
    FUZZ_CHECK(first == second, "the opened workbook changed on save and reopen:\n{}\n---\n{}", first, second);
  }
  return 0;
}
