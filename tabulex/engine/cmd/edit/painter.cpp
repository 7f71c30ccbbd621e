// "edit.formatPainter": a pick-up call keeps a snapshot of the workbook and
// the selection's last range; a call with `apply` tiles the picked styles
// over the target from its top-left corner. Only style ids travel. Whole
// columns (or rows) that the pattern covers evenly are painted as column (or
// row) styles plus their stored cells, so painting A:B costs the stored
// cells, not two million addresses.
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;
using tabulex_model::sheet::Sheet;
using tabulex_model::style::StyleId;

namespace {

constexpr std::uint64_t PAINT_LIMIT = 2'000'000;

// The picked styles laid over a target, as ids of the edited workbook.
class Pattern {
 public:
  Pattern(const FormatPainter& pick, const RangeRef& target, bool reuse, tabulex_model::workbook::Workbook& wb)
      : pick_(pick), src_(*pick.wb->sheets[pick.sheet]), target_(target), reuse_(reuse), wb_(wb) {}

  std::uint32_t height() const { return pick_.range.end.row - pick_.range.start.row + 1; }
  std::uint32_t width() const { return pick_.range.end.col - pick_.range.start.col + 1; }

  StyleId at(std::uint32_t row, std::uint32_t col) {
    const StyleId id = src_.style_id(pick_.range.start.row + (row - target_.start.row) % height(),
                                     pick_.range.start.col + (col - target_.start.col) % width());
    if (reuse_) return id;
    auto [it, fresh] = copied_.try_emplace(id, 0);
    if (fresh) it->second = wb_.styles.intern(pick_.wb->styles.get(id));
    return it->second;
  }

 private:
  const FormatPainter& pick_;
  const Sheet& src_;
  RangeRef target_;
  bool reuse_;
  tabulex_model::workbook::Workbook& wb_;
  std::unordered_map<StyleId, StyleId> copied_;
};

void set_line_style(tabulex_model::features::LineMap& lines, std::uint32_t line, StyleId style) {
  auto& info = lines[line];
  info.style = style == 0 ? std::nullopt : std::optional<StyleId>(style);
  if (info == tabulex_model::features::LineInfo{}) lines.erase(line);
}

// Whole columns with a one-row pattern (or whole rows with a one-column
// one): the line records take the styles, and every address that would not
// show its line's style gets it as its own: a stored cell, and for columns a
// cell of a styled row, since a row's style comes before its column's.
void paint_lines(Ctx& ctx, std::size_t s, Sheet& sheet, const RangeRef& t, Pattern& pattern, bool columns) {
  auto& own = columns ? sheet.cols : sheet.rows;
  const std::uint32_t first = columns ? t.start.col : t.start.row, last = columns ? t.end.col : t.end.row;
  for (std::uint64_t line = first; line <= last; ++line) {
    const auto l = static_cast<std::uint32_t>(line);
    set_line_style(own, l, columns ? pattern.at(t.start.row, l) : pattern.at(l, t.start.col));
  }
  std::vector<CellRef> cells;
  for (const auto item : sheet.cells.iter_range(t)) cells.push_back(item.at);
  if (columns) {
    for (const auto& [row, info] : sheet.rows) {
      if (!info.style) continue;
      for (std::uint64_t col = first; col <= last; ++col)
        cells.push_back(CellRef{row, static_cast<std::uint32_t>(col)});
    }
  }
  for (const CellRef c : cells) {
    sheet.set_style(c.row, c.col, pattern.at(c.row, c.col));
    ctx.changed_cell(s, c.row, c.col);
  }
}

Result<void> paint(Ctx& ctx, const FormatPainter& pick, RangeRef target, bool reuse) {
  if (pick.sheet >= pick.wb->sheets.size()) return {};
  const std::size_t s = ctx.wb.active_sheet;
  const std::uint32_t h = pick.range.end.row - pick.range.start.row + 1;
  const std::uint32_t w = pick.range.end.col - pick.range.start.col + 1;
  if (target.start == target.end) target = RangeRef(target.start, target.start.offset_clamped(h - 1, w - 1));
  auto sheet_r = ctx.sheet_mut(s);
  if (!sheet_r) return std::unexpected(sheet_r.error());
  Sheet& sheet = **sheet_r;
  Pattern pattern(pick, target, reuse, ctx.wb);

  if (target.is_whole_cols() && h == 1) {
    paint_lines(ctx, s, sheet, target, pattern, true);
  } else if (target.is_whole_rows() && w == 1) {
    paint_lines(ctx, s, sheet, target, pattern, false);
  } else {
    std::uint64_t painted = 0;
    for (const CellRef c : target.iter()) {
      if (painted++ == PAINT_LIMIT) break;
      sheet.set_style(c.row, c.col, pattern.at(c.row, c.col));
      ctx.changed_cell(s, c.row, c.col);
    }
  }
  ctx.sel = selection::Selection{target.start, {target}, target.start};
  return {};
}

}  // namespace

Result<FormatPainterCmd> FormatPainterCmd::read(const Session&, const json& params) {
  FormatPainterCmd out;
  // Only a range text paints; anything else (a sheet-qualified text, a
  // number) picks up.
  if (auto text = str_param(params, "apply")) out.apply = RangeRef::parse(*text);
  if (!out.apply) out.sticky = bool_param(params, "sticky").value_or(false);
  return out;
}

JsonResult FormatPainterCmd::act(Session& session) const {
  if (apply && !session.format_painter) return std::unexpected(EngineError::message("Pick up a format first."));
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  if (!apply) {
    const RangeRef picked = doc.sel.ranges.empty() ? RangeRef::cell(doc.sel.active) : doc.sel.ranges.back();
    session.format_painter = FormatPainter{doc.wb, doc.wb->active_sheet, picked, sticky};
    return json(nullptr);
  }
  const FormatPainter pick = *session.format_painter;
  const bool reuse = pick.wb == doc.wb || pick.wb->styles == doc.wb->styles;
  auto done = edit_transaction(session, [&](Ctx& ctx) { return paint(ctx, pick, *apply, reuse); });
  if (!done) return std::unexpected(done.error());
  if (!pick.sticky) session.format_painter.reset();
  return json(nullptr);
}

}  // namespace tabulex_engine::cmd::edit
