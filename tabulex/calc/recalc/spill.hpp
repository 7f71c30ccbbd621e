// Placing spilled arrays after a pass, clearing them, and the cells that must
// be computed again because a spill area changed or an anchor may now fit.
#pragma once

#include <vector>

#include "tabulex/calc/recalc/cell_key.hpp"
#include "tabulex/calc/recalc/graph.hpp"

namespace tabulex_model::sheet {
class Sheet;
}
namespace tabulex_model::workbook {
struct Workbook;
}
namespace tabulex_core::value {
class Array;
}

namespace tabulex_calc::recalc {

struct Vacated {
  std::uint64_t sheet = 0;
  RangeRef area;
};

std::optional<RangeRef> clear_spill(tabulex_model::sheet::Sheet& sheet, const CellRef& anchor);

void place_spills(tabulex_model::workbook::Workbook& workbook, const Graph& graph,
                  const std::vector<CellKey>& sorted_seeds,
                  const KeyMap<std::shared_ptr<const tabulex_core::value::Array>>& spills,
                  std::vector<CellKey>& follow_up, std::vector<Vacated>& vacated);

void recheck_vacated(const tabulex_model::workbook::Workbook& workbook, const Graph& graph,
                     const std::vector<Vacated>& vacated, std::vector<CellKey>& follow_up);

void spill_seeds(const tabulex_model::workbook::Workbook& workbook, const Graph& graph,
                 const std::vector<CellKey>& changed, const std::vector<Vacated>& cleared, std::vector<CellKey>& seeds);

}  // namespace tabulex_calc::recalc
