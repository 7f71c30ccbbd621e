// One row of the command table, the availability tests rows share, and the
// shape every handler is written in. The table is built once per process and
// read only afterwards; a row without a handler belongs to an area not built
// yet, and the session refuses it without touching the workbook.
//
// Adding a command, in its area's folder cmd/<area>/:
//  1. Row (rows.cpp), fields named in declaration order; the defaults are the
//     usual case, so a row names only what differs:
//       {.id = "home.bold", .title = "Bold", .menu = {"Home", "Font"}, .shortcut = "Cmd+B",
//        .handler = run<Bold>, .check = check<Bold>},   (run, check: cmd/steps.hpp)
//       {.id = "edit.undo", ..., .enabled = can_undo, .handler = run<Undo>, .undoable = false},
//  2. Parameters (the area's private header): a small struct named after the
//     command holding its parameters as the engine's types, with
//       static Result<Bold> read(const Session&, const nlohmann::json&);
//     read only parses and resolves targets. Bad parameters are
//     EngineError::invalid("missing `path`"); the session puts the row's id
//     in. A command without parameters leaves read out.
//  3. Check (optional): Result<void> check(const Session&) const refuses
//     what would fail, changing nothing. It runs before act; name it in the row as
//     `.check = check<Bold>` when the ribbon should grey the command out on
//     it (Session::check runs availability, read and check alone).
//  4. Act: JsonResult act(Session&) const. A change of the workbook happens
//     inside edit_transaction (cmd/transaction.hpp) and reaches the document
//     only through the transaction's Ctx; anything else through
//     session.doc(). A field one area owns is written only in its folder.
// Every step is declared [[nodiscard]]. The model to copy: CellSet in
// cmd/edit/edit.hpp with cmd/edit/cells.cpp.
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
// The check step alone: what running the command now would refuse.
using Check = Result<void> (*)(const Session&, const nlohmann::json&);

std::optional<std::string> always(const Session& session);
std::optional<std::string> has_doc(const Session& session);
std::optional<std::string> can_undo(const Session& session);
std::optional<std::string> can_redo(const Session& session);
std::optional<std::string> has_clipboard(const Session& session);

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

// Every field has a default so that a row written with designated fields
// names only its exceptions.
struct CommandSpec {
  std::string_view id = {};
  std::string_view title = {};
  std::vector<std::string_view> menu = {};  // ribbon tab, group, ...; none: not on the ribbon
  std::optional<std::string_view> shortcut = std::nullopt;
  std::string_view params = "{}";  // the parameters' outline shown by "app.commands"
  Enabled enabled = has_doc;
  Handler handler = nullptr;  // none: the command's area is not built yet
  Check check = nullptr;      // none: nothing to ask before running beyond `enabled`
  bool journaled = true;
  bool undoable = true;

  CommandInfo info(const Session& session) const;
};

const std::vector<CommandSpec>& command_specs();
const CommandSpec* find_command(std::string_view id);

// The undo label of a title: every trailing "…" removed.
std::string_view undo_label(std::string_view title);

}  // namespace tabulex_engine::cmd
