// The file area's handlers, private to cmd/file/: new and close, open and
// save in every kind, encode, export, properties, options, switching windows.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "tabulex/engine/error.hpp"

namespace tabulex_engine {
class Session;
}

namespace tabulex_engine::cmd::file {

JsonResult new_file(Session& session, const nlohmann::json& params);
JsonResult close(Session& session, const nlohmann::json& params);
JsonResult open_file(Session& session, const nlohmann::json& params);
JsonResult save_file(Session& session, const nlohmann::json& params);
JsonResult save_file_as(Session& session, const nlohmann::json& params);
JsonResult save_bytes(Session& session, const nlohmann::json& params);
JsonResult export_csv(Session& session, const nlohmann::json& params);
JsonResult export_html(Session& session, const nlohmann::json& params);
JsonResult properties(Session& session, const nlohmann::json& params);
JsonResult options(Session& session, const nlohmann::json& params);
JsonResult activate(Session& session, const nlohmann::json& params);

}  // namespace tabulex_engine::cmd::file
