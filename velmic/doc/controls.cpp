// Cell controls of the sheet views of the active page. A control covers a
// range; a new one replaces every control it overlaps, and a look-up takes
// the newest control first.
#include <algorithm>

#include "velmic/doc/document.hpp"

namespace Velmic::doc {

namespace {
bool overlaps(const tabulex_core::addr::RangeRef& a, const tabulex_core::addr::RangeRef& b) {
  return a.intersection(b).has_value();
}
}  // namespace

void Document::set_control(std::string_view sheet, tabulex_core::addr::RangeRef range, ControlKind kind) {
  const auto at = view_at(sheet);
  if (!at) return;
  blocks.edit_as<Book>(at->block, [&](Book& book) {
    auto& controls = book.sheets[at->view].controls;
    std::erase_if(controls, [&](const CellControl& c) { return overlaps(c.range, range); });
    controls.push_back(CellControl{range, std::move(kind)});
  });
}

std::size_t Document::remove_controls(std::string_view sheet, tabulex_core::addr::RangeRef range) {
  const auto at = view_at(sheet);
  if (!at) return 0;
  const auto& controls = view(*at).controls;
  const auto hit = [&](const CellControl& c) { return overlaps(c.range, range); };
  // A look that finds nothing leaves the block shared.
  if (std::none_of(controls.begin(), controls.end(), hit)) return 0;
  std::size_t removed = 0;
  blocks.edit_as<Book>(at->block, [&](Book& book) { removed = std::erase_if(book.sheets[at->view].controls, hit); });
  return removed;
}

std::optional<CellControl> Document::control_at(std::string_view sheet, std::uint32_t row, std::uint32_t col) const {
  const auto at = view_at(sheet);
  if (!at) return std::nullopt;
  const auto& controls = view(*at).controls;
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    if (it->range.contains({row, col})) return *it;
  }
  return std::nullopt;
}

}  // namespace Velmic::doc
