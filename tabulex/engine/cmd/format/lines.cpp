// Row heights, column widths, autofit, the default width and hiding. Spans
// come from a "rows"/"cols" text or the selection; every line count is
// bounded whatever the text says, and autofit of columns walks the stored
// cells once rather than every row of every column.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/display.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::format {

using tabulex_core::addr::RangeRef;
using tabulex_model::features::LineInfo;

namespace {

constexpr double MAX_ROW_HEIGHT = 546;  // about 409 points
constexpr double MAX_COL_WIDTH = 1800;  // 255 characters make 1790
constexpr std::uint32_t ROW_SPAN_LIMIT = 1'048'575;
constexpr std::uint32_t COL_SPAN_LIMIT = 16'383;
constexpr std::uint32_t FIT_SPAN_LIMIT = 100'000;

std::uint32_t capped_last(const Span& span, std::uint32_t extra) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(span.second, std::uint64_t{span.first} + extra));
}

Span span_of(const RangeRef& r, bool rows) {
  const auto a = rows ? r.start.row : r.start.col;
  const auto b = rows ? r.end.row : r.end.col;
  return {std::min(a, b), std::max(a, b)};
}

bool in_merge(const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  for (const RangeRef& m : sheet.merges) {
    if (m.contains({row, col}) && !(m.start == m.end)) return true;
  }
  return false;
}

}  // namespace

Result<std::vector<Span>> line_targets(const Session& session, const nlohmann::json& params, bool rows) {
  const std::string_view key = rows ? "rows" : "cols";
  std::vector<Span> spans;
  if (auto text = str_param(params, key)) {
    std::size_t from = 0;
    for (;;) {
      const auto comma = text->find(',', from);
      const std::string piece = text->substr(from, comma == std::string::npos ? std::string::npos : comma - from);
      const auto range = piece.empty() ? std::nullopt : RangeRef::parse(piece);
      if (!range) return std::unexpected(bad(key, fmt::format("not a range: {}", piece)));
      spans.push_back(span_of(*range, rows));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    return spans;
  }
  auto doc = session.doc();
  if (!doc) return std::unexpected(EngineError::no_workbook());
  for (const RangeRef& r : (*doc)->sel.ranges) spans.push_back(span_of(r, rows));
  return spans;
}

JsonResult row_height(Session& session, const nlohmann::json& params) {
  const auto height = f64_param(params, "height");
  if (!height) return std::unexpected(EngineError::invalid("missing `height`"));
  if (!(*height >= 0 && *height <= MAX_ROW_HEIGHT)) {
    return std::unexpected(EngineError::message("Row height must be between 0 and 409 points."));
  }
  auto spans = line_targets(session, params, true);
  if (!spans) return std::unexpected(spans.error());
  const auto size = static_cast<float>(*height);
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    auto s = ctx.sheet_mut(ctx.wb.active_sheet);
    if (!s) return std::unexpected(s.error());
    for (const Span& span : *spans) {
      const auto last = capped_last(span, ROW_SPAN_LIMIT);
      for (std::uint32_t row = span.first;; ++row) {
        (*s)->rows.update(row, [&](LineInfo& li) {
          li.size = size;
          li.hidden = *height == 0;
          li.custom = true;
        });
        if (row == last) break;
      }
    }
    ctx.full_recalc = true;
    return {};
  });
  if (!done) return std::unexpected(done.error());
  return nullptr;
}

JsonResult col_width(Session& session, const nlohmann::json& params) {
  double width = 0;
  if (auto given = f64_param(params, "width")) {
    width = *given;
  } else if (auto chars = f64_param(params, "chars")) {
    width = *chars <= 0 ? 0 : *chars < 1 ? std::round(*chars * 12) : std::round(*chars * 7 + 5);
  } else {
    return std::unexpected(EngineError::invalid("missing `width`"));
  }
  if (!(width >= 0 && width <= MAX_COL_WIDTH)) {
    return std::unexpected(EngineError::message("Column width must be between 0 and 255 characters."));
  }
  auto spans = line_targets(session, params, false);
  if (!spans) return std::unexpected(spans.error());
  const auto size = static_cast<float>(width);
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    auto s = ctx.sheet_mut(ctx.wb.active_sheet);
    if (!s) return std::unexpected(s.error());
    for (const Span& span : *spans) {
      for (std::uint32_t col = span.first;; ++col) {
        (*s)->cols.update(col, [&](LineInfo& li) {
          li.size = size;
          li.hidden = width == 0;
        });
        if (col == span.second) break;
      }
    }
    return {};
  });
  if (!done) return std::unexpected(done.error());
  return nullptr;
}

JsonResult default_width(Session& session, const nlohmann::json& params) {
  const auto width = f64_param(params, "width");
  if (!width) return std::unexpected(EngineError::invalid("missing `width`"));
  const auto size = static_cast<float>(std::clamp(*width, 0.0, MAX_COL_WIDTH));
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    auto s = ctx.sheet_mut(ctx.wb.active_sheet);
    if (!s) return std::unexpected(s.error());
    (*s)->default_col_width = size;
    return {};
  });
  if (!done) return std::unexpected(done.error());
  return nullptr;
}

