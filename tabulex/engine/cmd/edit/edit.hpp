// The edit area, private to cmd/edit/: typed input into one cell, bulk
// values, the selection, and undo and redo by whole snapshots. Each command
// is its parameter struct with the steps read, check and act (see
// cmd/command.hpp); the selection and the history are written only here and
// by the session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/engine/cmd/command.hpp"

namespace tabulex_engine::cmd::edit {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

// "cell.set": text as typed into one cell; with `array`, one array formula
// over the selection's last range when that range holds the cell.
struct CellSet {
  std::size_t sheet = 0;
  CellRef at;
  std::string text;
  bool array = false;

  [[nodiscard]] static Result<CellSet> read(const Session& session, const nlohmann::json& params);
  // Refuses a locked cell of a protected sheet.
  [[nodiscard]] Result<void> check(const Session& session) const;
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "range.setValues": rows of values from the range's top-left cell. Numbers
// and booleans are stored as they are, anything else as typed input.
struct RangeSetValues {
  std::size_t sheet = 0;
  CellRef top_left;
  const nlohmann::json* values = nullptr;  // an array of rows, inside the caller's parameters

  [[nodiscard]] static Result<RangeSetValues> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "selection.set": switches to the sheet that `sheet` or the range's prefix
// names, then selects `range` (else `cell`) with `active` as active cell.
struct SelectionSet {
  std::optional<std::size_t> sheet;             // the sheet to switch to first
  std::optional<std::vector<RangeRef>> ranges;  // none: the sheet's remembered selection
  std::optional<CellRef> active;                // none: the last range's first cell

  [[nodiscard]] static Result<SelectionSet> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.undo": `steps` entries back at once (at least one).
struct Undo {
  std::uint64_t steps = 1;

  [[nodiscard]] static Result<Undo> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.redo": `steps` entries forward at once (at least one).
struct Redo {
  std::uint64_t steps = 1;

  [[nodiscard]] static Result<Redo> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

}  // namespace tabulex_engine::cmd::edit
