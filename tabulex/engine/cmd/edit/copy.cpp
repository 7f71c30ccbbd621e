// Copy and cut record the block with a share of the workbook: no cell is
// copied, and later edits of the document never reach the snapshot. Whole
// rows and columns are cut down to the used part of the sheet first, so the
// text and HTML forms stay bounded.
#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/edit/clip.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/display.hpp"
#include "tabulex/engine/files/html.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;
using tabulex_model::cell::Cell;
using tabulex_model::sheet::Sheet;
using tabulex_model::workbook::Workbook;

namespace {

constexpr std::string_view MULTIPLE = "This action won't work on multiple selections.";

RangeRef clipped(const Sheet& sheet, const RangeRef& range) {
  if (!range.is_whole_cols() && !range.is_whole_rows()) return range;
  RangeRef box = RangeRef::cell(range.start);
  if (const auto used = sheet.used_range()) box = box.union_with(*used);
  return range.intersection(box).value_or(RangeRef::cell(range.start));
}

std::uint32_t saturating_add(std::uint32_t a, std::uint64_t b) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{a} + b, 0xFFFF'FFFFu));
}

template <class Map>
void erase_in(Map& map, const RangeRef& area) {
  std::erase_if(map, [&](const auto& item) { return area.contains(item.first); });
}

}  // namespace

std::optional<std::pair<Workbook, RangeRef>> slide_together(const Workbook& wb, std::size_t sheet_index,
                                                            const std::vector<RangeRef>& areas) {
  if (areas.empty()) return std::nullopt;
  const RangeRef& first = areas.front();
  const bool side = std::ranges::all_of(
      areas, [&](const RangeRef& a) { return a.start.row == first.start.row && a.end.row == first.end.row; });
  const bool stacked = !side && std::ranges::all_of(areas, [&](const RangeRef& a) {
    return a.start.col == first.start.col && a.end.col == first.end.col;
  });
  if (!side && !stacked) return std::nullopt;
  std::vector<RangeRef> sorted = areas;
  std::ranges::stable_sort(sorted, [&](const RangeRef& a, const RangeRef& b) {
    return side ? a.start.col < b.start.col : a.start.row < b.start.row;
  });
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    if (sorted[i].intersection(sorted[i + 1])) return std::nullopt;
  }
  std::uint64_t height = std::uint64_t{first.end.row} - first.start.row + 1;
  std::uint64_t width = std::uint64_t{first.end.col} - first.start.col + 1;
  std::uint64_t sum = 0;
  for (const RangeRef& a : sorted) {
    sum += side ? std::uint64_t{a.end.col} - a.start.col + 1 : std::uint64_t{a.end.row} - a.start.row + 1;
  }
  (side ? width : height) = std::min<std::uint64_t>(sum, 0xFFFF'FFFFu);
  const CellRef top_left = sorted.front().start;
  const auto bottom_right =
      top_left.offset(static_cast<std::int64_t>(height) - 1, static_cast<std::int64_t>(width) - 1);
  if (!bottom_right) return std::nullopt;
  const RangeRef block(top_left, *bottom_right);
  if (sheet_index >= wb.sheets.size()) return std::nullopt;

  Workbook copy = wb;
  Sheet* out = copy.sheet_mut(sheet_index);
  if (!out) return std::nullopt;
  const Sheet& src = *wb.sheets[sheet_index];
  out->take_cells(block);
  // A spill meeting the block goes whole; recalculation places it again.
  std::vector<CellRef> spills;
  out->spills.for_each_meeting(block, [&](const CellRef& anchor, const auto&) { spills.push_back(anchor); });
  for (const CellRef& anchor : spills) out->spills.remove(anchor);
  erase_in(out->comments, block);
  std::erase_if(out->merges, [&](const RangeRef& m) { return m.intersection(block).has_value(); });
  auto& lines = side ? out->cols : out->rows;
  const std::uint32_t lo = side ? block.start.col : block.start.row;
  const std::uint32_t hi = side ? block.end.col : block.end.row;
  std::vector<std::uint32_t> dropped;
  for (const auto& [index, info] : lines) {
    if (index >= lo && index <= hi) dropped.push_back(index);
  }
  for (const std::uint32_t index : dropped) lines.erase(index);

  std::uint32_t running = lo;
  for (const RangeRef& area : sorted) {
    const std::int64_t d_row = side ? 0 : std::int64_t{running} - area.start.row;
    const std::int64_t d_col = side ? std::int64_t{running} - area.start.col : 0;
    const auto place = [&](CellRef from) {
      const auto to = from.offset(d_row, d_col);
      if (!to) return;
      const Cell* stored = src.cell(from.row, from.col);
      out->set_cell(to->row, to->col, Cell::of(src.value(from.row, from.col), stored ? stored->style : 0));
      if (const auto pic = src.cell_pictures.find(from); pic != src.cell_pictures.end()) {
        out->set_picture(to->row, to->col, pic->second);
      }
    };
    for (const auto item : src.cells.iter_range(area)) place(item.at);
    src.spills.for_each_value(area, [&](const CellRef& at, const auto&) {
      if (!src.cell(at.row, at.col)) place(at);
    });
    for (const auto& [at, comment] : src.comments) {
      if (!area.contains(at)) continue;
      if (const auto to = at.offset(d_row, d_col)) out->comments[*to] = comment;
    }
    for (const RangeRef& m : src.merges) {
      if (!area.contains(m.start) || !area.contains(m.end)) continue;
      const auto a = m.start.offset(d_row, d_col);
      const auto b = m.end.offset(d_row, d_col);
      if (a && b) out->merges.push_back(RangeRef(*a, *b));
    }
    const auto& src_lines = side ? src.cols : src.rows;
    const std::uint32_t a_lo = side ? area.start.col : area.start.row;
    const std::uint32_t a_hi = side ? area.end.col : area.end.row;
    for (const auto& [index, info] : src_lines) {
      if (index < a_lo || index > a_hi) continue;
      lines[saturating_add(running, index - a_lo)] = info;
    }
    running = saturating_add(running, std::uint64_t{a_hi} - a_lo + 1);
  }
  return std::pair{std::move(copy), block};
}

