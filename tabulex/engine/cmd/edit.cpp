// Handlers of the cell-editing area built so far: typed input into one cell,
// bulk values, the selection, and undo and redo by whole snapshots.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/core/sheet_prefix.hpp"
#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/cmd/edit_input.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;
using tabulex_core::addr::MAX_COL;
using tabulex_core::addr::MAX_ROW;
using tabulex_model::cell::Cell;

namespace {

constexpr std::uint64_t ARRAY_CLEAR_LIMIT = 1'000'000;
constexpr std::size_t MAX_VALUE_ROWS = 1'048'576;
constexpr std::string_view WATCH_NAME = "_tx_watch";

Result<void> store(Ctx& ctx, std::size_t sheet, std::uint32_t row, std::uint32_t col, std::optional<Cell> cell) {
  auto s = ctx.sheet_mut(sheet);
  if (!s) return std::unexpected(s.error());
  if (cell) {
    (*s)->set_cell(row, col, std::move(*cell));
  } else {
    (*s)->remove_cell(row, col);
  }
  ctx.changed_cell(sheet, row, col);
  return {};
}

Result<void> cell_set_edit(Ctx& ctx, std::size_t sheet, CellRef at, std::string_view text, bool array,
                           std::size_t active_sheet) {
  if (sheet >= ctx.wb.sheets.size()) return std::unexpected(EngineError::message("no such sheet"));
  if (!array) {
    auto cell = input_to_cell(ctx.wb, sheet, at.row, at.col, text);
    if (!cell) return std::unexpected(cell.error());
    return store(ctx, sheet, at.row, at.col, std::move(*cell));
  }
  RangeRef range = RangeRef::cell(at);
  if (sheet == active_sheet) {
    const RangeRef last = ctx.sel.ranges.empty() ? RangeRef::cell(ctx.sel.active) : ctx.sel.ranges.back();
    if (last.contains(at)) range = last;
  }
  const Sheet& src = *ctx.wb.sheets[sheet];
  if (!(range.start == range.end)) {
    for (const auto& table : src.tables) {
      if (range.intersection(table.range)) {
        return std::unexpected(EngineError::message("Multi-cell array formulas aren't allowed in tables."));
      }
    }
  }
  auto cell = input_to_cell(ctx.wb, sheet, range.start.row, range.start.col, text);
  if (!cell) return std::unexpected(cell.error());
  if (*cell && (*cell)->formula) {
    auto formula = *(*cell)->formula;
    formula.array = range;
    (*cell)->formula = std::make_shared<const tabulex_model::cell::Formula>(std::move(formula));
  }
  auto s = ctx.sheet_mut(sheet);
  if (!s) return std::unexpected(s.error());
  std::uint64_t visited = 0;
  for (const CellRef c : range.iter()) {
    if (++visited > ARRAY_CLEAR_LIMIT) break;
    const Cell* old = (*s)->cell(c.row, c.col);
    if (old && (old->formula || !old->value.is_empty())) {
      (*s)->set_cell(c.row, c.col, Cell::of(tabulex_core::value::Value(), old->style));
    }
  }
  return store(ctx, sheet, range.start.row, range.start.col, std::move(*cell));
}

Result<void> set_values_edit(Ctx& ctx, const json& rows, CellRef top_left, std::size_t sheet, std::uint64_t& count) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::uint64_t r = std::uint64_t{top_left.row} + i;
    if (r > MAX_ROW) break;
    const json& item = rows[i];
    const auto put = [&](std::size_t j, const json& v) -> Result<void> {
      const std::uint64_t c = std::uint64_t{top_left.col} + j;
      if (c > MAX_COL) return {};
      const auto row = static_cast<std::uint32_t>(r), col = static_cast<std::uint32_t>(c);
      std::optional<Cell> cell;
      if (v.is_boolean() || v.is_number()) {
        const double x = v.is_boolean() ? 0.0 : v.get<double>();
        auto value = v.is_boolean() ? tabulex_core::value::Value::boolean(v.get<bool>())
                                    : tabulex_core::value::Value::number(x == 0.0 ? 0.0 : x);
        cell = Cell::of(std::move(value), ctx.wb.sheets[sheet]->style_id(row, col));
      } else {
        auto converted = input_to_cell(ctx.wb, sheet, row, col, json_to_input(v));
        if (!converted) return std::unexpected(converted.error());
        cell = std::move(*converted);
      }
      ++count;
      return store(ctx, sheet, row, col, std::move(cell));
    };
    if (item.is_array()) {
      for (std::size_t j = 0; j < item.size(); ++j) {
        if (std::uint64_t{top_left.col} + j > MAX_COL) break;
        if (auto ok = put(j, item[j]); !ok) return ok;
      }
    } else if (auto ok = put(0, item); !ok) {
      return ok;
    }
  }
  return {};
}

