// Cell contents: typed input into one cell ("cell.set"), rows of values
// ("range.setValues") and one input over ranges ("range.fill"), each one
// edit transaction; and the request to begin in-cell editing.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/cmd/edit/input.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/formula/adjust.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;
using tabulex_core::addr::MAX_COL;
using tabulex_core::addr::MAX_ROW;
using tabulex_model::cell::Cell;

namespace {

// An array formula fills every cell of its range on each recalculation, so
// its size is bounded like the other bulk edits.
constexpr std::uint64_t ARRAY_CELL_LIMIT = 1'000'000;
constexpr std::uint64_t FILL_CELL_LIMIT = 2'000'000;
constexpr std::size_t MAX_VALUE_ROWS = 1'048'576;

std::uint64_t cell_count(const RangeRef& r) {
  return (std::uint64_t{r.end.row} - r.start.row + 1) * (std::uint64_t{r.end.col} - r.start.col + 1);
}

// A JSON number or boolean as the value range.setValues stores: negative
// zero as 0, a number that is not finite as #NUM!.
tabulex_core::value::Value json_scalar(const json& v) {
  using tabulex_core::value::Value;
  if (v.is_boolean()) return Value::boolean(v.get<bool>());
  const double x = v.get<double>();
  if (!std::isfinite(x)) return Value::error(tabulex_core::value::CellError::Num);
  return Value::number(x == 0.0 ? 0.0 : x);
}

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

Result<void> cell_set_edit(Ctx& ctx, const CellSet& in) {
  const auto& [sheet, at, text, array] = in;
  if (sheet >= ctx.wb.sheets.size()) return std::unexpected(EngineError::message("no such sheet"));
  if (!array) {
    auto cell = input_to_cell(ctx.wb, sheet, at.row, at.col, text);
    if (!cell) return std::unexpected(cell.error());
    return store(ctx, sheet, at.row, at.col, std::move(*cell));
  }
  RangeRef range = RangeRef::cell(at);
  if (sheet == ctx.wb.active_sheet) {
    const RangeRef last = ctx.sel.ranges.empty() ? RangeRef::cell(ctx.sel.active) : ctx.sel.ranges.back();
    if (last.contains(at)) range = last;
  }
  const Sheet& src = *ctx.wb.sheets[sheet];
  if (cell_count(range) > ARRAY_CELL_LIMIT) {
    return std::unexpected(EngineError::message("An array formula can cover at most 1,000,000 cells."));
  }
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
  // Only stored cells can hold anything to empty; they are collected first
  // so the writes do not disturb the walk.
  std::vector<std::pair<CellRef, tabulex_model::style::StyleId>> filled;
  for (const auto item : (*s)->cells.iter_range(range)) {
    if (item.cell.formula || !item.cell.value.is_empty()) filled.emplace_back(item.at, item.cell.style);
  }
  // The emptied cells are reported too: a plain value entered over a range
  // leaves no array result there, and formulas reading them must see that.
  for (const auto& [c, style] : filled) {
    (*s)->set_cell(c.row, c.col, Cell::of(tabulex_core::value::Value(), style));
    ctx.changed_cell(sheet, c.row, c.col);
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
        cell = Cell::of(json_scalar(v), ctx.wb.sheets[sheet]->style_id(row, col));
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

Result<void> range_fill_edit(Ctx& ctx, const RangeFill& in) {
  if (in.sheet >= ctx.wb.sheets.size()) return std::unexpected(EngineError::message("no such sheet"));
  std::optional<Cell> converted;
  if (in.value) {
    converted = Cell::of(*in.value, ctx.wb.sheets[in.sheet]->style_id(in.active.row, in.active.col));
  } else {
    auto cell = input_to_cell(ctx.wb, in.sheet, in.active.row, in.active.col, in.text);
    if (!cell) return std::unexpected(cell.error());
    converted = std::move(*cell);
  }
  const Cell base = converted.value_or(Cell{});
  const auto expr = base.formula ? base.formula->expr() : std::nullopt;
  for (const RangeRef& range : in.ranges) {
    if (cell_count(range) > FILL_CELL_LIMIT) return std::unexpected(EngineError::invalid("range too large"));
    auto s = ctx.sheet_mut(in.sheet);
    if (!s) return std::unexpected(s.error());
    for (const CellRef c : range.iter()) {
      Cell cell = base;
      if (expr) {
        auto moved = tabulex_formula::adjust::shift_relative(*expr, std::int64_t{c.row} - in.active.row,
                                                             std::int64_t{c.col} - in.active.col);
        cell.formula = std::make_shared<const tabulex_model::cell::Formula>(
            tabulex_model::cell::Formula::from_expr(std::move(moved)));
      }
      if (const Cell* old = (*s)->cell(c.row, c.col)) cell.style = old->style;
      (*s)->set_cell(c.row, c.col, std::move(cell));
      ctx.changed_cell(in.sheet, c.row, c.col);
    }
  }
  return {};
}

}  // namespace

Result<CellSet> CellSet::read(const Session& session, const json& params) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  auto cell = cell_param_on(session, params, "cell", *sheet);
  if (!cell) return std::unexpected(cell.error());
  const json* input = member(params, "input");
  if (!input) input = member(params, "value");
  if (!input) return std::unexpected(EngineError::invalid("missing `input` (or `value`)"));
  const DocState& doc = **session.doc();  // target_sheet found it
  return CellSet{.sheet = *sheet,
                 .at = cell->value_or(doc.sel.active),
                 .text = json_to_input(*input),
                 .array = bool_param(params, "array").value_or(false)};
}

Result<void> CellSet::check(const Session& session) const {
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  const auto& wb = *(*doc)->wb;
  const Sheet& target = *wb.sheets[sheet];
  if (target.protection && wb.styles.get(target.style_id(at.row, at.col)).protection.locked) {
    if (auto message = locked_cell_error(target, at.row, at.col, (*doc)->unlocked_ranges)) {
      return std::unexpected(EngineError::message(std::move(*message)));
    }
  }
  return {};
}

JsonResult CellSet::act(Session& session) const {
  auto done = edit_transaction(session, [&](Ctx& ctx) { return cell_set_edit(ctx, *this); });
  if (!done) return std::unexpected(done.error());
  const auto& wb = *(*session.doc())->wb;
  json out = json::object();
  out["cell"] = at.a1();
  out["value"] = wb.sheets[sheet]->value(at.row, at.col).display();
  return out;
}

Result<RangeSetValues> RangeSetValues::read(const Session& session, const json& params) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  auto ranges = target_ranges(session, params);
  if (!ranges) return std::unexpected(ranges.error());
  const json* values = member(params, "values");
  if (!values || !values->is_array()) return std::unexpected(EngineError::invalid("missing `values` (array of rows)"));
  if (values->size() > MAX_VALUE_ROWS) return std::unexpected(EngineError::invalid("too many rows"));
  return RangeSetValues{
      .sheet = *sheet, .top_left = ranges->empty() ? CellRef{} : ranges->front().start, .values = values};
}

