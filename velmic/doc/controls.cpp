// Cell controls of the sheet views of the active page. A control covers a
// range; a new one replaces every control it overlaps, and a look-up takes
// the newest control first.
#include "support/text.hpp"
#include "velmic/doc/document.hpp"

namespace Velmic::doc {

namespace {
bool overlaps(const tabulex_core::addr::RangeRef& a, const tabulex_core::addr::RangeRef& b) {
  return a.intersection(b).has_value();
}
}  // namespace

void Document::set_control(std::string_view sheet, tabulex_core::addr::RangeRef range, ControlKind kind) {
  SheetView* view = view_of(sheet);
  if (!view) return;
  std::erase_if(view->controls, [&](const CellControl& c) { return overlaps(c.range, range); });
  view->controls.push_back(CellControl{range, std::move(kind)});
}

std::size_t Document::remove_controls(std::string_view sheet, tabulex_core::addr::RangeRef range) {
  SheetView* view = view_of(sheet);
  if (!view) return 0;
  return std::erase_if(view->controls, [&](const CellControl& c) { return overlaps(c.range, range); });
}

std::optional<CellControl> Document::control_at(std::string_view sheet, std::uint32_t row, std::uint32_t col) const {
  const SheetView* view = nullptr;
  for (const Block& b : blocks) {
    const auto* book = std::get_if<Book>(&b);
    if (!book || view) continue;
    for (const SheetView& v : book->sheets) {
      if (support::text::iequals_ascii(v.name, sheet)) {
        view = &v;
        break;
      }
    }
  }
  if (!view) return std::nullopt;
  for (auto it = view->controls.rbegin(); it != view->controls.rend(); ++it) {
    if (it->range.contains({row, col})) return *it;
  }
  return std::nullopt;
}

}  // namespace Velmic::doc
