// The sheet area's handlers, private to cmd/sheet/: switching the active sheet.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "tabulex/engine/cmd/command.hpp"

namespace tabulex_engine {
class Session;
}

namespace tabulex_engine::cmd::sheet {

JsonResult activate(Session& session, const nlohmann::json& params);
JsonResult next(Session& session, const nlohmann::json& params);
JsonResult previous(Session& session, const nlohmann::json& params);

}  // namespace tabulex_engine::cmd::sheet
