// The fill commands: their parameters, size limits and the edits that hand
// the work to the fill engine. A drag whose target does not hold its source
// is refused: the engine would otherwise fill from the source's far side.
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/edit/fill.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;

namespace {

constexpr std::uint64_t FILL_LIMIT = 5'000'000;
// Series lanes are cut to the used part of the sheet; past that, a bound.
constexpr std::uint64_t FILL_SERIES_LIMIT = 10'000'000;
constexpr std::string_view NO_PATTERN =
    "We looked at all the data next to your selection and didn't see a pattern for filling in values for you.";

std::uint64_t cells_of(const RangeRef& r) {
  return (std::uint64_t{r.end.row} - r.start.row + 1) * (std::uint64_t{r.end.col} - r.start.col + 1);
}

Result<RangeRef> first_range(const Session& session, const json& params) {
  auto ranges = target_ranges(session, params);
  if (!ranges) return std::unexpected(ranges.error());
  return ranges->empty() ? RangeRef::cell(CellRef{}) : ranges->front();
}

}  // namespace

Result<FillDir> FillDir::read_dir(const Session& session, const json& params, int d_row, int d_col) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  auto range = first_range(session, params);
  if (!range) return std::unexpected(range.error());
  FillDir out{.sheet = *sheet, .source = std::nullopt, .target = *range};
  RangeRef r = *range;
  if (r.is_whole_cols() || r.is_whole_rows()) {
    auto doc = session.doc();
    if (!doc) return std::unexpected(doc.error());
    const auto used = (*doc)->wb->sheets[*sheet]->used_range();
    const auto cut = used ? r.intersection(*used) : std::nullopt;
    if (!cut) return out;
    r = *cut;
  }
  if (cells_of(r) > FILL_LIMIT) return std::unexpected(bad("edit.fill", "range too large"));
  if (d_row > 0) {
    if (r.start.row == r.end.row && r.start.row > 0) --r.start.row;
    out.source = RangeRef(r.start, CellRef{r.start.row, r.end.col});
  } else if (d_col > 0) {
    if (r.start.col == r.end.col && r.start.col > 0) --r.start.col;
    out.source = RangeRef(r.start, CellRef{r.end.row, r.start.col});
  } else if (d_row < 0) {
    out.source = RangeRef(CellRef{r.end.row, r.start.col}, r.end);
  } else {
    out.source = RangeRef(CellRef{r.start.row, r.end.col}, r.end);
  }
  out.target = r;
  return out;
}

JsonResult FillDir::act(Session& session) const {
  if (!source) return json(nullptr);
  auto done = edit_transaction(session,
                               [&](Ctx& ctx) { return fill::fill(ctx, sheet, *source, target, fill::FillMode::Copy); });
  if (!done) return std::unexpected(done.error());
  return json(nullptr);
}

Result<AutoFill> AutoFill::read(const Session& session, const json& params) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  AutoFill out{.sheet = *sheet};
  const auto source_text = str_param(params, "source");
  const auto parsed_source = source_text ? RangeRef::parse(*source_text) : std::nullopt;
  if (parsed_source) {
    out.source = *parsed_source;
  } else {
    auto range = first_range(session, params);
    if (!range) return std::unexpected(range.error());
    out.source = *range;
  }
  const auto target_text = str_param(params, "target");
  const auto target = target_text ? RangeRef::parse(*target_text) : std::nullopt;
  if (!target) return std::unexpected(bad("edit.autoFill", "missing `target`"));
  out.target = *target;
  const std::string mode = str_param(params, "mode").value_or("series");
  if (mode == "copy") out.mode = fill::FillMode::Copy;
  if (mode == "values") out.mode = fill::FillMode::Values;
  if (mode == "formats") out.mode = fill::FillMode::Formats;
  if (mode == "alternate") out.mode = fill::FillMode::Alternate;
  if (cells_of(out.source) > FILL_LIMIT || cells_of(out.target) > FILL_LIMIT) {
    return std::unexpected(bad("edit.autoFill", "range too large"));
  }
  if (!out.target.contains(out.source.start) || !out.target.contains(out.source.end)) {
    return std::unexpected(bad("edit.autoFill", fmt::format("the target {} does not contain the source {}",
                                                            out.target.a1(), out.source.a1())));
  }
  return out;
}

JsonResult AutoFill::act(Session& session) const {
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    if (auto ok = fill::fill(ctx, sheet, source, target, mode); !ok) return ok;
    ctx.sel.ranges = {source.union_with(target)};
    ctx.sel.active = source.start;
    ctx.sel.anchor = source.start;
    return {};
  });
  if (!done) return std::unexpected(done.error());
  return json(nullptr);
}

Result<FillSeries> FillSeries::read(const Session& session, const json& params) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  auto range = first_range(session, params);
  if (!range) return std::unexpected(range.error());
  FillSeries out{.sheet = *sheet, .range = *range};
  if (auto dir = str_param(params, "direction")) {
    out.by_rows = *dir == "rows";
  } else {
    out.by_rows = range->end.col - range->start.col > range->end.row - range->start.row;
  }
  out.type = str_param(params, "type").value_or("linear");
  out.step = f64_param(params, "step").value_or(1);
  out.stop = f64_param(params, "stop");
  out.date_unit = str_param(params, "dateUnit").value_or("day");
  // The lanes run only as far as the sheet's used part, so a whole-sheet
  // selection does not write a million cells into each of 16,384 columns.
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  const auto used = (*doc)->wb->sheets[*sheet]->used_range();
  if (!used) return out;
  if (out.by_rows) {
    out.range.start.row = std::max(out.range.start.row, used->start.row);
    out.range.end.row = std::min(out.range.end.row, used->end.row);
  } else {
    out.range.start.col = std::max(out.range.start.col, used->start.col);
    out.range.end.col = std::min(out.range.end.col, used->end.col);
  }
  if (out.range.start.row > out.range.end.row || out.range.start.col > out.range.end.col) return out;
  if (cells_of(out.range) > FILL_SERIES_LIMIT) {
    return std::unexpected(bad("edit.fillSeries", fmt::format("more than {} cells to fill", FILL_SERIES_LIMIT)));
  }
  return out;
}

JsonResult FillSeries::act(Session& session) const {
  if (range.start.row > range.end.row || range.start.col > range.end.col) return json(nullptr);
  auto done = edit_transaction(
      session, [&](Ctx& ctx) { return fill::series(ctx, sheet, range, by_rows, type, step, stop, date_unit); });
  if (!done) return std::unexpected(done.error());
  return json(nullptr);
}

Result<FlashFill> FlashFill::read(const Session& session, const json& params) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  auto range = first_range(session, params);
  if (!range) return std::unexpected(range.error());
  return FlashFill{.sheet = *sheet, .at = range->start};
}

JsonResult FlashFill::act(Session& session) const {
  std::uint64_t filled = 0;
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    auto n = fill::flash_fill(ctx, sheet, at.row, at.col);
    if (!n) return std::unexpected(n.error());
    filled = *n;
    if (filled == 0) return std::unexpected(EngineError::message(std::string(NO_PATTERN)));
    return {};
  });
  if (!done) return std::unexpected(done.error());
  json out = json::object();
  out["filled"] = filled;
  return out;
}

}  // namespace tabulex_engine::cmd::edit
