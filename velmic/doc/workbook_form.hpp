// The workbook's own JSON form as the value of the document's "workbook"
// member: a field codec, so the document can switch to the model library's
// declaration without touching its own records once that one exists.
#pragma once

#include "support/json/reader.hpp"
#include "support/json/writer.hpp"
#include "tabulex/model/workbook.hpp"

namespace Velmic::doc {

struct WorkbookForm {
  static void write(support::json::Writer& w, const tabulex_model::workbook::Workbook& wb);
  static bool read(support::json::Reader& r, tabulex_model::workbook::Workbook& wb);
};

}  // namespace Velmic::doc