JsonResult autofit_cols(Session& session, const nlohmann::json& params) {
  auto spans = line_targets(session, params, false);
  if (!spans) return std::unexpected(spans.error());
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    if (ctx.wb.active_sheet >= ctx.wb.sheets.size()) return std::unexpected(EngineError::message("no such sheet"));
    const std::size_t index = ctx.wb.active_sheet;
    const Sheet& sheet = *ctx.wb.sheets[index];
    const auto used = sheet.used_range();
    if (!used || spans->empty()) return {};
    // Which columns are measured, and the widest line met in each.
    std::vector<bool> wanted(tabulex_core::addr::MAX_COL + 1, false);
    std::uint32_t lo = tabulex_core::addr::MAX_COL;
    std::uint32_t hi = 0;
    for (const Span& span : *spans) {
      const auto last = capped_last(span, COL_SPAN_LIMIT);
      for (std::uint32_t c = span.first; c <= last; ++c) wanted[c] = true;
      lo = std::min(lo, span.first);
      hi = std::max(hi, last);
    }
    std::vector<float> widest(tabulex_core::addr::MAX_COL + 1, 0.0f);
    // Number formats parsed once per style met, not once per cell.
    std::unordered_map<tabulex_model::style::StyleId, tabulex_numfmt::NumberFormat> formats;
    // One walk over the stored cells of the used rows: an empty column costs
    // nothing, however many rows the sheet has.
    const RangeRef area = RangeRef::as_written({used->start.row, lo}, {used->end.row, hi});
    for (const auto item : sheet.cells.iter_range(area)) {
      const auto [row, col] = item.at;
      if (!wanted[col] || (!sheet.merges.empty() && in_merge(sheet, row, col))) continue;
      const auto style_id = item.cell.style;
      const auto& st = ctx.wb.styles.get(style_id);
      std::string text;
      if (sheet.show_formulas && item.cell.formula && !display::formula_hidden(ctx.wb, sheet, row, col)) {
        text = "=" + item.cell.formula->text;
      } else {
        auto fmt = formats.find(style_id);
        if (fmt == formats.end()) fmt = formats.emplace(style_id, display::parsed(st.num_fmt.code())).first;
        // A cell with no content of its own shows what spills into it.
        const bool own = item.cell.formula || !item.cell.value.is_empty();
        text = display::shown_text(own ? item.cell.value : sheet.value(row, col), fmt->second, ctx.wb);
      }
      const float room = sheet.filter_button_space(row, col) + static_cast<float>(st.align.indent) * 9.0f;
      for_each_line(text, [&](std::string_view line) {
        const float total = room + (approx_text_width(line, st.font.size, st.font.bold) + 6.0f);
        widest[col] = std::max(widest[col], total);
      });
    }
    auto s = ctx.sheet_mut(index);
    if (!s) return std::unexpected(s.error());
    for (const Span& span : *spans) {
      const auto last = capped_last(span, COL_SPAN_LIMIT);
      for (std::uint32_t col = span.first; col <= last; ++col) {
        if (!(widest[col] > 0)) continue;
        const float width = std::ceil(std::clamp(widest[col], 8.0f, 1785.0f));
        (*s)->cols.update(col, [&](LineInfo& li) {
          li.size = width;
          li.hidden = false;
        });
      }
    }
    return {};
  });
  if (!done) return std::unexpected(done.error());
  return nullptr;
}

JsonResult autofit_rows(Session& session, const nlohmann::json& params) {
  auto spans = line_targets(session, params, true);
  if (!spans) return std::unexpected(spans.error());
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    ctx.full_recalc = true;
    const std::size_t index = ctx.wb.active_sheet;
    if (index >= ctx.wb.sheets.size()) return {};
    Sheet* sheet = nullptr;
    for (const Span& span : *spans) {
      const auto last = capped_last(span, FIT_SPAN_LIMIT);
      for (std::uint32_t row = span.first;; ++row) {
        const auto* rec = ctx.wb.sheets[index]->rows.find_record(row);
        if (rec && (rec->custom || rec->hidden)) {
          if (!sheet) {
            auto s = ctx.sheet_mut(index);
            if (!s) return std::unexpected(s.error());
            sheet = *s;
          }
          sheet->rows.update(row, [](LineInfo& li) { li.custom = li.hidden = false; });
        }
        ctx.fit_row(index, row);
        if (row == last) break;
      }
    }
    return {};
  });
  if (!done) return std::unexpected(done.error());
  return nullptr;
}

JsonResult hide(Session& session, const nlohmann::json& params, bool rows, bool hiding) {
  auto spans = line_targets(session, params, rows);
  if (!spans) return std::unexpected(spans.error());
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    auto s = ctx.sheet_mut(ctx.wb.active_sheet);
    if (!s) return std::unexpected(s.error());
    auto& lines = rows ? (*s)->rows : (*s)->cols;
    for (Span span : *spans) {
      // Unhiding one selected line shows its hidden neighbours.
      if (!hiding && span.first == span.second) span = {span.first == 0 ? 0 : span.first - 1, span.second + 1};
      if (span.second < span.first) continue;
      const auto last = capped_last(span, ROW_SPAN_LIMIT);
      if (hiding) {
        for (std::uint32_t line = span.first;; ++line) {
          lines.update(line, [](LineInfo& li) { li.hidden = true; });
          if (line == last) break;
        }
        continue;
      }
      // Only existing records are visited, so unhiding never grows the map.
      std::vector<std::uint32_t> found;
      const auto& view = lines;
      for (auto it = view.lower_bound(span.first); it != view.end() && it->first <= last; ++it) {
        if (it->second.hidden || it->second.size == 0.0f) found.push_back(it->first);
      }
      for (const auto line : found) {
        lines.update(line, [](LineInfo& li) {
          li.hidden = false;
          if (li.size == 0.0f) li.size.reset();
        });
      }
    }
    ctx.full_recalc = true;
    return {};
  });
  if (!done) return std::unexpected(done.error());
  return nullptr;
}

}  // namespace tabulex_engine::cmd::format
