// Formula rewriting runs on the shared trees: a formula none of whose
// references the edit changes is only read, so an insertion near the bottom of
// a large sheet copies, reprints and stores only the formulas that point below
// it. Formulas read from files carry no tree; they are parsed and keep their
// text unless the printed, adjusted tree differs from it.
#include "tabulex/model/restructure.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "support/text.hpp"
#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"
#include "tabulex/formula/reach.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_model::restructure {

namespace {

namespace ast = tabulex_formula::ast;
namespace adjust = tabulex_formula::adjust;
namespace printer = tabulex_formula::printer;
using cell::Formula;
using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

// A node spans a few cache lines; its kind is stored at the end.
void prefetch_node(const ast::Expr* node) {
  if (!node) return;
  __builtin_prefetch(node);
  __builtin_prefetch(reinterpret_cast<const char*>(node) + sizeof(ast::Expr) - 1);
}

// Array blocks follow only edits that insert or delete lines or cells.
bool moves_blocks(const Edit& edit) {
  return std::holds_alternative<Edit::InsertLines>(edit.v) || std::holds_alternative<Edit::DeleteLines>(edit.v) ||
         std::holds_alternative<Edit::InsertCells>(edit.v) || std::holds_alternative<Edit::DeleteCells>(edit.v);
}

// A block of the edited sheet after the edit, as a reference to it would be
// adjusted; none when the edit deletes it.
std::optional<RangeRef> moved_block(const RangeRef& block, const Edit& edit) {
  const ast::Anchor first{block.start.row, block.start.col, false, false};
  const ast::Anchor second{block.end.row, block.end.col, false, false};
  auto out = adjust::adjust_ref(ast::Reference::range(ast::SheetSel::current(), first, second), edit);
  if (!out) return std::nullopt;
  return out->range();
}

// The new record of one formula, or null when the edit leaves it as it is.
std::shared_ptr<const Formula> rewritten(const Formula& f, std::string_view home, std::string_view edited_sheet,
                                         const Edit& edit, bool blocks_follow) {
  std::optional<RangeRef> array = f.array;
  if (blocks_follow && array) array = moved_block(*array, edit);
  Formula next;
  if (f.parsed) {
    // The text is the printer's text of this tree: an unchanged tree prints
    // it again. The reach answers for most formulas without reading the tree.
    std::optional<ast::Expr> tree;
    const adjust::Reach* reach = f.reach();
    if (!reach || adjust::may_change(*reach, edit))
      tree = adjust::adjust_if_changed(*f.parsed, home, edited_sheet, edit);
    if (!tree && array == f.array) return nullptr;
    next = tree ? Formula::from_expr(std::move(*tree)) : f;
  } else {
    auto parsed = tabulex_formula::parser::parse(f.text);
    if (!parsed) return nullptr;
    next = Formula::from_expr(adjust::adjust(std::move(*parsed), home, edited_sheet, edit));
    if (next.text == f.text && array == f.array) return nullptr;
  }
  next.array = array;
  return std::make_shared<const Formula>(std::move(next));
}

// Moves the cells and in-cell pictures at or beyond line `at` by `delta`
// lines; those pushed off the sheet are dropped.
void shift_lines(sheet::Sheet& sheet, bool cols, std::uint32_t at, std::int64_t delta) {
  if (cols)
    sheet.cells.shift_cols(at, delta);
  else
    sheet.cells.shift_rows(at, delta);
  const std::int64_t last = cols ? tabulex_core::addr::MAX_COL : tabulex_core::addr::MAX_ROW;
  sheet::PictureMap moved;
  for (auto& [key, picture] : sheet.cell_pictures) {
    const std::uint32_t line = cols ? key.col : key.row;
    const std::int64_t to = line < at ? line : std::int64_t{line} + delta;
    if (to < 0 || to > last) continue;
    CellRef place = key;
    (cols ? place.col : place.row) = static_cast<std::uint32_t>(to);
    moved.emplace(place, std::move(picture));
  }
  sheet.cell_pictures = std::move(moved);
}

}  // namespace

