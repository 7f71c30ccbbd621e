// The sheet area, private to cmd/sheet/: switching the active sheet. Each
// command is its parameter struct with the steps read, check and act (see
// cmd/command.hpp).
#pragma once

#include <cstddef>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/engine/cmd/command.hpp"

namespace tabulex_engine::cmd::sheet {

// "sheet.activate": the sheet `sheet` names (a name or an index), else the
// one the range's prefix names.
struct SheetActivate {
  std::size_t sheet = 0;

  [[nodiscard]] static Result<SheetActivate> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "sheet.next": the nearest visible sheet to the right; the last stays.
struct NextSheet {
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "sheet.previous": the nearest visible sheet to the left; the first stays.
struct PreviousSheet {
  [[nodiscard]] JsonResult act(Session& session) const;
};

}  // namespace tabulex_engine::cmd::sheet
