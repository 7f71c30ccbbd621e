// "edit.find" and "edit.replace". Both walk only stored cells, sheet by sheet
// in workbook order. Find builds the whole hit list (its count is part of the
// answer) and changes only the selection; replace runs in one transaction
// and enters each rewritten text again as typed input, so a replacement
// inside a formula gives a formula again.
#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/cmd/edit/input.hpp"
#include "tabulex/engine/cmd/edit/match.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/display.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;
using tabulex_model::cell::Cell;
using tabulex_model::sheet::Sheet;
using tabulex_model::workbook::Workbook;

namespace {

struct Hit {
  std::size_t sheet;
  CellRef at;
  std::string text;
};

std::vector<std::size_t> searched_sheets(const Workbook& wb, bool workbook) {
  std::vector<std::size_t> out;
  if (workbook) {
    for (std::size_t s = 0; s < wb.sheets.size(); ++s) out.push_back(s);
  } else if (wb.active_sheet < wb.sheets.size()) {
    out.push_back(wb.active_sheet);
  }
  return out;
}

// The text find tests for a stored cell: the formula where the search (or
// the sheet's view) shows formulas and protection does not hide it, else the
// value as the cell shows it.
std::string search_text(const Workbook& wb, const Sheet& sheet, CellRef at, const Cell& cell, bool values) {
  if (cell.formula && (!values || sheet.show_formulas) && !display::formula_hidden(wb, sheet, at.row, at.col)) {
    return "=" + cell.formula->text;
  }
  return display::value_text(wb, sheet, at.row, at.col);
}

bool after(CellRef a, CellRef b, bool by_columns) {
  return by_columns ? (a.col != b.col ? a.col > b.col : a.row > b.row)
                    : (a.row != b.row ? a.row > b.row : a.col > b.col);
}

std::string new_text(const Replace& r, std::string_view text) {
  if (r.search.whole_cell) return r.with;
  if (r.search.match_case) return replace_all(text, r.search.what, r.with);
  return replace_ci(text, r.search.what, r.with);
}

Result<void> replace_on(Ctx& ctx, const Replace& r, std::size_t s, CellRef active, const Matcher& matcher,
                        std::uint64_t& count) {
  // Candidates are collected first, so the writes never disturb the walk.
  std::vector<std::pair<CellRef, std::string>> candidates;
  {
    const Sheet& sheet = *ctx.wb.sheets[s];
    const auto take = [&](CellRef at) {
      std::string text = sheet.input_text(at.row, at.col);
      if (matcher(text)) candidates.emplace_back(at, std::move(text));
    };
    if (r.search.all) {
      for (const auto item : sheet.cells.iter()) take(item.at);
    } else if (sheet.cell(active.row, active.col)) {
      take(active);
    }
  }
  for (auto& [at, text] : candidates) {
    ++count;
    std::string next = new_text(r, text);
    // Entering an unchanged text again could change the cell: '00123 would
    // become a number and 1/2 a date.
    if (next == text) continue;
    auto cell = input_to_cell(ctx.wb, s, at.row, at.col, next);
    auto sheet = ctx.sheet_mut(s);
    if (!sheet) return std::unexpected(sheet.error());
    if (!cell) {
      // A text that cannot be entered (a formula that no longer parses) is
      // kept as text, with the cell's own formats.
      const Cell* old = (*sheet)->cell(at.row, at.col);
      (*sheet)->set_cell(at.row, at.col, Cell::of(tabulex_core::value::Value::text(next), old ? old->style : 0));
    } else if (*cell) {
      (*sheet)->set_cell(at.row, at.col, std::move(**cell));
    } else {
      (*sheet)->remove_cell(at.row, at.col);
    }
    ctx.changed_cell(s, at.row, at.col);
  }
  return {};
}

}  // namespace

Result<Search> Search::read(const json& params, bool all_default) {
  auto what = str_param(params, "what");
  if (!what || what->empty()) return std::unexpected(EngineError::invalid("missing `what`"));
  return Search{.what = std::move(*what),
                .match_case = bool_param(params, "matchCase").value_or(false),
                .whole_cell = bool_param(params, "wholeCell").value_or(false),
                .workbook = str_param(params, "within") == "workbook",
                .all = bool_param(params, "all").value_or(all_default)};
}

Result<Find> Find::read(const Session&, const json& params) {
  auto search = Search::read(params, false);
  if (!search) return std::unexpected(std::move(search.error()));
  return Find{.search = std::move(*search),
              .values = str_param(params, "lookIn") == "values",
              .by_columns = bool_param(params, "byColumns").value_or(false)};
}

JsonResult Find::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  const Workbook& wb = *doc.wb;
  const Matcher matcher(search.what, search.match_case, search.whole_cell);
  std::vector<Hit> hits;
  for (const std::size_t s : searched_sheets(wb, search.workbook)) {
    const Sheet& sheet = *wb.sheets[s];
    const std::size_t first = hits.size();
    for (const auto item : sheet.cells.iter()) {
      std::string text = search_text(wb, sheet, item.at, item.cell, values);
      if (matcher(text)) hits.push_back(Hit{s, item.at, std::move(text)});
    }
    if (by_columns) {
      std::stable_sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(), [](const Hit& a, const Hit& b) {
        return a.at.col != b.at.col ? a.at.col < b.at.col : a.at.row < b.at.row;
      });
    }
  }
  if (hits.empty()) {
    return std::unexpected(
        EngineError::message(fmt::format("We couldn't find what you were looking for: {}", search.what)));
  }

  json out = json::object();
  out["count"] = hits.size();
  if (search.all) {
    json results = json::array();
    for (const Hit& h : hits) {
      json one = json::object();
      one["cell"] = h.at.a1();
      one["sheet"] = h.sheet < wb.sheets.size() ? json(wb.sheets[h.sheet]->name) : json(nullptr);
      one["value"] = h.text;
      results.push_back(std::move(one));
    }
    out["results"] = std::move(results);
    return out;
  }

  const std::size_t active_sheet = wb.active_sheet;
  const CellRef active = doc.sel.active;
  auto next = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) {
    return h.sheet > active_sheet || (h.sheet == active_sheet && after(h.at, active, by_columns));
  });
  if (next == hits.end()) next = hits.begin();
  Hit hit = std::move(*next);
  doc.wb_switch_sheet(hit.sheet);
  doc.sel = selection::Selection::at(hit.at.row, hit.at.col);
  out["cell"] = hit.at.a1();
  out["sheet"] = hit.sheet;
  out["value"] = std::move(hit.text);
  return out;
}

Result<Replace> Replace::read(const Session&, const json& params) {
  auto search = Search::read(params, true);
  if (!search) return std::unexpected(std::move(search.error()));
  return Replace{.search = std::move(*search), .with = str_param(params, "with").value_or("")};
}

JsonResult Replace::act(Session& session) const {
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  const CellRef active = (*doc)->sel.active;
  const Matcher matcher(search.what, search.match_case, search.whole_cell);
  std::uint64_t count = 0;
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    count = 0;
    for (const std::size_t s : searched_sheets(ctx.wb, search.workbook)) {
      if (auto ok = replace_on(ctx, *this, s, active, matcher, count); !ok) return ok;
    }
    return {};
  });
  if (!done) return std::unexpected(done.error());
  json out = json::object();
  out["replaced"] = count;
  return out;
}

}  // namespace tabulex_engine::cmd::edit
