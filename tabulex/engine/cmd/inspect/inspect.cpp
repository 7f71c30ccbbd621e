// The inspection commands: read-only views of the active document as JSON.
#include "tabulex/engine/cmd/inspect/value_json.hpp"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/core/array.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/engine/cmd/inspect/inspect.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/display.hpp"
#include "tabulex/engine/session.hpp"
#include "support/json/generic.hpp"
#include "tabulex/model/features_comment_json.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/style_json.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::inspect {

using nlohmann::json;
using tabulex_core::value::Value;
using tabulex_model::sheet::Sheet;
using tabulex_model::workbook::Workbook;

namespace {

constexpr std::uint64_t READ_LIMIT = 1'000'000;

// A record as its JSON value (keys sorted by name); these records hold no
// number the writer could refuse.
template <class T>
json record_json(const T& record) {
  return support::json::to_generic(record).value_or(json(nullptr));
}

json labels(const std::vector<HistoryEntry>& stack, std::size_t limit) {
  json out = json::array();
  for (auto it = stack.rbegin(); it != stack.rend() && out.size() < limit; ++it) out.push_back(it->label);
  return out;
}

json sheet_json(const Workbook& wb, const Sheet& s) {
  json o = json::object();
  o["name"] = s.name;
  o["visibility"] = std::string(tabulex_model::sheet::visibility_name(s.visibility));
  const auto used = s.used_range();
  o["usedRange"] = used ? json(used->a1()) : json(nullptr);
  o["cells"] = s.cells.len();
  o["freeze"] = s.freeze ? json::array({s.freeze->first, s.freeze->second}) : json(nullptr);
  json merges = json::array();
  for (const auto& m : s.merges) merges.push_back(m.a1());
  o["merges"] = merges;
  json tables = json::array();
  for (const auto& t : s.tables) {
    json tj = json::object();
    tj["name"] = t.name;
    tj["range"] = t.range.a1();
    tj["style"] = t.style;
    tj["totals"] = t.totals_row;
    json names = json::array();
    for (const auto& c : t.columns) names.push_back(c.name);
    tj["columns"] = names;
    tables.push_back(tj);
  }
  o["tables"] = tables;
  json charts = json::array();
  for (const auto& c : s.charts) {
    json cj = json::object();
    cj["id"] = c.id;
    cj["kind"] = std::string(tabulex_model::features::chart_kind_name(c.kind));
    cj["title"] = c.title ? json(*c.title) : json(nullptr);
    cj["at"] = c.anchor.cell.a1();
    cj["series"] = c.series.size();
    json trendlines = json::array();
    for (const auto& series : c.series) {
      for (const auto& t : series.trendlines) trendlines.push_back(t.kind.text());
    }
    cj["trendlines"] = std::move(trendlines);
    charts.push_back(cj);
  }
  o["charts"] = charts;
  o["images"] = s.images.size();
  o["shapes"] = s.shapes.size();
  o["conditionalFormats"] = s.cond_formats.size();
  o["validations"] = s.validations.size();
  o["comments"] = s.comments.size();
  o["autofilter"] = s.autofilter ? json(s.autofilter->range.a1()) : json(nullptr);
  o["protected"] = s.protection.has_value();
  std::optional<std::string> tab;
  if (s.tab_color) tab = s.tab_color->hex(wb.theme);
  o["tabColor"] = tab ? json(*tab) : json(nullptr);
  o["zoom"] = s.zoom;
  return o;
}

std::string_view type_name(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Empty: return "empty";
    case Value::Kind::Number: return "number";
    case Value::Kind::Text: return "text";
    case Value::Kind::Bool: return "boolean";
    case Value::Kind::Error: return "error";
    case Value::Kind::Array: return "array";
  }
  return "empty";
}

const Sheet* sheet_at(const Workbook& wb, std::size_t index) {
  return index < wb.sheets.size() ? wb.sheets[index].get() : nullptr;
}

}  // namespace

