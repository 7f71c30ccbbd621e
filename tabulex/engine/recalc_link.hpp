// The document's recalculation engine as the session sees it: rebuild after a
// wholesale change, full and incremental recalculation inside a commit. The
// calculation library stays out of this header, so the session's users do not
// compile against it.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "tabulex/core/addr.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_engine {

using ChangedCell = std::pair<std::size_t, tabulex_core::addr::CellRef>;

class Recalc {
 public:
  Recalc();
  ~Recalc();
  Recalc(Recalc&&) noexcept;
  Recalc& operator=(Recalc&&) noexcept;

  void rebuild(const tabulex_model::workbook::Workbook& wb);
  void recalc_all(tabulex_model::workbook::Workbook& wb);
  void cells_changed(tabulex_model::workbook::Workbook& wb, const std::vector<ChangedCell>& changed);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tabulex_engine
