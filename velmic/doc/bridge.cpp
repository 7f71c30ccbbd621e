// The bridge from the application's edits to the spreadsheet engine: every
// edit of a sheet is "sheet.activate", "selection.set" and then the command,
// and the first failing step ends the chain with its message.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "support/text.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/store.hpp"
#include "tabulex/model/sheet.hpp"
#include "velmic/doc/document.hpp"

namespace Velmic::doc {

std::expected<nlohmann::json, Error> Document::run(std::string_view sheet, tabulex_core::addr::CellRef active_cell,
                                                   tabulex_core::addr::RangeRef range, std::string_view cmd,
                                                   const nlohmann::json& params) {
  const auto index = sheet_index(sheet);
  if (!index) return std::unexpected(Error::no_such_sheet(sheet));
  const std::pair<std::string_view, nlohmann::json> steps[] = {
      {"sheet.activate", {{"sheet", *index}}},
      {"selection.set", {{"range", range.a1()}, {"active", active_cell.a1()}}},
  };
  for (const auto& [id, step_params] : steps) {
    if (auto r = session_->execute(id, step_params); !r) return std::unexpected(Error::from_engine(r.error()));
  }
  auto r = session_->execute(cmd, params);
  if (!r) return std::unexpected(Error::from_engine(r.error()));
  return std::move(*r);
}

Status Document::set_input(std::string_view sheet, tabulex_core::addr::CellRef cell, std::string_view input) {
  const std::string_view text = support::text::trim_end(input);
  auto r = run(sheet, cell, tabulex_core::addr::RangeRef::cell(cell), "cell.set",
               {{"cell", cell.a1()}, {"input", std::string(text)}});
  if (!r) return std::unexpected(r.error());
  return {};
}

Status Document::fill(std::string_view sheet, tabulex_core::addr::RangeRef source,
                      tabulex_core::addr::RangeRef target) {
  const auto index = sheet_index(sheet);
  if (!index) return std::unexpected(Error::fixed("Foglio inesistente."));
  // Typed text is copied as it is; numbers and formulas continue a series.
  const auto& cells = wb().sheets[*index]->cells;
  bool typed_text = false;
  for (auto item : cells.iter_range(source)) {
    if (!item.cell.formula && item.cell.value.is_text()) {
      typed_text = true;
      break;
    }
  }
  const std::string mode = typed_text ? "copy" : "series";
  auto r = run(sheet, source.start, source, "edit.autoFill",
               {{"mode", mode}, {"source", source.a1()}, {"target", target.a1()}});
  if (!r) return std::unexpected(r.error());
  return {};
}

void Document::fmt(std::string_view sheet, std::string_view range, std::string_view cmd, const nlohmann::json& params) {
  const auto parsed = tabulex_core::addr::RangeRef::parse(range);
  if (!parsed) return;
  (void)run(sheet, parsed->start, *parsed, cmd, params);
}

void Document::rows(std::string_view sheet, const std::vector<std::vector<std::string>>& rows) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    for (std::size_t i = 0; i < rows[k].size(); ++i) {
      const tabulex_core::addr::CellRef cell{static_cast<std::uint32_t>(k + 1), static_cast<std::uint32_t>(i)};
      (void)set_input(sheet, cell, rows[k][i]);
    }
  }
}

std::vector<std::string> Document::take_messages() {
  std::vector<std::string> out;
  for (auto& request : session_->ui_requests) {
    if (request.kind == "message") out.push_back(std::move(request.detail));
  }
  session_->ui_requests.clear();
  return out;
}

void Document::reset_history() {
  auto& s = state();
  s.undo.clear();
  s.redo.clear();
  s.saved = s.wb;
}

}  // namespace Velmic::doc
