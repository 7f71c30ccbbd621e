// File-area handlers of the session itself: a new workbook and closing a
// document. The handlers that reach files are in files.cpp.
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/file/file.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/session.hpp"

namespace tabulex_engine::cmd::file {

using nlohmann::json;

JsonResult new_file(Session& session, const json& params) {
  if (const auto sample = str_param(params, "sample")) {
    return std::unexpected(bad("file.new", "unknown sample `" + *sample + "`"));
  }
  const std::size_t index = session.new_workbook();
  json out = json::object();
  out["index"] = index;
  out["title"] = session.docs[index].display_title();
  return out;
}

JsonResult close(Session& session, const json& params) {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  const bool force = bool_param(params, "force").value_or(false);
  if ((*doc_r)->dirty() && !force) {
    session.ui_requests.push_back(UiRequest{"dialog", "saveChanges"});
    return json{{"closed", false}, {"dirty", true}};
  }
  session.close_document(session.active);
  return json{{"closed", true}};
}

}  // namespace tabulex_engine::cmd::file
