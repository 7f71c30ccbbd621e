// Switching the active sheet: "sheet.activate", "sheet.next", "sheet.previous".
// A switch is not an edit: no transaction, no undo step, and a clean document
// stays clean (the document state keeps the saved marker in step).
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/sheet/sheet.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::sheet {

using nlohmann::json;

Result<SheetActivate> SheetActivate::read(const Session& session, const json& params) {
  auto index = target_sheet(session, params);
  if (!index) return std::unexpected(index.error());
  return SheetActivate{*index};
}

JsonResult SheetActivate::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  doc.wb_switch_sheet(sheet);
  json out = json::object();
  out["sheet"] = doc.wb->active_sheet;
  out["name"] = doc.wb->sheets[doc.wb->active_sheet]->name;
  return out;
}

namespace {

// Steps to the nearest visible sheet in `direction`; at either end the active
// sheet stays where it is.
JsonResult step(Session& session, int direction) {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  const auto& sheets = doc.wb->sheets;
  std::size_t i = doc.wb->active_sheet;
  while (true) {
    if (direction > 0 ? i + 1 >= sheets.size() : i == 0) return json(nullptr);
    i = direction > 0 ? i + 1 : i - 1;
    if (sheets[i]->visibility == tabulex_model::sheet::Visibility::Visible) break;
  }
  doc.wb_switch_sheet(i);
  return json(nullptr);
}

}  // namespace

JsonResult NextSheet::act(Session& session) const { return step(session, +1); }
JsonResult PreviousSheet::act(Session& session) const { return step(session, -1); }

}  // namespace tabulex_engine::cmd::sheet
