// The session-free cell texts.
#include "tabulex/engine/files/cell_texts.hpp"

#include "tabulex/model/sheet.hpp"

namespace tabulex_engine::io {

const CellTexts& plain_texts() {
  static const CellTexts texts{[](const Workbook&, const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
                                 return sheet.value(row, col).display();
                               },
                               [](const Workbook&, const Sheet&, std::uint32_t, std::uint32_t) { return false; }};
  return texts;
}

}  // namespace tabulex_engine::io
