// The workbook-wide formula rewrite under the edit area's name. The model
// owns the one implementation; this only names it where paste calls it.
#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/model/restructure.hpp"

namespace tabulex_engine::cmd::edit {

void rewrite_all_formulas(tabulex_model::workbook::Workbook& wb, std::string_view sheet_name,
                          const tabulex_formula::adjust::Edit& edit) {
  tabulex_model::restructure::rewrite_formulas(wb, sheet_name, edit);
}

}  // namespace tabulex_engine::cmd::edit
