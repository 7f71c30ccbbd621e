// The workbook record's construction, copy-on-write sheet access, look-ups by
// name and object ids. Look-ups are linear scans comparing names ignoring
// ASCII case only, so 'SHEET1' finds 'Sheet1' but 'Ä' never finds 'ä'.
#include "tabulex/model/workbook.hpp"

#include <algorithm>
#include <limits>

#include "support/text.hpp"
#include "tabulex/model/preserved.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_model::workbook {

using support::text::iequals_ascii;

namespace {

template <class F>
void for_each_object_id(const std::vector<std::shared_ptr<const sheet::Sheet>>& sheets, F&& f) {
  for (const auto& sheet : sheets) {
    for (const auto& chart : sheet->charts) f(chart.id);
    for (const auto& image : sheet->images) f(image.id);
    for (const auto& shape : sheet->shapes) f(shape.id);
    for (const auto& table : sheet->tables) f(table.id);
    for (const auto& slicer : sheet->slicers) f(slicer.id);
  }
}

}  // namespace

Workbook::Workbook(NoSheets) {}

Workbook::Workbook() { sheets.push_back(std::make_shared<const sheet::Sheet>("Sheet1")); }

Workbook::~Workbook() = default;

Workbook Workbook::empty() { return Workbook(NoSheets{}); }

std::optional<std::size_t> Workbook::sheet_index(std::string_view name) const {
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (iequals_ascii(sheets[i]->name, name)) return i;
  }
  return std::nullopt;
}

sheet::Sheet* Workbook::sheet_mut(std::size_t index) {
  if (index >= sheets.size()) return nullptr;
  std::shared_ptr<const sheet::Sheet>& held = sheets[index];
  // Another workbook (a copy or an undo snapshot) still sees this sheet: give
  // this one its own copy, which shares the cell bands until they change.
  if (held.use_count() != 1) held = std::make_shared<const sheet::Sheet>(*held);
  // Every sheet is created non-const by make_shared, and this workbook is now
  // its only holder, so changing it in place is sound.
  return const_cast<sheet::Sheet*>(held.get());
}

const DefinedName* Workbook::name(std::string_view name, std::size_t sheet) const {
  for (const DefinedName& defined : names) {
    if (defined.scope == sheet && iequals_ascii(defined.name, name)) return &defined;
  }
  for (const DefinedName& defined : names) {
    if (!defined.scope && iequals_ascii(defined.name, name)) return &defined;
  }
  return nullptr;
}

std::optional<std::pair<std::size_t, std::size_t>> Workbook::table(std::string_view name) const {
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    const auto& tables = sheets[s]->tables;
    for (std::size_t t = 0; t < tables.size(); ++t) {
      if (iequals_ascii(tables[t].name, name)) return std::pair{s, t};
    }
  }
  return std::nullopt;
}

std::uint32_t Workbook::next_object_id() const {
  std::uint32_t largest = 0;
  for_each_object_id(sheets, [&](std::uint32_t id) { largest = std::max(largest, id); });
  if (largest < std::numeric_limits<std::uint32_t>::max()) return largest + 1;
  // Adding one would wrap to 0 and repeat ids; hand out the smallest free one
  // instead (a gap always exists: no workbook holds four billion objects).
  std::vector<std::uint32_t> ids;
  for_each_object_id(sheets, [&](std::uint32_t id) { ids.push_back(id); });
  std::sort(ids.begin(), ids.end());
  std::uint32_t candidate = 1;
  for (const std::uint32_t id : ids) {
    if (id > candidate) break;
    if (id == candidate) ++candidate;
  }
  return candidate;
}

bool operator==(const Workbook& a, const Workbook& b) {
  const auto same_sheets = std::equal(a.sheets.begin(), a.sheets.end(), b.sheets.begin(), b.sheets.end(),
                                      [](const auto& x, const auto& y) { return x == y || *x == *y; });
  const auto same_preserved =
      a.preserved == b.preserved || (a.preserved && b.preserved && *a.preserved == *b.preserved);
  return same_sheets && same_preserved && a.names == b.names && a.styles == b.styles && a.theme == b.theme &&
         a.date_system == b.date_system && a.calc == b.calc && a.active_sheet == b.active_sheet && a.props == b.props &&
         a.protected_structure == b.protected_structure && a.structure_password == b.structure_password &&
         a.custom_lists == b.custom_lists && a.cell_styles == b.cell_styles && a.vba_project == b.vba_project &&
         a.csv_delimiter == b.csv_delimiter && a.source_dir == b.source_dir;
}

}  // namespace tabulex_model::workbook