json value_json(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Empty: return nullptr;
    case Value::Kind::Number: {
      const double x = value.as_number();
      return std::isfinite(x) ? json(x) : json(nullptr);
    }
    case Value::Kind::Text: return std::string(value.as_text());
    case Value::Kind::Bool: return value.as_bool();
    case Value::Kind::Error: return json{{"error", value.display()}};
    case Value::Kind::Array: {
      const auto& a = value.as_array();
      json rows = json::array();
      for (std::size_t r = 0; r < a.rows(); ++r) {
        json row = json::array();
        for (std::size_t c = 0; c < a.cols(); ++c) row.push_back(value_json(a.at(r, c)));
        rows.push_back(std::move(row));
      }
      return rows;
    }
  }
  return nullptr;
}

JsonResult DocumentInspect::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  const DocState& doc = **doc_r;
  const Workbook& wb = *doc.wb;
  json o = json::object();
  o["title"] = doc.display_title();
  o["path"] = doc.path ? json(doc.path->string()) : json(nullptr);
  o["dirty"] = doc.dirty();
  o["activeSheet"] = wb.active_sheet;
  json sheets = json::array();
  for (const auto& s : wb.sheets) sheets.push_back(sheet_json(wb, *s));
  o["sheets"] = sheets;
  o["selection"] = doc.sel.a1();
  o["activeCell"] = doc.sel.active.a1();
  json names = json::array();
  for (const auto& n : wb.names) {
    json nj = json::object();
    nj["name"] = n.name;
    nj["refersTo"] = "=" + n.formula;
    nj["scope"] = n.scope ? json(*n.scope) : json(nullptr);
    names.push_back(nj);
  }
  o["names"] = names;
  o["calcMode"] = std::string(tabulex_model::workbook::calc_mode_name(wb.calc.mode));
  o["undo"] = labels(doc.undo, 20);
  o["redo"] = labels(doc.redo, 20);
  o["theme"] = wb.theme.name;
  o["mode"] = std::string(mode_name(session.mode));
  return o;
}

Result<SheetRead> SheetRead::read(const Session& session, const json& params) {
  auto index = target_sheet(session, params);
  if (!index) return std::unexpected(index.error());
  const Workbook& wb = *(*session.doc())->wb;
  const Sheet* sheet = sheet_at(wb, *index);
  if (!sheet) return std::unexpected(EngineError::no_workbook());
  SheetRead out{.sheet = *index,
                .range = sheet->used_range(),
                .formulas = bool_param(params, "formulas").value_or(false),
                .formatted = bool_param(params, "formatted").value_or(false)};
  if (const auto text = str_param(params, "range")) {
    auto ranges = target_ranges(session, params);
    if (!ranges) return std::unexpected(ranges.error());
    const auto used = out.range;
    RangeRef range = ranges->front();
    // Whole columns or rows read only as far as the sheet holds anything.
    if (used && (range.is_whole_cols() || range.is_whole_rows())) {
      if (range.is_whole_cols()) {
        range.start.row = used->start.row;
        range.end.row = used->end.row;
      }
      if (range.is_whole_rows()) {
        range.start.col = used->start.col;
        range.end.col = used->end.col;
      }
    }
    out.range = range;
  }
  return out;
}

Result<void> SheetRead::check(const Session&) const {
  if (!range) return {};
  const std::uint64_t cells =
      (std::uint64_t{range->end.row} - range->start.row + 1) * (std::uint64_t{range->end.col} - range->start.col + 1);
  if (cells > READ_LIMIT)
    return std::unexpected(EngineError::invalid("range larger than 1,000,000 cells; read it in parts"));
  return {};
}

JsonResult SheetRead::act(Session& session) const {
  if (!range) return json{{"range", nullptr}, {"values", json::array()}};
  const Workbook& wb = *(*session.doc())->wb;
  const Sheet* sheet = sheet_at(wb, this->sheet);
  if (!sheet) return std::unexpected(EngineError::no_workbook());
  json rows = json::array();
  for (std::uint32_t r = range->start.row;; ++r) {
    json row = json::array();
    for (std::uint32_t c = range->start.col;; ++c) {
      const auto* cell = sheet->cell(r, c);
      if (formulas && cell && cell->formula) {
        row.push_back("=" + cell->formula->text);
      } else if (formatted) {
        row.push_back(display::cell_text(wb, *sheet, r, c));
      } else {
        row.push_back(value_json(sheet->value(r, c)));
      }
      if (c == range->end.col) break;
    }
    rows.push_back(std::move(row));
    if (r == range->end.row) break;
  }
  json o = json::object();
  o["range"] = range->a1();
  o["sheet"] = sheet->name;
  o["values"] = std::move(rows);
  return o;
}

