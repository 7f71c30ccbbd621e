// Locked-cell and array checks and the automatic row height.
#include "tabulex/engine/cmd/checks.hpp"

#include <cmath>

#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/engine/display.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_model::cell::Cell;

namespace {

bool empty_cell(const Cell* c) { return !c || (!c->formula && c->value.is_empty()); }

float round_half_away(float x) { return std::round(x); }

}  // namespace

bool same_content(const Cell* a, const Cell* b) {
  if (!a && !b) return true;
  if (!a || !b) return empty_cell(a ? a : b);
  if (!a->formula && !b->formula) {
    const auto& x = a->value;
    const auto& y = b->value;
    if (x.is_number() && y.is_number()) return x.as_number() == y.as_number();
    return x == y;
  }
  if (a->formula && b->formula) {
    return a->formula->text == b->formula->text && a->formula->array == b->formula->array;
  }
  return false;
}

const Sheet* paired_sheet(const Sheet* old, std::size_t old_index, const Workbook& before, const Workbook& now,
                          const SheetOrigins& origins) {
  bool any_lineage = false;
  for (const auto& s : now.sheets) {
    if (s.get() == old) return s.get();
    auto it = origins.find(s.get());
    if (it == origins.end()) continue;
    any_lineage = true;
    if (it->second == old) return s.get();
  }
  // Without a lineage record (a step that copied sheets itself), the sheet at
  // the same position stands for it as long as no sheet was added or removed.
  if (!any_lineage && before.sheets.size() == now.sheets.size() && old_index < now.sheets.size()) {
    return now.sheets[old_index].get();
  }
  return nullptr;
}

std::optional<std::string> locked_cell_error(const Sheet& sheet, std::uint32_t row, std::uint32_t col,
                                             const UnlockedRanges& unlocked) {
  std::optional<std::string> remembered;
  for (const auto& range : sheet.edit_ranges) {
    if (!range.contains(row, col)) continue;
    if (!range.password) return std::nullopt;
    for (const auto& [name, title] : unlocked) {
      if (name == sheet.name && title == range.title) return std::nullopt;
    }
    if (!remembered) remembered = range.title;
  }
  if (remembered) {
    return "The range \"" + *remembered +
           "\" needs its password before it can be changed (Review \xE2\x80\xBA Allow Edit Ranges).";
  }
  return std::string("The cell or chart you're trying to change is on a protected sheet.");
}

Result<void> check_protection(const Workbook& old_wb, const Workbook& new_wb, const UnlockedRanges& unlocked,
                              const SheetOrigins& origins) {
  for (std::size_t i = 0; i < old_wb.sheets.size(); ++i) {
    const Sheet& old_sheet = *old_wb.sheets[i];
    if (!old_sheet.protection) continue;
    const Sheet* now = paired_sheet(&old_sheet, i, old_wb, new_wb, origins);
    if (!now || now == &old_sheet || !now->protection) continue;
    for (const CellRef at : old_sheet.cells.diff(now->cells)) {
      if (same_content(old_sheet.cell(at.row, at.col), now->cell(at.row, at.col))) continue;
      if (!old_wb.styles.get(old_sheet.style_id(at.row, at.col)).protection.locked) continue;
      if (auto message = locked_cell_error(old_sheet, at.row, at.col, unlocked)) {
        return std::unexpected(EngineError::message(std::move(*message)));
      }
    }
  }
  return {};
}

Result<void> check_arrays(const Workbook& old_wb, const Workbook& new_wb, const SheetOrigins& origins) {
  for (std::size_t i = 0; i < old_wb.sheets.size(); ++i) {
    const Sheet& old_sheet = *old_wb.sheets[i];
    if (old_sheet.spills.empty()) continue;
    const Sheet* now = paired_sheet(&old_sheet, i, old_wb, new_wb, origins);
    if (!now || now == &old_sheet) continue;
    for (const CellRef at : old_sheet.cells.diff(now->cells)) {
      const Cell* fresh = now->cell(at.row, at.col);
      if (empty_cell(fresh)) continue;
      if (!old_sheet.spills.value_at(at)) continue;
      if (same_content(old_sheet.cell(at.row, at.col), fresh)) continue;
      for (const auto& [anchor, spilled] : old_sheet.spills.areas()) {
        if (anchor == at) continue;
        const Cell* head = now->cell(anchor.row, anchor.col);
        if (!head || !head->formula || !head->formula->array) continue;
        const RangeRef& block = *head->formula->array;
        if (block.start == anchor && block.contains(at)) {
          return std::unexpected(EngineError::message("You can't change part of an array."));
        }
      }
    }
  }
  return {};
}

void auto_row_height(Workbook& wb, std::size_t sheet_index, std::uint32_t row) {
  if (sheet_index >= wb.sheets.size()) return;
  const Sheet& sheet = *wb.sheets[sheet_index];
  const auto rec = sheet.rows.find(row);
  if (rec != sheet.rows.end() && rec->second.custom) return;
  const float d = sheet.default_row_height;
  const auto slots = sheet.cells.row(row, 0, tabulex_core::addr::MAX_COL);

  bool measure = false;
  for (const auto item : slots) {
    const auto& st = wb.styles.get(item.cell.style);
    if (!(st.font.size <= 11.0f) || st.align.wrap ||
        (item.cell.value.is_text() && item.cell.value.as_text().find('\n') != std::string_view::npos)) {
      measure = true;
      break;
    }
  }
  const auto one_line = [d](float m) {
    const float a = round_half_away(1.8f * m);
    const float b = d * m / 11.0f;
    return std::isnan(b) ? a : std::max(a, b);
  };
  std::optional<float> height;
  if (measure) {
    float e = d;
    for (const auto item : slots) {
      const auto& slot = item.cell;
      const auto col = item.col;
      const auto& st = wb.styles.get(slot.style);
      const float m = st.font.size;
      float candidate = 0;
      if (slot.value.is_empty() && !slot.formula) {
        if (!(m > 11.0f)) continue;
        candidate = one_line(m);
      } else {
        std::string text;
        if (sheet.show_formulas && slot.formula && !display::formula_hidden(wb, sheet, row, col)) {
          text = "=" + slot.formula->text;
        } else {
          text = display::value_text(wb, sheet, row, col);
        }
        // Lines as written, or as wrapped into the column's width.
        const float avail = std::max(std::max(sheet.col_width(col), 1.0f) - 6.0f, 1.0f);
        std::size_t count = 0;
        float total = 0;
        format::for_each_line(text, [&](std::string_view line) {
          ++count;
          if (st.align.wrap) {
            total += std::max(std::ceil(format::approx_text_width(line, m, st.font.bold) / avail), 1.0f);
          }
        });
        float n = static_cast<float>(std::max<std::size_t>(count, 1));
        if (st.align.wrap) n = std::max(total, 1.0f);
        candidate = n > 1.0f ? std::ceil(m * 96.0f / 72.0f * 1.22f * n + 5.0f) : one_line(m);
      }
      candidate = std::min(candidate, 546.0f);
      if (candidate > e) e = candidate;
    }
    if (std::fabs(e - d) >= 0.5f) height = e;
  }
  // Change the record only when it must change, so an untouched row never
  // copies the sheet.
  const bool has_rec = rec != sheet.rows.end();
  if (!height && (!has_rec || !rec->second.size)) return;
  if (height && has_rec && rec->second.size == height) return;
  Sheet* s = wb.sheet_mut(sheet_index);
  s->rows.update(row, [&](tabulex_model::features::LineInfo& li) { li.size = height; });
}

}  // namespace tabulex_engine::cmd