JsonResult RangeSetValues::act(Session& session) const {
  std::uint64_t count = 0;
  auto done = edit_transaction(session, [&](Ctx& ctx) {
    count = 0;
    return set_values_edit(ctx, *values, top_left, sheet, count);
  });
  if (!done) return std::unexpected(done.error());
  json out = json::object();
  out["cells"] = count;
  return out;
}

}  // namespace tabulex_engine::cmd::edit

namespace tabulex_engine::cmd::edit {

Result<RangeFill> RangeFill::read(const Session& session, const json& params) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  auto ranges = target_ranges(session, params);
  if (!ranges) return std::unexpected(ranges.error());
  RangeFill out{.sheet = *sheet, .ranges = std::move(*ranges), .active = (*session.doc())->sel.active};
  // A number or boolean is stored as range.setValues stores it; a list or an
  // object has no single cell form and is refused rather than read as empty.
  if (const json* input = member(params, "input")) {
    if (input->is_string()) {
      out.text = input->get<std::string>();
    } else if (input->is_number() || input->is_boolean()) {
      out.value = json_scalar(*input);
    } else if (!input->is_null()) {
      return std::unexpected(EngineError::invalid("`input` must be text, a number or a boolean"));
    }
  }
  return out;
}

JsonResult RangeFill::act(Session& session) const {
  auto done = edit_transaction(session, [&](Ctx& ctx) { return range_fill_edit(ctx, *this); });
  if (!done) return std::unexpected(done.error());
  return json(nullptr);
}

JsonResult BeginEdit::act(Session& session) const {
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  session.ui_requests.push_back(UiRequest{.kind = "beginEdit", .detail = {}});
  return json(nullptr);
}

}  // namespace tabulex_engine::cmd::edit
