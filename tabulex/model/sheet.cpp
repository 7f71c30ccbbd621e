// Cell access and geometry of a sheet. The geometry keeps no cumulative
// offsets: it walks the line records before the line asked for and covers
// each stretch of default-size lines with one multiplication or division, so
// a sheet with few custom lines answers in a few steps.
#include "tabulex/model/sheet.hpp"

#include <algorithm>
#include <cmath>

namespace tabulex_model::sheet {

using cell::Cell;
using features::LineInfo;
using features::LineMap;

std::string_view visibility_name(Visibility v) {
  switch (v) {
    case Visibility::Visible: return "Visible";
    case Visibility::Hidden: return "Hidden";
    case Visibility::VeryHidden: return "VeryHidden";
  }
  return "Visible";
}

// ---- cells ----

style::StyleId Sheet::inherited_style(std::uint32_t row, std::uint32_t col) const {
  if (auto it = rows.find(row); it != rows.end() && it->second.style) return *it->second.style;
  if (auto it = cols.find(col); it != cols.end() && it->second.style) return *it->second.style;
  return 0;
}

Value Sheet::value(std::uint32_t row, std::uint32_t col) const {
  const Value* v = value_ref(row, col);
  return v ? *v : Value();
}

const Value* Sheet::value_ref(std::uint32_t row, std::uint32_t col) const {
  if (const Cell* c = cells.get(row, col); c && (!c->value.is_empty() || c->formula)) {
    return &c->value;
  }
  return spills.value_at(CellRef{row, col});
}

style::StyleId Sheet::style_id(std::uint32_t row, std::uint32_t col) const {
  if (const Cell* c = cells.get(row, col)) return c->style;
  return inherited_style(row, col);
}

std::string Sheet::input_text(std::uint32_t row, std::uint32_t col) const {
  if (cell_pictures.contains(CellRef{row, col})) return {};
  if (const Cell* c = cells.get(row, col)) return c->input_text();
  return {};
}

void Sheet::set_cell(std::uint32_t row, std::uint32_t col, Cell cell) {
  cell_pictures.erase(CellRef{row, col});
  cells.set(row, col, std::move(cell));
}

void Sheet::set_value(std::uint32_t row, std::uint32_t col, Value value) {
  style::StyleId style = style_id(row, col);
  cell_pictures.erase(CellRef{row, col});
  cells.set(row, col, Cell::of(std::move(value), style));
}

void Sheet::set_style(std::uint32_t row, std::uint32_t col, style::StyleId style) {
  Cell next;
  if (const Cell* c = cells.get(row, col)) next = *c;
  next.style = style;
  cells.set(row, col, std::move(next));
}

void Sheet::set_picture(std::uint32_t row, std::uint32_t col, std::shared_ptr<const cell::CellPicture> picture) {
  style::StyleId style = style_id(row, col);
  cells.set(row, col, Cell::of(Value::error(tabulex_core::value::CellError::Value), style));
  cell_pictures.insert_or_assign(CellRef{row, col}, std::move(picture));
}

std::optional<Cell> Sheet::remove_cell(std::uint32_t row, std::uint32_t col) {
  cell_pictures.erase(CellRef{row, col});
  return cells.remove(row, col);
}

std::vector<std::pair<CellRef, Cell>> Sheet::take_cells(const RangeRef& range) {
  std::erase_if(cell_pictures, [&](const auto& entry) { return range.contains(entry.first); });
  return cells.take_range(range);
}

std::optional<RangeRef> Sheet::used_range() const {
  std::optional<RangeRef> used = cells.used_range();
  for (const auto& [anchor, spill] : spills.areas()) {
    used = used ? used->union_with(spill.range) : spill.range;
  }
  return used;
}

std::optional<RangeRef> Sheet::merge_at(std::uint32_t row, std::uint32_t col) const {
  for (const RangeRef& m : merges) {
    if (m.contains(CellRef{row, col})) return m;
  }
  return std::nullopt;
}

const features::Table* Sheet::table_at(std::uint32_t row, std::uint32_t col) const {
  for (const features::Table& t : tables) {
    if (t.range.contains(CellRef{row, col})) return &t;
  }
  return nullptr;
}

// ---- geometry ----

namespace {

double effective_size(const LineInfo& info, double default_size) {
  if (info.hidden) return 0.0;
  return info.size ? double(*info.size) : default_size;
}

float line_size(const LineMap& lines, std::uint32_t line, float default_size) {
  auto it = lines.find(line);
  if (it == lines.end()) return default_size;
  if (it->second.hidden) return 0.0f;
  return it->second.size.value_or(default_size);
}

double line_start(const LineMap& lines, std::uint32_t line, float default_size) {
  double d = default_size;
  double y = double(line) * d;
  for (auto it = lines.begin(); it != lines.end() && it->first < line; ++it) {
    y += effective_size(it->second, d) - d;
  }
  return y;
}

// floor(x) limited to 0..4,294,967,295; NaN gives 0.
std::uint64_t floor_u32(double x) {
  if (!(x > 0)) return 0;
  if (x >= 4294967295.0) return 4294967295u;
  return static_cast<std::uint64_t>(std::floor(x));
}

bool line_hidden(const LineMap& lines, std::uint32_t line) {
  auto it = lines.find(line);
  return it != lines.end() && it->second.hidden;
}

}  // namespace

std::uint32_t line_at(double p, double d, const LineMap& lines, std::uint32_t n) {
  if (!(p > 0)) return 0;
  const std::uint64_t last = n == 0 ? 0 : n - 1;
  auto clamp_last = [&](std::uint64_t v) { return static_cast<std::uint32_t>(std::min(last, v)); };
  std::uint64_t s = 0;
  double o = 0.0;
  for (const auto& [j, info] : lines) {
    double t = double(j - s) * d + o;
    if (t > p) return clamp_last(s + floor_u32((p - o) / d));
    double b = t + effective_size(info, d);
    if (b > p) return clamp_last(j);
    s = std::uint64_t{j} + 1;
    o = b;
  }
  if (!(d > 0)) return clamp_last(s);
  double v = double(s) + std::floor((p - o) / d);
  if (!(v < double(n))) return clamp_last(UINT64_MAX);
  return clamp_last(floor_u32(v));
}

float Sheet::row_height(std::uint32_t row) const { return line_size(rows, row, default_row_height); }
float Sheet::col_width(std::uint32_t col) const { return line_size(cols, col, default_col_width); }
bool Sheet::is_row_hidden(std::uint32_t row) const { return line_hidden(rows, row); }
bool Sheet::is_col_hidden(std::uint32_t col) const { return line_hidden(cols, col); }
double Sheet::row_top(std::uint32_t row) const { return line_start(rows, row, default_row_height); }
double Sheet::col_left(std::uint32_t col) const { return line_start(cols, col, default_col_width); }
std::uint32_t Sheet::row_at(double y) const { return line_at(y, default_row_height, rows, ROW_COUNT); }
std::uint32_t Sheet::col_at(double x) const { return line_at(x, default_col_width, cols, COL_COUNT); }

bool Sheet::is_row_filtered(std::uint32_t row) const {
  if (!is_row_hidden(row)) return false;
  const auto holds_row = [row](const std::optional<RangeRef>& data) {
    return data && data->start.row <= row && row <= data->end.row;
  };
  if (autofilter && !autofilter->criteria.empty() && holds_row(autofilter->data_range())) return true;
  for (const features::Table& t : tables) {
    if (!t.filter.empty() && holds_row(t.data_range())) return true;
  }
  return false;
}

float Sheet::filter_button_space(std::uint32_t row, std::uint32_t col) const {
  auto header_cell = [&](const RangeRef& r) { return row == r.start.row && r.start.col <= col && col <= r.end.col; };
  bool button = autofilter && header_cell(autofilter->range);
  for (const features::Table& t : tables) {
    if (button) break;
    button = t.filter_button && t.header_row && header_cell(t.range);
  }
  if (!button) return 0.0f;
  float z = std::clamp(float(zoom) / 100.0f, 0.1f, 1.0f);
  return 16.666666f / z;
}

bool operator==(const Sheet& a, const Sheet& b) {
  auto same_pictures = [](const PictureMap& x, const PictureMap& y) {
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& p, const auto& q) {
      return p.first == q.first && (p.second == q.second || (p.second && q.second && *p.second == *q.second));
    });
  };
  return a.name == b.name && a.cells.len() == b.cells.len() && a.cells.diff(b.cells).empty() &&
         same_pictures(a.cell_pictures, b.cell_pictures) && a.spills == b.spills && a.cols == b.cols &&
         a.rows == b.rows && a.merges == b.merges && a.default_col_width == b.default_col_width &&
         a.default_row_height == b.default_row_height && a.freeze == b.freeze && a.tab_color == b.tab_color &&
         a.visibility == b.visibility && a.show_gridlines == b.show_gridlines && a.show_headings == b.show_headings &&
         a.show_formulas == b.show_formulas && a.show_zeros == b.show_zeros && a.right_to_left == b.right_to_left &&
         a.zoom == b.zoom && a.cond_formats == b.cond_formats && a.validations == b.validations &&
         a.tables == b.tables && a.autofilter == b.autofilter && a.comments == b.comments &&
         a.hyperlinks == b.hyperlinks && a.charts == b.charts && a.images == b.images && a.shapes == b.shapes &&
         a.sparklines == b.sparklines && a.slicers == b.slicers && a.pivots == b.pivots &&
         a.protection == b.protection && a.edit_ranges == b.edit_ranges && a.print == b.print &&
         a.view_active == b.view_active && a.view_top_left == b.view_top_left && a.view == b.view &&
         a.preserved == b.preserved;
}

}  // namespace tabulex_model::sheet
