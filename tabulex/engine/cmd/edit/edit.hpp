// The edit area's handlers, private to cmd/edit/: typed input, bulk values,
// the selection, and undo and redo.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "tabulex/engine/cmd/command.hpp"

namespace tabulex_engine::cmd::edit {

JsonResult cell_set(Session& session, const nlohmann::json& params);
JsonResult range_set_values(Session& session, const nlohmann::json& params);
JsonResult selection_set(Session& session, const nlohmann::json& params);
JsonResult undo(Session& session, const nlohmann::json& params);
JsonResult redo(Session& session, const nlohmann::json& params);

}  // namespace tabulex_engine::cmd::edit
