// Frozen panes, the sheet's display and print switches, zoom and the formula
// bar. Zoom is the one change written outside a transaction: it is a viewing
// preference saved with the sheet, so it neither joins undo nor makes a clean
// document dirty.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/view/active_sheet.hpp"
#include "tabulex/engine/cmd/view/view.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::view {

using nlohmann::json;

namespace {

Result<DocState*> doc_with_sheet(Session& session) {
  auto doc = session.doc();
  if (!doc || (*doc)->wb->active_sheet >= (*doc)->wb->sheets.size()) {
    return std::unexpected(EngineError::no_workbook());
  }
  return *doc;
}

json freeze_json(const Freeze& f) { return f ? json::array({f->first, f->second}) : json(nullptr); }

bool* flag_field(tabulex_model::sheet::Sheet& sheet, std::string_view flag) {
  if (flag == "gridlines") return &sheet.show_gridlines;
  if (flag == "headings") return &sheet.show_headings;
  if (flag == "zeros") return &sheet.show_zeros;
  if (flag == "rtl") return &sheet.right_to_left;
  if (flag == "printGridlines") return &sheet.print.gridlines;
  if (flag == "printHeadings") return &sheet.print.headings;
  return nullptr;
}

}  // namespace

JsonResult freeze_panes(Session& session, const json& params) {
  auto doc = doc_with_sheet(session);
  if (!doc) return std::unexpected(doc.error());
  const auto& wb = *(*doc)->wb;
  // Without a cell the command toggles: frozen panes are switched off.
  if (wb.sheets[wb.active_sheet]->freeze && !member(params, "cell")) return set_freeze(session, std::nullopt);
  auto cell = cell_param_on(session, params, "cell", wb.active_sheet);
  if (!cell) return std::unexpected(cell.error());
  const CellRef at = cell->value_or((*doc)->sel.active);
  if (at.row == 0 && at.col == 0) return set_freeze(session, std::nullopt);
  return set_freeze(session, std::pair{at.row, at.col});
}

JsonResult set_freeze(Session& session, Freeze freeze) {
  return on_active_sheet(session, [&](tabulex_model::sheet::Sheet& sheet) -> Result<json> {
    sheet.freeze = freeze;
    return json{{"freeze", freeze_json(sheet.freeze)}};
  });
}

JsonResult sheet_flag(Session& session, const json& params, std::string_view flag) {
  const auto on = bool_param(params, "on");
  return on_active_sheet(session, [&](tabulex_model::sheet::Sheet& sheet) -> Result<json> {
    bool* field = flag_field(sheet, flag);
    if (!field) return std::unexpected(EngineError::message("no such sheet option"));
    *field = on.value_or(!*field);
    return json{{"on", *field}};
  });
}

JsonResult zoom(Session& session, const json& params) {
  const auto* percent = member(params, "percent");
  if (!percent || !percent->is_number()) return std::unexpected(EngineError::invalid("missing `percent`"));
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  const auto stored = static_cast<std::uint16_t>(std::trunc(std::clamp(percent->get<double>(), 10.0, 400.0)));
  const std::size_t active = doc.wb->active_sheet;
  if (active < doc.wb->sheets.size() && doc.wb->sheets[active]->zoom != stored) {
    auto copy = std::make_shared<tabulex_model::workbook::Workbook>(*doc.wb);
    copy->sheet_mut(active)->zoom = stored;
    // The saved marker follows, so a zoom alone leaves a clean document clean.
    const bool clean = doc.wb == doc.saved;
    doc.wb = std::move(copy);
    if (clean) doc.saved = doc.wb;
    session.view_only_change = true;
  }
  return json{{"zoom", stored}};
}

JsonResult zoom_selection(Session& session, const json& params) {
  auto doc = doc_with_sheet(session);
  if (!doc) return std::unexpected(doc.error());
  const auto& wb = *(*doc)->wb;
  const auto& sheet = *wb.sheets[wb.active_sheet];
  const auto& ranges = (*doc)->sel.ranges;
  const RangeRef r = ranges.empty() ? RangeRef::cell((*doc)->sel.active) : ranges.back();
  const double width = sheet.col_left(r.end.col + 1) - sheet.col_left(r.start.col);
  const double height = sheet.row_top(r.end.row + 1) - sheet.row_top(r.start.row);
  const auto view_w = f64_param(params, "viewWidth").value_or(1200.0);
  const auto view_h = f64_param(params, "viewHeight").value_or(700.0);
  const double p = std::min(view_w / std::max(width, 1.0), view_h / std::max(height, 1.0)) * 100.0;
  return zoom(session, json{{"percent", std::floor(std::clamp(p, 10.0, 400.0))}});
}

JsonResult formula_bar(Session& session, const json& params) {
  session.formula_bar = bool_param(params, "on").value_or(!session.formula_bar);
  return json{{"on", session.formula_bar}};
}

}  // namespace tabulex_engine::cmd::view
