// Stand-in until the calculation library joins the build: keeps no graph and
// computes nothing, so formula cells keep the values they were stored with.
#include "tabulex/engine/recalc_link.hpp"

#include "tabulex/model/workbook.hpp"

namespace tabulex_engine {

struct Recalc::Impl {};

Recalc::Recalc() : impl_(std::make_unique<Impl>()) {}
Recalc::~Recalc() = default;
Recalc::Recalc(Recalc&&) noexcept = default;
Recalc& Recalc::operator=(Recalc&&) noexcept = default;

void Recalc::rebuild(const tabulex_model::workbook::Workbook&) {}
void Recalc::recalc_all(tabulex_model::workbook::Workbook&) {}
void Recalc::cells_changed(tabulex_model::workbook::Workbook&, const std::vector<ChangedCell>&) {}

}  // namespace tabulex_engine
