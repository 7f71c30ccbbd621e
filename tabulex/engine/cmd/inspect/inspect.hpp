// The inspect area's handlers, private to cmd/inspect/: read-only views of
// the active document and of the command table.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "tabulex/engine/cmd/command.hpp"

namespace tabulex_engine::cmd::inspect {

JsonResult document_inspect(Session& session, const nlohmann::json& params);
JsonResult sheet_read(Session& session, const nlohmann::json& params);
JsonResult cell_get(Session& session, const nlohmann::json& params);
JsonResult selection_stats(Session& session, const nlohmann::json& params);
JsonResult history_list(Session& session, const nlohmann::json& params);
JsonResult app_commands(Session& session, const nlohmann::json& params);

}  // namespace tabulex_engine::cmd::inspect
