// The command areas: each supplies its rows of the command table, in table
// order, and the handlers built so far.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/engine/cmd/command.hpp"

namespace tabulex_engine::cmd {
namespace file {
std::vector<CommandSpec> specs();
}
namespace edit {
std::vector<CommandSpec> specs();
}
namespace format {
std::vector<CommandSpec> specs();
}
namespace sheet {
std::vector<CommandSpec> specs();
}
namespace insert {
std::vector<CommandSpec> specs();
}
namespace data {
std::vector<CommandSpec> specs();
}
namespace formulas {
std::vector<CommandSpec> specs();
}
namespace review {
std::vector<CommandSpec> specs();
}
namespace view {
std::vector<CommandSpec> specs();
}
namespace inspect {
std::vector<CommandSpec> specs();
}
namespace extra {
std::vector<CommandSpec> specs();
}
namespace draw {
std::vector<CommandSpec> specs();
}
namespace spelling {
std::vector<CommandSpec> specs();
}
namespace pivot {
std::vector<CommandSpec> specs();
}
namespace slicer {
std::vector<CommandSpec> specs();
}
namespace whatif {
std::vector<CommandSpec> specs();
}
namespace print {
std::vector<CommandSpec> specs();
}

namespace file {
JsonResult new_file(Session& session, const nlohmann::json& params);
JsonResult close(Session& session, const nlohmann::json& params);
}  // namespace file

namespace edit {
JsonResult cell_set(Session& session, const nlohmann::json& params);
JsonResult range_set_values(Session& session, const nlohmann::json& params);
JsonResult selection_set(Session& session, const nlohmann::json& params);
JsonResult undo(Session& session, const nlohmann::json& params);
JsonResult redo(Session& session, const nlohmann::json& params);
}  // namespace edit

namespace review {
std::optional<std::string> has_comments(const Session& session);
}  // namespace review

namespace inspect {
JsonResult document_inspect(Session& session, const nlohmann::json& params);
JsonResult sheet_read(Session& session, const nlohmann::json& params);
JsonResult cell_get(Session& session, const nlohmann::json& params);
JsonResult selection_stats(Session& session, const nlohmann::json& params);
JsonResult history_list(Session& session, const nlohmann::json& params);
JsonResult app_commands(Session& session, const nlohmann::json& params);
}  // namespace inspect

}  // namespace tabulex_engine::cmd