Result<Copy> Copy::read_as(const Session& session, const json& params, bool cut) {
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  auto ranges = target_ranges(session, params);
  if (!ranges) return std::unexpected(ranges.error());
  if (cut && ranges->size() > 1) return std::unexpected(EngineError::message(std::string(MULTIPLE)));
  if (ranges->empty()) ranges->push_back(RangeRef::cell((*session.doc())->sel.active));
  return Copy{
      .sheet = *sheet, .ranges = std::move(*ranges), .html = bool_param(params, "html").value_or(false), .cut = cut};
}

JsonResult Copy::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  const DocState& doc = **doc_r;
  const Sheet& source = *doc.wb->sheets[sheet];
  Clipboard clip{.wb = doc.wb, .sheet = sheet, .sheet_name = source.name, .doc_uid = doc.id, .cut = cut};
  if (ranges.size() == 1) {
    clip.range = clipped(source, ranges.front());
  } else {
    std::vector<RangeRef> pieces;
    for (const RangeRef& r : ranges) pieces.push_back(clipped(source, r));
    auto joined = slide_together(*doc.wb, sheet, pieces);
    if (!joined) return std::unexpected(EngineError::message(std::string(MULTIPLE)));
    clip.wb = std::make_shared<const Workbook>(std::move(joined->first));
    clip.range = joined->second;
    clip.pieces = std::move(pieces);
  }
  clip.text = display::range_text(*clip.wb, clip.sheet, clip.range);
  json out = json::object();
  out["range"] = clip.range.a1();
  out["text"] = clip.text;
  if (html) {
    if (auto table = io::range_html(*clip.wb, clip.sheet, clip.range, clip.text)) out["html"] = std::move(*table);
  }
  session.clipboard = std::move(clip);
  return out;
}

JsonResult ClearClipboard::act(Session& session) const {
  session.clipboard.reset();
  session.format_painter.reset();
  return json(nullptr);
}

}  // namespace tabulex_engine::cmd::edit
