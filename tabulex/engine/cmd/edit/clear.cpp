// The five clear commands. Each range is first cut down to the sheet's used
// range, so a whole-column clear walks only the stored cells; the cells taken
// out are written back by mode, and only the cells that really changed are
// reported for recalculation. Check boxes clear in two stages: Delete over
// boxes unchecks them all when one is checked, and removes them otherwise.
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::sheet::Sheet;
using tabulex_model::workbook::Workbook;

namespace {

constexpr std::string_view CHECKBOX = "checkbox";

std::optional<RangeRef> cleared_area(const Sheet& sheet, const RangeRef& range) {
  const auto used = sheet.used_range();
  if (!used) return std::nullopt;
  return range.intersection(*used);
}

bool is_checkbox(const Workbook& wb, tabulex_model::style::StyleId style) {
  return wb.styles.get(style).num_fmt.code() == CHECKBOX;
}

bool any_checked_box(const Workbook& wb, std::size_t sheet_index, const std::vector<RangeRef>& ranges) {
  if (sheet_index >= wb.sheets.size()) return false;
  const Sheet& sheet = *wb.sheets[sheet_index];
  for (const RangeRef& range : ranges) {
    const auto area = cleared_area(sheet, range);
    if (!area) continue;
    for (const auto item : sheet.cells.iter_range(*area)) {
      const Value& v = item.cell.value;
      if (v.is_bool() && v.as_bool() && is_checkbox(wb, sheet.style_id(item.at.row, item.at.col))) return true;
    }
  }
  return false;
}

// The cell "contents" leaves behind: no value or formula, a check box
// unchecked or turned back into a General cell.
Cell emptied(Workbook& wb, const Cell& cell, bool checked_box) {
  if (is_checkbox(wb, cell.style)) {
    if (checked_box) return Cell::of(Value::boolean(false), cell.style);
    return Cell::of(Value(), wb.styles.derive(cell.style, [](tabulex_model::style::Style& s) {
      s.num_fmt = tabulex_model::style::NumFmt("General");
    }));
  }
  return Cell::of(Value(), cell.style);
}

template <class Map>
bool erase_inside(Map& map, const RangeRef& area, std::vector<CellRef>& removed) {
  const std::size_t before = removed.size();
  for (auto it = map.begin(); it != map.end();) {
    if (area.contains(it->first)) {
      removed.push_back(it->first);
      it = map.erase(it);
    } else {
      ++it;
    }
  }
  return removed.size() != before;
}

Result<void> clear_range(Ctx& ctx, const Clear& c, const RangeRef& range) {
  if (c.sheet >= ctx.wb.sheets.size()) return {};
  const auto area = cleared_area(*ctx.wb.sheets[c.sheet], range);
  if (!area) return {};
  auto sheet_r = ctx.sheet_mut(c.sheet);
  if (!sheet_r) return std::unexpected(sheet_r.error());
  Sheet& sheet = **sheet_r;

  std::vector<CellRef> changed;
  switch (c.mode) {
    case ClearMode::All:
      for (auto& [at, cell] : sheet.take_cells(*area)) changed.push_back(at);
      break;
    case ClearMode::Formats:
      for (auto& [at, cell] : sheet.cells.take_range(*area)) {
        if (cell.style != 0) changed.push_back(at);
        cell.style = 0;
        sheet.cells.set(at.row, at.col, std::move(cell));
      }
      break;
    case ClearMode::Contents: {
      // Pictures go with the contents; the taken cells are written back emptied.
      const auto pictures = sheet.cell_pictures.size();
      auto taken = sheet.take_cells(*area);
      const bool had_pictures = pictures != sheet.cell_pictures.size();
      for (auto& [at, cell] : taken) {
        Cell next = emptied(ctx.wb, cell, c.checked_box);
        if (had_pictures || !(next == cell)) changed.push_back(at);
        sheet.cells.set(at.row, at.col, std::move(next));
      }
      break;
    }
    case ClearMode::Comments:
    case ClearMode::Hyperlinks: break;
  }
  if (c.mode == ClearMode::All || c.mode == ClearMode::Comments) erase_inside(sheet.comments, *area, changed);
  if (c.mode == ClearMode::All || c.mode == ClearMode::Hyperlinks) erase_inside(sheet.hyperlinks, *area, changed);
  if (c.mode == ClearMode::All || c.mode == ClearMode::Formats) {
    std::erase_if(sheet.merges, [&](const RangeRef& m) { return area->contains(m.start) && area->contains(m.end); });
  }
  for (const CellRef at : changed) ctx.changed_cell(c.sheet, at.row, at.col);
  return {};
}

}  // namespace

Result<Clear> Clear::read_mode(const Session& session, const json& params, ClearMode mode) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  auto ranges = target_ranges(session, params);
  if (!ranges) return std::unexpected(ranges.error());
  Clear out{.mode = mode, .sheet = *sheet, .ranges = std::move(*ranges)};
  if (mode == ClearMode::Contents) {
    auto doc = session.doc();
    if (!doc) return std::unexpected(doc.error());
    out.checked_box = any_checked_box(*(*doc)->wb, out.sheet, out.ranges);
  }
  return out;
}

JsonResult Clear::act(Session& session) const {
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    for (const RangeRef& range : ranges) {
      if (auto ok = clear_range(ctx, *this, range); !ok) return ok;
    }
    return {};
  });
  if (!done) return std::unexpected(done.error());
  return json(nullptr);
}

}  // namespace tabulex_engine::cmd::edit