std::size_t rewrite_formulas(workbook::Workbook& wb, std::string_view edited_sheet, const Edit& edit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < wb.sheets.size(); ++i) {
    const sheet::Sheet& seen = *wb.sheets[i];
    const bool blocks_follow = moves_blocks(edit) && support::text::iequals_ascii(seen.name, edited_sheet);
    std::vector<std::pair<CellRef, const Formula*>> formulas;
    for (const auto& item : seen.cells.iter())
      if (item.cell.formula) formulas.emplace_back(item.at, item.cell.formula.get());
    std::vector<std::pair<CellRef, std::shared_ptr<const Formula>>> changed;
    for (std::size_t k = 0; k < formulas.size(); ++k) {
      // The records and trees lie scattered on the heap: ask for them a few
      // formulas ahead so their loads overlap instead of queueing.
      if (k + 16 < formulas.size()) __builtin_prefetch(formulas[k + 16].second);
      if (k + 8 < formulas.size()) prefetch_node(formulas[k + 8].second->parsed.get());
      if (k + 4 < formulas.size()) {
        if (const ast::Expr* root = formulas[k + 4].second->parsed.get())
          root->for_each_child([](const ast::Expr& child) { prefetch_node(&child); });
      }
      const auto& [at, formula] = formulas[k];
      if (auto next = rewritten(*formula, seen.name, edited_sheet, edit, blocks_follow))
        changed.emplace_back(at, std::move(next));
    }
    if (changed.empty()) continue;
    count += changed.size();
    wb.sheet_mut(i)->cells.set_formulas(std::move(changed));
  }
  // A defined name has no home sheet: only references naming the edited sheet
  // move. No sheet is named with the empty text.
  for (auto& name : wb.names) {
    auto parsed = tabulex_formula::parser::parse(name.formula);
    if (!parsed) continue;
    name.formula = printer::print(adjust::adjust(std::move(*parsed), "", edited_sheet, edit));
  }
  return count;
}

namespace {

// rewrite_formulas for an edit of the sheet at `sheet`; false when there is none.
bool rewrite_for_sheet(workbook::Workbook& wb, std::size_t sheet, const Edit& edit) {
  if (sheet >= wb.sheets.size()) return false;
  const std::string name = wb.sheets[sheet]->name;  // a copy: rewriting may replace the sheet
  rewrite_formulas(wb, name, edit);
  return true;
}

}  // namespace

bool insert_lines(workbook::Workbook& wb, std::size_t sheet, const Edit::InsertLines& lines) {
  if (!rewrite_for_sheet(wb, sheet, Edit{lines})) return false;
  shift_lines(*wb.sheet_mut(sheet), lines.cols, lines.at, lines.count);
  return true;
}

bool delete_lines(workbook::Workbook& wb, std::size_t sheet, const Edit::DeleteLines& lines) {
  if (!rewrite_for_sheet(wb, sheet, Edit{lines})) return false;
  const std::uint32_t last = lines.cols ? tabulex_core::addr::MAX_COL : tabulex_core::addr::MAX_ROW;
  if (lines.count == 0 || lines.at > last) return true;
  const auto end =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{lines.at} + lines.count, last + 1ull));
  sheet::Sheet& target = *wb.sheet_mut(sheet);
  target.cells.take_range(lines.cols ? RangeRef::cols(lines.at, end - 1) : RangeRef::rows(lines.at, end - 1));
  std::erase_if(target.cell_pictures, [&](const auto& entry) {
    const std::uint32_t line = lines.cols ? entry.first.col : entry.first.row;
    return line >= lines.at && line < end;
  });
  if (end <= last) shift_lines(target, lines.cols, end, -std::int64_t{end - lines.at});
  return true;
}

}  // namespace tabulex_model::restructure
