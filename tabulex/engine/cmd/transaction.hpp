// The edit transaction: a change step runs on a working copy of the active
// document's workbook (its sheets still shared), then table headers, the
// locked-cell and array checks, recalculation and row heights follow, and
// only then does the copy replace the document's workbook. A step or check
// that fails leaves the document exactly as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/engine/cmd/checks.hpp"
#include "tabulex/engine/error.hpp"
#include "tabulex/engine/recalc_link.hpp"
#include "tabulex/engine/selection.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine {
class Session;
}

namespace tabulex_engine::cmd {

using tabulex_core::addr::CellRef;

class Ctx {
 public:
  Ctx(Workbook wb, selection::Selection& sel) : wb(std::move(wb)), sel(sel) {}

  Workbook wb;
  std::vector<ChangedCell> changed;
  std::vector<std::pair<std::size_t, std::uint32_t>> rows;
  selection::Selection& sel;
  bool full_recalc = false;
  bool structural = false;
  SheetOrigins origins;

  // The working copy's sheet for change, copied now if still shared.
  [[nodiscard]] Result<Sheet*> sheet_mut(std::size_t index);
  void changed_cell(std::size_t sheet, std::uint32_t row, std::uint32_t col) {
    changed.emplace_back(sheet, CellRef{row, col});
  }
  void fit_row(std::size_t sheet, std::uint32_t row) { rows.emplace_back(sheet, row); }
};

using Step = std::function<Result<void>(Ctx&)>;

// Runs `step` in a transaction on the active document.
[[nodiscard]] Result<void> edit_transaction(Session& session, const Step& step);
// The form for inserting and deleting whole sheets: no header update, no
// array check, always a full recalculation.
[[nodiscard]] Result<void> commit(Session& session, const Step& step);

// The transaction with a step that answers a value of its own.
template <class T, class F>
[[nodiscard]] Result<T> edit_with(Session& session, F&& step) {
  std::optional<T> out;
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    auto r = step(ctx);
    if (!r) return std::unexpected(std::move(r.error()));
    out.emplace(std::move(*r));
    return {};
  });
  if (!done) return std::unexpected(std::move(done.error()));
  return std::move(*out);
}

}  // namespace tabulex_engine::cmd
