// The two questions the file writers ask about a cell's text, passed in by
// the caller so that this layer needs nothing of the session: the text the
// cell shows under its number format, and whether its formula is hidden by
// protection. The engine passes its display functions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tabulex_model::sheet {
class Sheet;
}
namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_engine::io {

using tabulex_model::sheet::Sheet;
using tabulex_model::workbook::Workbook;

struct CellTexts {
  std::function<std::string(const Workbook&, const Sheet&, std::uint32_t row, std::uint32_t col)> value_text;
  std::function<bool(const Workbook&, const Sheet&, std::uint32_t row, std::uint32_t col)> formula_hidden;
};

// Values in their general form, no formula hidden: for callers without a
// session (tests, tools).
const CellTexts& plain_texts();

}  // namespace tabulex_engine::io
