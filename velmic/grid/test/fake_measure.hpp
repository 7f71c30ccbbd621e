// A text measurer for painting tests: every character (code point) is half
// the text size wide and a row is the text size high; wrapping breaks at the
// width. Tests read placements off the draw operations with it.
#pragma once

#include <cmath>
#include <variant>

#include "velmic/grid/draw_ops.hpp"

namespace Velmic::grid::testing {

class FakeMeasure final : public TextMeasurer {
 public:
  TextSize measure(const TextStyle& style, std::string_view text, std::optional<float> wrap) const override {
    float chars = 0;
    for (const char c : text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    const float w = chars * style.size / 2;
    if (!wrap || w <= *wrap) return {w, style.size, !text.empty()};
    const float rows = std::ceil(w / std::max(*wrap, 1.0f));
    return {*wrap, rows * style.size, true};
  }
};

template <class Op>
std::vector<Op> all_of(const DrawList& ops) {
  std::vector<Op> out;
  for (const DrawOp& op : ops)
    if (const auto* o = std::get_if<Op>(&op)) out.push_back(*o);
  return out;
}

inline const op::Text* text_op(const DrawList& ops, std::string_view text) {
  for (const DrawOp& op : ops)
    if (const auto* t = std::get_if<op::Text>(&op); t && t->text == text) return t;
  return nullptr;
}

}  // namespace Velmic::grid::testing
