// Selection moves: arrows and Ctrl+arrows, Enter and Tab inside a range,
// select all, the current region and whole rows or columns. Each changes only
// the document's selection; none runs a transaction or leaves an undo step.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;
using tabulex_core::addr::MAX_COL;
using tabulex_core::addr::MAX_ROW;
using tabulex_model::sheet::Sheet;

namespace {

// A hidden-line walk may cross at most this many further lines, so a sheet
// of hidden rows ends the move rather than the program.
constexpr int HIDDEN_SKIP_LIMIT = 100'000;

std::int64_t sign(std::int64_t v) { return (v > 0) - (v < 0); }

// The document and its active sheet, which the moves that read cells need.
Result<std::pair<DocState*, const Sheet*>> active_sheet(Session& session) {
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  const auto& wb = *(*doc)->wb;
  if (wb.active_sheet >= wb.sheets.size()) return std::unexpected(EngineError::no_workbook());
  return std::pair{*doc, wb.sheets[wb.active_sheet].get()};
}

RangeRef current_range(const selection::Selection& sel) {
  return sel.ranges.empty() ? RangeRef::cell(sel.active) : sel.ranges.back();
}

json answer(const selection::Selection& sel, bool with_active) {
  json out = json::object();
  out["selection"] = sel.a1();
  if (with_active) out["active"] = sel.active.a1();
  return out;
}

// The corner of the current range across from the anchor.
CellRef moving_corner(const selection::Selection& sel) {
  if (sel.ranges.empty()) return sel.active;
  const RangeRef& r = sel.ranges.back();
  return CellRef{r.start.row == sel.anchor.row ? r.end.row : r.start.row,
                 r.start.col == sel.anchor.col ? r.end.col : r.start.col};
}

CellRef skip_hidden(const Sheet& sheet, CellRef at, std::int64_t dr, std::int64_t dc) {
  for (int steps = 0; steps < HIDDEN_SKIP_LIMIT; ++steps) {
    if (!sheet.is_row_hidden(at.row) && !sheet.is_col_hidden(at.col)) break;
    const CellRef next = at.offset_clamped(dr, dc);
    if (next == at) break;
    at = next;
  }
  return at;
}

void set_range(DocState& doc, RangeRef range) {
  doc.sel.ranges = {range};
  doc.sel.anchor = range.start;
}

}  // namespace

Result<SelectionMove> SelectionMove::read(const Session&, const json& params) {
  return SelectionMove{.dr = i64_param(params, "dr").value_or(0),
                       .dc = i64_param(params, "dc").value_or(0),
                       .extend = bool_param(params, "extend").value_or(false),
                       .jump = bool_param(params, "jump").value_or(false)};
}

JsonResult SelectionMove::act(Session& session) const {
  auto found = active_sheet(session);
  if (!found) return std::unexpected(found.error());
  auto [doc, sheet] = *found;
  selection::Selection& sel = doc->sel;
  const CellRef corner = extend ? moving_corner(sel) : sel.active;
  const std::int64_t sr = sign(dr), sc = sign(dc);

  CellRef target;
  if (jump) {
    target = selection::jump(*sheet, corner.row, corner.col, sr, sc);
  } else {
    target = skip_hidden(*sheet, corner.offset_clamped(dr, dc), sr, sc);
    // Leaving a merged cell down or right starts from its far edge.
    if (!extend) {
      if (const auto merged = sheet->merge_at(sel.active.row, sel.active.col)) {
        if (dr > 0) {
          target = CellRef{merged->end.row, sel.active.col}.offset_clamped(dr, 0);
        } else if (dc > 0) {
          target = CellRef{sel.active.row, merged->end.col}.offset_clamped(0, dc);
        }
      }
    }
  }

  if (extend) {
    const RangeRef stretched(sel.anchor, target);
    if (sel.ranges.empty()) {
      sel.ranges.push_back(stretched);
    } else {
      sel.ranges.back() = stretched;
    }
    sel.expand_merges(*sheet);
  } else {
    const auto merged = sheet->merge_at(target.row, target.col);
    if (merged) target = merged->start;
    sel = selection::Selection::at(target.row, target.col);
    if (merged) sel.ranges = {*merged};
  }
  return answer(sel, true);
}

Result<SelectionNext> SelectionNext::read(const Session&, const json& params) {
  return SelectionNext{.forward = bool_param(params, "forward").value_or(true),
                       .by_row = bool_param(params, "byRow").value_or(false)};
}

JsonResult SelectionNext::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  selection::Selection& sel = (*doc_r)->sel;
  json out = json::object();
  const RangeRef bounds = current_range(sel);
  const bool single = bounds.start == bounds.end;
  if (single && sel.ranges.size() == 1) {
    out["active"] = sel.active.a1();
    return out;
  }
  const std::int64_t top = bounds.start.row, bottom = bounds.end.row, left = bounds.start.col, right = bounds.end.col;
  std::int64_t row = sel.active.row, col = sel.active.col;
  if (single) {
    row = top;
    col = left;
  } else {
    const std::int64_t step = forward ? 1 : -1;
    if (by_row) {
      col += step;
      if (col > right) col = left, ++row;
      if (col < left) col = right, --row;
      if (row > bottom) row = top;
      if (row < top) row = bottom;
    } else {
      row += step;
      if (row > bottom) row = top, ++col;
      if (row < top) row = bottom, --col;
      if (col > right) col = left;
      if (col < left) col = right;
    }
  }
  sel.active = CellRef{static_cast<std::uint32_t>(std::clamp<std::int64_t>(row, 0, MAX_ROW)),
                       static_cast<std::uint32_t>(std::clamp<std::int64_t>(col, 0, MAX_COL))};
  out["active"] = sel.active.a1();
  return out;
}

JsonResult SelectAll::act(Session& session) const {
  auto found = active_sheet(session);
  if (!found) return std::unexpected(found.error());
  auto [doc, sheet] = *found;
  const RangeRef region = selection::current_region(*sheet, doc->sel.active.row, doc->sel.active.col);
  const bool larger = !(region.start == region.end);
  set_range(*doc, larger && !(region == current_range(doc->sel)) ? region : RangeRef::all());
  return answer(doc->sel, false);
}

JsonResult SelectRegion::act(Session& session) const {
  auto found = active_sheet(session);
  if (!found) return std::unexpected(found.error());
  auto [doc, sheet] = *found;
  set_range(*doc, selection::current_region(*sheet, doc->sel.active.row, doc->sel.active.col));
  return answer(doc->sel, false);
}

JsonResult SelectRow::act(Session& session) const {
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  const RangeRef r = current_range((*doc)->sel);
  set_range(**doc, RangeRef::rows(r.start.row, r.end.row));
  return answer((*doc)->sel, false);
}

JsonResult SelectCol::act(Session& session) const {
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  const RangeRef r = current_range((*doc)->sel);
  set_range(**doc, RangeRef::cols(r.start.col, r.end.col));
  return answer((*doc)->sel, false);
}

}  // namespace tabulex_engine::cmd::edit
