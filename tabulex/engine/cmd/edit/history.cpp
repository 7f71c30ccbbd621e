// "edit.undo" and "edit.redo": whole snapshots back and forth. The stacks
// themselves belong to the session (DocState::step_history); these only read
// how far to go and report the label of the last step.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/session.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;

namespace {

std::uint64_t steps_param(const json& params) {
  const auto n = u32_param(params, "steps");
  return n ? std::max<std::uint64_t>(*n, 1) : 1;
}

JsonResult step(Session& session, bool undoing, std::uint64_t steps) {
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  json out = json::object();
  out[undoing ? "undone" : "redone"] = (*doc)->step_history(undoing, steps);
  return out;
}

}  // namespace

Result<Undo> Undo::read(const Session&, const json& params) { return Undo{steps_param(params)}; }
JsonResult Undo::act(Session& session) const { return step(session, true, steps); }

Result<Redo> Redo::read(const Session&, const json& params) { return Redo{steps_param(params)}; }
JsonResult Redo::act(Session& session) const { return step(session, false, steps); }

}  // namespace tabulex_engine::cmd::edit
