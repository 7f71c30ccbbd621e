// Merge commands: merge, merge across rows, merge and centre, unmerge. Every
// merged area a target touches is removed whole; a new area keeps only its
// top-left content. Covered cells are found through the store's range walk,
// so only stored cells are visited, whatever the size of the area.
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::format {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_model::cell::Cell;

namespace {

bool intersects(const RangeRef& a, const RangeRef& b) { return a.intersection(b).has_value(); }

std::uint64_t cell_count(const RangeRef& r) {
  return (std::uint64_t{r.end.row} - r.start.row + 1) * (std::uint64_t{r.end.col} - r.start.col + 1);
}

// Empties the stored cells of `area` but its top-left one, keeping styles.
// Every covered cell is cleared, however large the area: the walk visits
// stored cells only, so a whole-sheet merge costs what the sheet holds, and
// no content is left hidden under the merge.
void clear_covered(Ctx& ctx, std::size_t sheet_index, Sheet& sheet, const RangeRef& area) {
  std::vector<std::pair<CellRef, tabulex_model::style::StyleId>> covered;
  for (const auto item : sheet.cells.iter_range(area)) {
    if (item.at == area.start) continue;
    covered.emplace_back(item.at, item.cell.style);
  }
  for (const auto& [at, style] : covered) {
    sheet.set_cell(at.row, at.col, Cell::of(tabulex_core::value::Value(), style));
    ctx.changed_cell(sheet_index, at.row, at.col);
  }
}

Result<void> merge_edit(Ctx& ctx, std::size_t sheet_index, const std::vector<RangeRef>& ranges, std::string_view mode) {
  std::vector<RangeRef> removed;
  Sheet* sheet = nullptr;
  for (const RangeRef& target : ranges) {
    auto s = ctx.sheet_mut(sheet_index);
    if (!s) return std::unexpected(s.error());
    sheet = *s;
    auto& merges = sheet->merges;
    std::vector<RangeRef> kept;
    for (const RangeRef& m : merges) {
      if (intersects(m, target)) {
        removed.push_back(m);
      } else {
        kept.push_back(m);
      }
    }
    merges = std::move(kept);
    if (mode == "unmerge") continue;
    if (mode == "across") {
      for (std::uint32_t r = target.start.row; r <= target.end.row; ++r) {
        const RangeRef row = RangeRef::as_written({r, target.start.col}, {r, target.end.col});
        if (target.start.col == target.end.col) break;
        merges.push_back(row);
        clear_covered(ctx, sheet_index, *sheet, row);
      }
      continue;
    }
    if (cell_count(target) > 1) {
      merges.push_back(target);
      clear_covered(ctx, sheet_index, *sheet, target);
    }
  }
  if (!sheet) return {};
  // Formulas whose spill area or #SPILL! result the removed merges may have
  // blocked are evaluated again.
  for (const RangeRef& q : removed) {
    for (const auto& [anchor, spilled] : sheet->spills.areas()) {
      if (intersects(spilled.range, q)) ctx.changed_cell(sheet_index, anchor.row, anchor.col);
    }
    const RangeRef upto = RangeRef::as_written({0, 0}, q.end);
    for (const auto item : sheet->cells.iter_range(upto)) {
      if (!item.cell.formula || !item.cell.value.is_error()) continue;
      if (item.cell.value.as_error() == tabulex_core::value::CellError::Spill) {
        ctx.changed_cell(sheet_index, item.at.row, item.at.col);
      }
    }
  }
  return {};
}

}  // namespace

JsonResult merge(Session& session, const nlohmann::json& params, std::string_view mode) {
  auto sheet_index = target_sheet(session, params);
  if (!sheet_index) return std::unexpected(sheet_index.error());
  auto ranges = target_ranges(session, params);
  if (!ranges) return std::unexpected(ranges.error());
  if (mode == "center") {
    auto doc = session.doc();
    if (!doc) return std::unexpected(EngineError::no_workbook());
    const auto& wb = *(*doc)->wb;
    if (*sheet_index < wb.sheets.size()) {
      const auto& merges = wb.sheets[*sheet_index]->merges;
      bool all_merged = true;
      for (const RangeRef& r : *ranges) {
        if (std::find(merges.begin(), merges.end(), r) == merges.end()) all_merged = false;
      }
      if (ranges->empty() || (!merges.empty() && all_merged)) mode = "unmerge";
    }
  }
  auto done =
      edit_transaction(session, [&](Ctx& ctx) -> Result<void> { return merge_edit(ctx, *sheet_index, *ranges, mode); });
  if (!done) return std::unexpected(done.error());
  if (mode != "center") return nullptr;
  return apply_style(session, params, [](Style& s) { s.align.h = tabulex_model::style::HAlign::Center; });
}

}  // namespace tabulex_engine::cmd::format
