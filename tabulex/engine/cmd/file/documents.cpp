// File-area commands on the session's list of documents: a new workbook,
// closing the active document, switching windows. The commands that reach
// files are in files.cpp.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/file/file.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/session.hpp"

namespace tabulex_engine::cmd::file {

using nlohmann::json;

Result<NewFile> NewFile::read(const Session&, const json& params) { return NewFile{str_param(params, "sample")}; }

Result<void> NewFile::check(const Session&) const {
  if (sample) return std::unexpected(EngineError::invalid("unknown sample `" + *sample + "`"));
  return {};
}

JsonResult NewFile::act(Session& session) const {
  session.new_workbook();
  json out = json::object();
  out["index"] = session.active;
  out["title"] = (*session.doc())->display_title();
  return out;
}

Result<Close> Close::read(const Session&, const json& params) {
  return Close{bool_param(params, "force").value_or(false)};
}

JsonResult Close::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  if ((*doc_r)->dirty() && !force) {
    session.ui_requests.push_back(UiRequest{"dialog", "saveChanges"});
    return json{{"closed", false}, {"dirty", true}};
  }
  session.close_document(session.active);
  return json{{"closed", true}};
}

Result<WindowActivate> WindowActivate::read(const Session&, const json& params) {
  const json* value = member(params, "index");
  const auto index = value ? non_negative(*value) : std::nullopt;
  if (!index) return std::unexpected(EngineError::invalid("missing `index`"));
  return WindowActivate{std::min<std::uint64_t>(*index, 4'294'967'295ULL)};
}

Result<void> WindowActivate::check(const Session& session) const {
  if (index >= session.docs.size()) return std::unexpected(EngineError::invalid("no such window"));
  return {};
}

JsonResult WindowActivate::act(Session& session) const {
  session.active = static_cast<std::size_t>(index);
  return json(nullptr);
}

}  // namespace tabulex_engine::cmd::file