Result<CellGet> CellGet::read(const Session& session, const json& params) {
  auto index = target_sheet(session, params);
  if (!index) return std::unexpected(index.error());
  auto cell_r = cell_param_on(session, params, "cell", *index);
  if (!cell_r) return std::unexpected(cell_r.error());
  const DocState& doc = **session.doc();  // target_sheet found it
  return CellGet{*index, cell_r->value_or(doc.sel.active)};
}

JsonResult CellGet::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  const Workbook& wb = *(*doc_r)->wb;
  const Sheet* sheet = sheet_at(wb, this->sheet);
  if (!sheet) return std::unexpected(EngineError::no_workbook());
  const Value value = sheet->value(at.row, at.col);
  const auto* cell = sheet->cell(at.row, at.col);
  const auto picture = sheet->cell_pictures.find(at);
  json o = json::object();
  o["cell"] = at.a1();
  o["value"] = value_json(value);
  o["type"] = picture != sheet->cell_pictures.end() ? "picture" : std::string(type_name(value));
  o["formula"] = cell && cell->formula ? json("=" + cell->formula->text) : json(nullptr);
  o["text"] = display::cell_text(wb, *sheet, at.row, at.col);
  o["input"] = sheet->input_text(at.row, at.col);
  if (picture != sheet->cell_pictures.end()) {
    o["picture"] =
        json{{"mime", picture->second->mime}, {"alt", picture->second->alt}, {"bytes", picture->second->data.size()}};
  } else {
    o["picture"] = nullptr;
  }
  const auto anchor = sheet->spills.anchor_at(at);
  o["spilledFrom"] = anchor && !(*anchor == at) ? json(anchor->a1()) : json(nullptr);
  const auto* spill = sheet->spills.area(at);
  o["spill"] = spill ? json(spill->range.a1()) : json(nullptr);
  o["style"] = tabulex_model::style::to_tree(wb.styles.get(sheet->style_id(at.row, at.col)));
  const auto merge = sheet->merge_at(at.row, at.col);
  o["merge"] = merge ? json(merge->a1()) : json(nullptr);
  const auto comment = sheet->comments.find(at);
  o["comment"] = comment != sheet->comments.end() ? record_json(comment->second) : json(nullptr);
  const auto link = sheet->hyperlinks.find(at);
  o["hyperlink"] = link != sheet->hyperlinks.end() ? record_json(link->second) : json(nullptr);
  return o;
}

JsonResult SelectionStats::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  const DocState& doc = **doc_r;
  const Sheet* sheet = sheet_at(*doc.wb, doc.wb->active_sheet);
  if (!sheet) return std::unexpected(EngineError::no_workbook());
  return display::stats(*sheet, doc.sel.ranges).to_json();
}

JsonResult HistoryList::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  const DocState& doc = **doc_r;
  json o = json::object();
  o["undo"] = labels(doc.undo, doc.undo.size());
  o["redo"] = labels(doc.redo, doc.redo.size());
  return o;
}

namespace {

std::string lower(std::string s) {
  for (auto& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

Result<AppCommands> AppCommands::read(const Session&, const json& params) {
  return AppCommands{lower(str_param(params, "search").value_or(""))};
}

JsonResult AppCommands::act(Session& session) const {
  json out = json::array();
  for (const auto& info : session.commands()) {
    if (!search.empty() && lower(info.id).find(search) == std::string::npos &&
        lower(info.label).find(search) == std::string::npos) {
      continue;
    }
    out.push_back(info.to_json());
  }
  return out;
}

}  // namespace tabulex_engine::cmd::inspect
