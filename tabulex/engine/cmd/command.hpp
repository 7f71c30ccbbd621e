// One row of the command table and the availability tests the rows share.
// The table is built once per process, read only afterwards; rows whose
// handler belongs to a command area not built yet carry no handler, and the
// session refuses them without touching the workbook.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/engine/error.hpp"

namespace tabulex_engine {
class Session;
}

namespace tabulex_engine::cmd {

// None when the command may run; otherwise the reason it may not.
using Enabled = std::optional<std::string> (*)(const Session&);
using Handler = JsonResult (*)(Session&, const nlohmann::json&);

struct CommandInfo {
  std::string id;
  std::string label;
  std::vector<std::string> menu;
  std::optional<std::string> shortcut;
  std::string params;
  bool enabled = true;
  std::optional<std::string> disabled_reason;

  nlohmann::json to_json() const;
};

struct CommandSpec {
  std::optional<std::string_view> shortcut;
  std::string_view id;
  std::string_view title;
  std::vector<std::string_view> menu;
  std::string_view params;
  Enabled enabled = nullptr;
  Handler handler = nullptr;  // none: the command's area is not built yet
  bool journaled = true;
  bool undoable = true;

  CommandInfo info(const Session& session) const;
};

const std::vector<CommandSpec>& command_specs();
const CommandSpec* find_command(std::string_view id);

std::optional<std::string> always(const Session& session);
std::optional<std::string> has_doc(const Session& session);
std::optional<std::string> can_undo(const Session& session);
std::optional<std::string> can_redo(const Session& session);
std::optional<std::string> has_clipboard(const Session& session);

// The undo label of a title: every trailing "…" removed.
std::string_view undo_label(std::string_view title);

}  // namespace tabulex_engine::cmd
