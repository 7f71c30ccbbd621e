// "selection.set": the document's selection, after switching to the sheet
// the parameters name. Not an edit: no transaction, no undo step. Every
// parameter is read before anything changes, so a bad one switches nothing.
#include <nlohmann/json.hpp>

#include "tabulex/core/sheet_prefix.hpp"
#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;

Result<SelectionSet> SelectionSet::read(const Session& session, const json& params) {
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  SelectionSet out;
  std::optional<std::string> text = str_param(params, "range");
  if (!text) text = str_param(params, "cell");
  if (member(params, "sheet") || (text && tabulex_core::addr::split_sheet_prefix(*text).sheet)) {
    auto sheet = target_sheet(session, params);
    if (!sheet) return std::unexpected(sheet.error());
    out.sheet = *sheet;
  }
  if (text) {
    auto ranges = target_ranges(session, params);
    if (!ranges) return std::unexpected(ranges.error());
    out.ranges = std::move(*ranges);
  }
  auto active = cell_param_on(session, params, "active", out.sheet.value_or((*doc)->wb->active_sheet));
  if (!active) return std::unexpected(active.error());
  out.active = *active;
  return out;
}

JsonResult SelectionSet::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  if (sheet) doc.wb_switch_sheet(*sheet);
  selection::Selection sel;
  sel.ranges = ranges.value_or(doc.sel.ranges);
  const CellRef corner = sel.ranges.empty() ? doc.sel.active : sel.ranges.back().start;
  sel.anchor = corner;
  sel.active = active.value_or(corner);
  if (doc.wb->active_sheet < doc.wb->sheets.size()) sel.expand_merges(*doc.wb->sheets[doc.wb->active_sheet]);
  doc.sel = std::move(sel);
  json out = json::object();
  out["selection"] = doc.sel.a1();
  out["active"] = doc.sel.active.a1();
  return out;
}

}  // namespace tabulex_engine::cmd::edit
