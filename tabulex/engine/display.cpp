// Display, edit and clipboard texts of cells and the selection statistics.
// The format cache is emptied whole when it passes its limit, which bounds
// its memory without bookkeeping; parsed formats are shared by reference, so
// one handed out stays valid after the cache lets go of it.
#include "tabulex/engine/display.hpp"

#include <cmath>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/core/date.hpp"
#include "tabulex/core/parse.hpp"
#include "tabulex/numfmt/format.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::display {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;

namespace {

struct Cache {
  std::mutex lock;
  std::unordered_map<std::string, tabulex_numfmt::NumberFormat> map;
};

Cache& cache() {
  static Cache c;
  return c;
}

bool date1904(const Workbook& wb) { return wb.date_system == tabulex_core::date::DateSystem::D1904; }

std::string_view code_at(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  return wb.styles.get(sheet.style_id(row, col)).num_fmt.code();
}

// One space where a fill character would repeat, when the position is a
// character boundary inside the text.
std::string place_fill(tabulex_numfmt::Formatted f) {
  if (!f.fill) return std::move(f.text);
  const std::size_t at = f.fill->second;
  if (at > f.text.size()) return std::move(f.text);
  if (at < f.text.size() && (static_cast<unsigned char>(f.text[at]) & 0xC0) == 0x80) return std::move(f.text);
  f.text.insert(at, 1, ' ');
  return std::move(f.text);
}

bool shows_formula(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  const auto* cell = sheet.cell(row, col);
  return sheet.show_formulas && cell && cell->formula && !formula_hidden(wb, sheet, row, col);
}

std::string two(int v) { return fmt::format("{:02}", v); }

}  // namespace

nlohmann::json Stats::to_json() const {
  nlohmann::json out = nlohmann::json::object();
  out["count"] = count;
  out["numeric"] = numeric;
  out["sum"] = sum;
  out["min"] = min;
  out["max"] = max;
  out["average"] = average ? nlohmann::json(*average) : nlohmann::json(nullptr);
  return out;
}

tabulex_numfmt::NumberFormat parsed(std::string_view code) {
  auto& c = cache();
  const std::string key(code);
  {
    std::lock_guard guard(c.lock);
    if (auto it = c.map.find(key); it != c.map.end()) return it->second;
  }
  auto fresh = tabulex_numfmt::NumberFormat::parse(code);
  std::lock_guard guard(c.lock);
  if (c.map.size() > CACHE_LIMIT) c.map.clear();
  c.map.insert_or_assign(key, fresh);
  return fresh;
}

std::size_t cache_size() {
  std::lock_guard guard(cache().lock);
  return cache().map.size();
}

tabulex_numfmt::Formatted format(const Value& value, std::string_view code, const Workbook& wb) {
  return tabulex_numfmt::format_value(value, parsed(code), date1904(wb));
}

std::string shown_text(const Value& value, const tabulex_numfmt::NumberFormat& number_format, const Workbook& wb) {
  return place_fill(tabulex_numfmt::format_value(value, number_format, date1904(wb)));
}

std::string value_text(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  return shown_text(sheet.value(row, col), parsed(code_at(wb, sheet, row, col)), wb);
}

std::string cell_text(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  if (shows_formula(wb, sheet, row, col)) return "=" + sheet.cell(row, col)->formula->text;
  return value_text(wb, sheet, row, col);
}

bool formula_hidden(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  if (!sheet.protection) return false;
  CellRef deciding{row, col};
  const auto* cell = sheet.cell(row, col);
  if (!cell || !cell->formula) {
    const auto anchor = sheet.spills.anchor_at(CellRef{row, col});
    if (!anchor) return false;
    deciding = *anchor;
  }
  return wb.styles.get(sheet.style_id(deciding.row, deciding.col)).protection.hidden;
}

std::string edit_text(const Workbook& wb, const Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  std::string base = sheet.input_text(row, col);
  const auto* cell = sheet.cell(row, col);
  if (!cell || cell->formula || !cell->value.is_number()) return base;
  const auto fmt_code = wb.styles.get(cell->style).num_fmt.code();
  const auto number_format = parsed(fmt_code);
  if (!number_format.is_date()) return base;
  const double x = cell->value.as_number();
  const auto reads_back = [&](const std::string& text) {
    const auto p = tabulex_core::parse::parse_input(text, wb.date_system);
    return p.value.is_number() && std::fabs(p.value.as_number() - x) < 1e-9;
  };
  std::string shown = place_fill(tabulex_numfmt::format_value(cell->value, number_format, date1904(wb)));
  if (reads_back(shown)) return shown;
  const auto parts = tabulex_core::date::datetime_from_serial(wb.date_system, x);
  if (!parts) return base;
  const std::string time = two(parts->hour) + ":" + two(parts->minute) + ":" + two(parts->second);
  const std::string date = fmt::format("{:04}-{:02}-{:02}", parts->year, parts->month, parts->day);
  std::string canonical;
  if (x < 1) {
    canonical = time;
  } else if (x != std::floor(x)) {
    canonical = date + " " + time;
  } else {
    canonical = date;
  }
  return reads_back(canonical) ? canonical : base;
}

std::string range_text(const Workbook& wb, std::size_t sheet_index, const RangeRef& range) {
  if (sheet_index >= wb.sheets.size()) return {};
  const Sheet& sheet = *wb.sheets[sheet_index];
  RangeRef r = range;
  const std::uint64_t rows = std::uint64_t{r.end.row} - r.start.row + 1;
  const std::uint64_t cols = std::uint64_t{r.end.col} - r.start.col + 1;
  if (rows * cols > 2'000'000) {
    if (rows > 2'000) r.end.row = r.start.row + 1'999;
    if (cols > 1'000) r.end.col = r.start.col + 999;
  }
  std::string out;
  for (std::uint64_t row = r.start.row; row <= r.end.row; ++row) {
    const auto rr = static_cast<std::uint32_t>(row);
    if (sheet.is_row_hidden(rr)) continue;
    for (std::uint64_t col = r.start.col; col <= r.end.col; ++col) {
      const auto cc = static_cast<std::uint32_t>(col);
      if (col != r.start.col) out += '\t';
      const std::string text =
          shows_formula(wb, sheet, rr, cc) ? "=" + sheet.cell(rr, cc)->formula->text : value_text(wb, sheet, rr, cc);
      if (text.find_first_of("\t\n\"") == std::string::npos) {
        out += text;
        continue;
      }
      out += '"';
      for (char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
      }
      out += '"';
    }
    out += '\n';
  }
  return out;
}

Stats stats(const Sheet& sheet, const std::vector<RangeRef>& ranges) {
  Stats s;
  const auto used = sheet.used_range();
  std::unordered_set<CellRef> seen;
  bool any = false;
  const auto visit = [&](CellRef at, const Value& value) {
    if (!seen.insert(at).second) return;
    if (sheet.is_row_hidden(at.row) || value.is_empty()) return;
    ++s.count;
    if (!value.is_number()) return;
    const double x = value.as_number();
    ++s.numeric;
    s.sum += x;
    s.min = any ? std::min(s.min, x) : x;
    s.max = any ? std::max(s.max, x) : x;
    any = true;
  };
  for (const auto& range : ranges) {
    if (!used) break;
    const auto part = range.intersection(*used);
    if (!part) continue;
    for (const auto item : sheet.cells.iter_range(*part)) visit(item.at, item.cell.value);
    sheet.spills.for_each_value(*part, visit);
  }
  if (s.numeric > 0) s.average = s.sum / static_cast<double>(s.numeric);
  return s;
}

}  // namespace tabulex_engine::display
