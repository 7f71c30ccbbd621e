// What of the active sheet prints and where its pages break: the print area
// (one range), the title rows and columns (both always written), and manual
// page breaks, each list kept ascending, without duplicates and never at 0.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/view/active_sheet.hpp"
#include "tabulex/engine/cmd/view/view.hpp"
#include "tabulex/engine/session.hpp"

namespace tabulex_engine::cmd::view {

using nlohmann::json;
using tabulex_model::sheet::Sheet;

namespace {

// Only the JSON value true sets a switch.
bool set(const json& params, std::string_view key) { return bool_param(params, key).value_or(false); }

std::optional<RangeRef> range_text(const json& params, std::string_view key) {
  const auto text = str_param(params, key);
  return text ? RangeRef::parse(*text) : std::nullopt;
}

void insert_break(std::vector<std::uint32_t>& list, std::uint32_t at) {
  if (at == 0) return;
  const auto it = std::lower_bound(list.begin(), list.end(), at);
  if (it != list.end() && *it == at) return;
  list.insert(it, at);
}

// Older files may hold breaks out of order or twice; an insert puts them right.
void settle(std::vector<std::uint32_t>& list) {
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  std::erase(list, 0u);
}

}  // namespace

JsonResult print_area(Session& session, const json& params) {
  const bool clear = set(params, "clear");
  // Read even when clearing, so a bad range text fails the clear too.
  auto ranges = target_ranges(session, params);
  if (!ranges) return std::unexpected(ranges.error());
  return on_active_sheet(session, [&](Sheet& sheet) -> Result<json> {
    if (clear || ranges->empty()) {
      sheet.print.print_area.reset();
    } else {
      sheet.print.print_area = ranges->front();
    }
    return json(nullptr);
  });
}

JsonResult print_titles(Session& session, const json& params) {
  const auto rows = range_text(params, "rows");
  const auto cols = range_text(params, "cols");
  return on_active_sheet(session, [&](Sheet& sheet) -> Result<json> {
    sheet.print.title_rows.reset();
    sheet.print.title_cols.reset();
    if (rows) sheet.print.title_rows = std::pair{rows->start.row, rows->end.row};
    if (cols) sheet.print.title_cols = std::pair{cols->start.col, cols->end.col};
    return json(nullptr);
  });
}

JsonResult breaks(Session& session, const json& params) {
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  auto cell = cell_param(session, params, "cell");
  if (!cell) return std::unexpected(cell.error());
  const CellRef at = cell->value_or((*doc)->sel.active);
  const bool reset = set(params, "reset");
  const bool insert = set(params, "insert") || !set(params, "remove");
  return on_active_sheet(session, [&](Sheet& sheet) -> Result<json> {
    auto& print = sheet.print;
    if (reset) {
      print.row_breaks.clear();
      print.col_breaks.clear();
    } else if (insert) {
      settle(print.row_breaks);
      settle(print.col_breaks);
      insert_break(print.row_breaks, at.row);
      insert_break(print.col_breaks, at.col);
    } else {
      std::erase(print.row_breaks, at.row);
      std::erase(print.col_breaks, at.col);
    }
    return json(nullptr);
  });
}

}  // namespace tabulex_engine::cmd::view
