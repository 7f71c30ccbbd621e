// Forwards to the calculation library's engine, translating the changed-cell
// list into its keys.
#include "tabulex/engine/recalc_link.hpp"

#include "tabulex/calc/recalc/calc.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine {

struct Recalc::Impl {
  tabulex_calc::recalc::Calc calc;
};

Recalc::Recalc() : impl_(std::make_unique<Impl>()) {}
Recalc::~Recalc() = default;
Recalc::Recalc(Recalc&&) noexcept = default;
Recalc& Recalc::operator=(Recalc&&) noexcept = default;

void Recalc::rebuild(const tabulex_model::workbook::Workbook& wb) { impl_->calc.rebuild(wb); }

void Recalc::recalc_all(tabulex_model::workbook::Workbook& wb) { impl_->calc.recalc_all(wb); }

void Recalc::cells_changed(tabulex_model::workbook::Workbook& wb, const std::vector<ChangedCell>& changed) {
  std::vector<tabulex_calc::recalc::CellKey> keys;
  keys.reserve(changed.size());
  for (const auto& [sheet, cell] : changed) keys.push_back({sheet, cell});
  impl_->calc.cells_changed(wb, keys);
}

}  // namespace tabulex_engine
