// The workbook's JSON form, declared once as a record. In the array form the
// three members that may be absent (positions 9, 12 and 13) may also be cut
// off, so arrays of 12, 13 and 14 elements read; a shorter one fails naming
// the first required position it lacks.
#include "tabulex/model/workbook_json.hpp"

#include "support/base64_json.hpp"
#include "support/json/json.hpp"
#include "tabulex/core/date_json.hpp"
#include "tabulex/model/password_json.hpp"
#include "tabulex/model/records_json.hpp"
#include "tabulex/model/sheet_json.hpp"
#include "tabulex/model/style_json.hpp"

namespace tabulex_model::workbook {
namespace {

constexpr auto workbook_record() {
  using support::json::field;
  using W = Workbook;
  return support::json::record<W>("Workbook", field("sheets", &W::sheets), field("names", &W::names),
                                  field("styles", &W::styles), field("theme", &W::theme),
                                  field("date_system", &W::date_system), field("calc", &W::calc),
                                  field("active_sheet", &W::active_sheet), field("props", &W::props),
                                  field("protected_structure", &W::protected_structure),
                                  field("structure_password", &W::structure_password).defaulted().omit_if_absent(),
                                  field("custom_lists", &W::custom_lists), field("cell_styles", &W::cell_styles),
                                  field("vba_project", &W::vba_project).with<support::base64::opt::Field>().defaulted(),
                                  field("csv_delimiter", &W::csv_delimiter).defaulted().omit_if_absent());
}

constexpr auto RECORD = workbook_record();

}  // namespace

std::expected<void, support::json::Error> write_json(const Workbook& wb, std::string& out) {
  return support::json::write_to(out, wb);
}

std::expected<Workbook, support::json::Error> read_json_bytes(std::string_view bytes) {
  return support::json::from_bytes<Workbook>(bytes);
}

std::expected<Workbook, support::json::Error> read_json_text(std::string_view text) {
  return support::json::from_text<Workbook>(text);
}

std::expected<Workbook, support::json::Error> open_model_json(std::string_view bytes) {
  auto read = read_json_bytes(bytes);
  if (!read) return std::unexpected(std::move(read.error()));
  Workbook wb = std::move(*read);
  wb.styles.rebuild_index();
  // A file whose sheets are all gone has nothing the engine could show.
  if (wb.sheets.empty()) return Workbook();
  // The file's index is not trusted: every command indexes sheets with it.
  if (wb.active_sheet >= wb.sheets.size()) wb.active_sheet = 0;
  return wb;
}

}  // namespace tabulex_model::workbook

namespace support::json {

using tabulex_model::workbook::Workbook;

void Codec<Workbook>::write(Writer& w, const Workbook& v) { tabulex_model::workbook::RECORD.write(w, v); }

bool Codec<Workbook>::read(Reader& r, Workbook& v) {
  // The reader builds the workbook from exactly the members read: start from
  // a record without the new workbook's sheet.
  v = Workbook::empty();
  return tabulex_model::workbook::RECORD.read(r, v);
}

}  // namespace support::json
