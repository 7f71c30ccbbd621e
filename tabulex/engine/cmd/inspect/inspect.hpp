// The inspect area, private to cmd/inspect/: read-only views of the active
// document and of the command table. Each command is its parameter struct
// with the steps read, check and act (see cmd/command.hpp); none changes
// anything, so none is journaled or undoable.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/engine/cmd/command.hpp"

namespace tabulex_engine::cmd::inspect {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

// "document.inspect": sheets, selection, names, history and flags.
struct DocumentInspect {
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "sheet.read": the values (or formulas, or display texts) of `range`, by
// default the used range; whole rows and columns stop at the used range.
struct SheetRead {
  std::size_t sheet = 0;
  std::optional<RangeRef> range;  // none: the sheet holds nothing
  bool formulas = false;
  bool formatted = false;

  [[nodiscard]] static Result<SheetRead> read(const Session& session, const nlohmann::json& params);
  // Refuses a range of more than a million cells.
  [[nodiscard]] Result<void> check(const Session& session) const;
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "cell.get": everything about one cell, by default the active one.
struct CellGet {
  std::size_t sheet = 0;
  CellRef at;

  [[nodiscard]] static Result<CellGet> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "selection.stats": count, sum, average, minimum and maximum of the selection.
struct SelectionStats {
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "history.list": the undo and redo labels, most recent first.
struct HistoryList {
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "app.commands": the rows whose id or title holds `search`, in any case.
struct AppCommands {
  std::string search;  // in lower case

  [[nodiscard]] static Result<AppCommands> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

}  // namespace tabulex_engine::cmd::inspect
