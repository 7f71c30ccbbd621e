// The one shape most view and page-layout bodies share: an edit transaction
// that changes the active sheet of the working copy and answers a value. No
// cells are reported and no recalculation is asked for.
#pragma once

#include <utility>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_engine::cmd::view {

template <class F>
[[nodiscard]] JsonResult on_active_sheet(Session& session, F&& change) {
  return edit_with<nlohmann::json>(session, [&](Ctx& ctx) -> Result<nlohmann::json> {
    auto sheet = ctx.sheet_mut(ctx.wb.active_sheet);
    if (!sheet) return std::unexpected(std::move(sheet.error()));
    return change(**sheet);
  });
}

}  // namespace tabulex_engine::cmd::view
