// The fourteen workbook members in their declared order; structure password
// and CSV delimiter are left out when absent, the VBA project is null then.
#include "velmic/doc/workbook_form.hpp"

#include "support/json/json.hpp"
#include "tabulex/core/date_json.hpp"
#include "tabulex/model/b64_json.hpp"
#include "tabulex/model/password_json.hpp"
#include "tabulex/model/records_json.hpp"
#include "tabulex/model/sheet_json.hpp"
#include "tabulex/model/style_json.hpp"

namespace Velmic::doc {
namespace {

using tabulex_model::workbook::Workbook;

constexpr auto workbook_record() {
  using support::json::field;
  using W = Workbook;
  return support::json::record<W>(
      "Workbook", field("sheets", &W::sheets), field("names", &W::names), field("styles", &W::styles),
      field("theme", &W::theme), field("date_system", &W::date_system), field("calc", &W::calc),
      field("active_sheet", &W::active_sheet), field("props", &W::props),
      field("protected_structure", &W::protected_structure),
      field("structure_password", &W::structure_password).omit_if_absent(),
      field("custom_lists", &W::custom_lists), field("cell_styles", &W::cell_styles),
      field("vba_project", &W::vba_project).with<tabulex_model::b64::opt::Field>().defaulted(),
      field("csv_delimiter", &W::csv_delimiter).omit_if_absent());
}

constexpr auto RECORD = workbook_record();

}  // namespace

void WorkbookForm::write(support::json::Writer& w, const Workbook& wb) { RECORD.write(w, wb); }

bool WorkbookForm::read(support::json::Reader& r, Workbook& wb) {
  wb = Workbook::empty();
  return RECORD.read(r, wb);
}

}  // namespace Velmic::doc