// Undo and redo share one walk with the two stacks exchanged.
JsonResult step_history(Session& session, const json& params, bool undoing) {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  std::uint64_t steps = 1;
  if (const auto n = u32_param(params, "steps")) steps = std::max<std::uint64_t>(*n, 1);
  auto& from = undoing ? doc.undo : doc.redo;
  auto& to = undoing ? doc.redo : doc.undo;
  const WorkbookRef kept = doc.wb;
  std::string label;
  for (std::uint64_t i = 0; i < steps && !from.empty(); ++i) {
    HistoryEntry entry = std::move(from.back());
    from.pop_back();
    to.push_back(HistoryEntry{entry.label, doc.wb, doc.sel});
    doc.wb = std::move(entry.wb);
    doc.sel = std::move(entry.sel);
    label = std::move(entry.label);
  }
  // The watch window's list travels outside the history.
  const auto watch_of = [](const tabulex_model::workbook::Workbook& wb) -> const tabulex_model::workbook::DefinedName* {
    for (const auto& n : wb.names) {
      if (n.name == WATCH_NAME) return &n;
    }
    return nullptr;
  };
  const auto* want = watch_of(*kept);
  const auto* have = watch_of(*doc.wb);
  if ((want || have) && !(want && have && *want == *have)) {
    auto copy = std::make_shared<tabulex_model::workbook::Workbook>(*doc.wb);
    std::erase_if(copy->names, [](const auto& n) { return n.name == WATCH_NAME; });
    if (want) copy->names.push_back(*want);
    doc.wb = std::move(copy);
  }
  doc.calc.rebuild(*doc.wb);
  ++doc.version;
  json out = json::object();
  out[undoing ? "undone" : "redone"] = label;
  return out;
}

}  // namespace

JsonResult cell_set(Session& session, const json& params) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  auto cell = cell_param_on(session, params, "cell", *sheet);
  if (!cell) return std::unexpected(cell.error());
  DocState& doc = **session.doc();
  const CellRef at = cell->value_or(doc.sel.active);
  const json* input = member(params, "input");
  if (!input) input = member(params, "value");
  if (!input) return std::unexpected(bad("cell.set", "missing `input` (or `value`)"));
  const std::string text = json_to_input(*input);
  const bool array = bool_param(params, "array").value_or(false);

  const Sheet& target = *doc.wb->sheets[*sheet];
  if (target.protection && doc.wb->styles.get(target.style_id(at.row, at.col)).protection.locked) {
    if (auto message = locked_cell_error(target, at.row, at.col, doc.unlocked_ranges)) {
      return std::unexpected(EngineError::message(std::move(*message)));
    }
  }
  const std::size_t active_sheet = doc.wb->active_sheet;
  auto done = edit_transaction(session, [&](Ctx& ctx) { return cell_set_edit(ctx, *sheet, at, text, array, active_sheet); });
  if (!done) return std::unexpected(done.error());
  const auto& wb = *(*session.doc())->wb;
  json out = json::object();
  out["cell"] = at.a1();
  out["value"] = wb.sheets[*sheet]->value(at.row, at.col).display();
  return out;
}

JsonResult range_set_values(Session& session, const json& params) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  auto ranges = target_ranges(session, params);
  if (!ranges) return std::unexpected(ranges.error());
  const CellRef top_left = ranges->empty() ? CellRef{} : ranges->front().start;
  const json* values = member(params, "values");
  if (!values || !values->is_array()) return std::unexpected(bad("range.setValues", "missing `values` (array of rows)"));
  if (values->size() > MAX_VALUE_ROWS) return std::unexpected(bad("range.setValues", "too many rows"));
  std::uint64_t count = 0;
  auto done = edit_transaction(session, [&](Ctx& ctx) {
    count = 0;
    return set_values_edit(ctx, *values, top_left, *sheet, count);
  });
  if (!done) return std::unexpected(done.error());
  json out = json::object();
  out["cells"] = count;
  return out;
}

JsonResult selection_set(Session& session, const json& params) {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  const bool has_sheet = member(params, "sheet") != nullptr;
  std::optional<std::string> text = str_param(params, "range");
  if (!text) text = str_param(params, "cell");
  if (has_sheet || (text && tabulex_core::addr::split_sheet_prefix(*text).sheet)) {
    auto sheet = target_sheet(session, params);
    if (!sheet) return std::unexpected(sheet.error());
    doc.wb_switch_sheet(*sheet);
  }
  auto ranges = target_ranges(session, params);
  if (!ranges) return std::unexpected(ranges.error());
  auto active = cell_param_on(session, params, "active", doc.wb->active_sheet);
  if (!active) return std::unexpected(active.error());
  selection::Selection sel;
  sel.ranges = std::move(*ranges);
  const CellRef corner = sel.ranges.empty() ? doc.sel.active : sel.ranges.back().start;
  sel.anchor = corner;
  sel.active = active->value_or(corner);
  if (doc.wb->active_sheet < doc.wb->sheets.size()) sel.expand_merges(*doc.wb->sheets[doc.wb->active_sheet]);
  doc.sel = std::move(sel);
  json out = json::object();
  out["selection"] = doc.sel.a1();
  out["active"] = doc.sel.active.a1();
  return out;
}

JsonResult undo(Session& session, const json& params) { return step_history(session, params, true); }
JsonResult redo(Session& session, const json& params) { return step_history(session, params, false); }

}  // namespace tabulex_engine::cmd::edit
