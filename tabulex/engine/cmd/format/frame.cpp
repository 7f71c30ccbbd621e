// The style-application frame: resolves the target sheet and ranges, refuses
// a sheet whose protection forbids formatting, then in one edit transaction
// re-points line records and cells at derived styles. A modifier runs once
// per distinct old style id per command; whole lines cost one record write
// per line plus one write per stored cell, never a visit of empty positions.
#include <optional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/engine/cmd/format/style_writer.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::format {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_model::style::StyleId;

namespace {

constexpr std::uint64_t PLAIN_LIMIT = 4'000'000;
constexpr std::uint64_t FIT_ROWS_LIMIT = 100'000;

// Old style id to derived id, for one command run.
class IdMap {
 public:
  IdMap(tabulex_model::style::StyleTable& table, const Modifier& modify) : table_(table), modify_(modify) {}
  StyleId operator()(StyleId old) {
    if (auto it = map_.find(old); it != map_.end()) return it->second;
    const StyleId fresh = table_.derive(old, modify_);
    map_.emplace(old, fresh);
    return fresh;
  }

 private:
  tabulex_model::style::StyleTable& table_;
  const Modifier& modify_;
  std::unordered_map<StyleId, StyleId> map_;
};

Result<void> restyle_lines(Ctx& ctx, std::size_t sheet_index, const RangeRef& range, bool cols, IdMap& map) {
  auto s = ctx.sheet_mut(sheet_index);
  if (!s) return std::unexpected(s.error());
  Sheet& sheet = **s;
  auto& lines = cols ? sheet.cols : sheet.rows;
  const std::uint32_t first = cols ? range.start.col : range.start.row;
  const std::uint32_t last = cols ? range.end.col : range.end.row;
  for (std::uint32_t line = first;; ++line) {
    const auto* rec = lines.find_record(line);
    const StyleId old = rec && rec->style ? *rec->style : 0;
    const StyleId fresh = map(old);
    lines.update(line, [&](tabulex_model::features::LineInfo& li) { li.style = fresh; });
    if (line == last) break;
  }
  // Collected first: the store must not change while it is walked.
  std::vector<std::pair<CellRef, StyleId>> stored;
  for (const auto item : sheet.cells.iter_range(range)) stored.emplace_back(item.at, item.cell.style);
  // Every address holds a cell already, so each write replaces in place.
  for (const auto& [at, old] : stored) {
    sheet.set_style(at.row, at.col, map(old));
    ctx.fit_row(sheet_index, at.row);
  }
  return {};
}

Result<void> restyle_plain(Ctx& ctx, std::size_t sheet_index, const RangeRef& range, IdMap& map) {
  const std::uint64_t rows = std::uint64_t{range.end.row} - range.start.row + 1;
  const std::uint64_t cols = std::uint64_t{range.end.col} - range.start.col + 1;
  if (rows * cols > PLAIN_LIMIT) {
    return std::unexpected(EngineError::invalid_params("format", "selection too large to format cell by cell"));
  }
  if (rows <= FIT_ROWS_LIMIT) {
    for (std::uint32_t r = range.start.row; r <= range.end.row; ++r) ctx.fit_row(sheet_index, r);
  }
  // The sheet is taken for writing only when a position changes, so a
  // command that changes nothing copies nothing.
  std::optional<StyleWriter> writer;
  for (std::uint32_t r = range.start.row; r <= range.end.row; ++r) {
    for (std::uint32_t c = range.start.col; c <= range.end.col; ++c) {
      const Sheet* view = sheet_index < ctx.wb.sheets.size() ? ctx.wb.sheets[sheet_index].get() : nullptr;
      const StyleId old = view ? view->style_id(r, c) : 0;
      const StyleId fresh = map(old);
      if (fresh == old) continue;
      if (!writer) {
        auto s = ctx.sheet_mut(sheet_index);
        if (!s) return std::unexpected(s.error());
        writer.emplace(**s);
      }
      writer->put(r, c, fresh);
    }
  }
  return {};
}

}  // namespace

Result<Style> active_style(const Session& session) {
  auto doc = session.doc();
  if (!doc) return std::unexpected(EngineError::no_workbook());
  const auto& wb = *(*doc)->wb;
  if (wb.active_sheet >= wb.sheets.size()) return std::unexpected(EngineError::no_workbook());
  const CellRef at = (*doc)->sel.active;
  return wb.styles.get(wb.sheets[wb.active_sheet]->style_id(at.row, at.col));
}

Result<std::pair<std::size_t, std::vector<RangeRef>>> format_targets(const Session& session,
                                                                     const nlohmann::json& params) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  auto ranges = target_ranges(session, params);
  if (!ranges) return std::unexpected(ranges.error());
  auto doc = session.doc();
  if (!doc) return std::unexpected(EngineError::no_workbook());
  const auto& wb = *(*doc)->wb;
  if (*sheet < wb.sheets.size()) {
    const auto& protection = wb.sheets[*sheet]->protection;
    if (protection && !protection->format_cells) {
      return std::unexpected(
          EngineError::message("The cell or chart you're trying to change is on a protected sheet."));
    }
  }
  return std::pair{*sheet, std::move(*ranges)};
}

Result<void> check_targets(const Session& session, const nlohmann::json& params) {
  auto targets = format_targets(session, params);
  if (!targets) return std::unexpected(targets.error());
  return {};
}

JsonResult apply_style(Session& session, const nlohmann::json& params, const Modifier& modify) {
  auto targets = format_targets(session, params);
  if (!targets) return std::unexpected(targets.error());
  const auto& [sheet_index, ranges] = *targets;
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    IdMap map(ctx.wb.styles, modify);
    for (const RangeRef& range : ranges) {
      Result<void> step;
      if (range.is_whole_cols()) {
        step = restyle_lines(ctx, sheet_index, range, true, map);
      } else if (range.is_whole_rows()) {
        step = restyle_lines(ctx, sheet_index, range, false, map);
      } else {
        step = restyle_plain(ctx, sheet_index, range, map);
      }
      if (!step) return step;
    }
    return {};
  });
  if (!done) return std::unexpected(done.error());
  return nullptr;
}

}  // namespace tabulex_engine::cmd::format
