// Structural edits of whole rows and columns as far as cells and formulas go:
// every formula of the workbook follows the edit, then the edited sheet's
// cells move. Feature records, line sizes and merges are the structure
// commands' to move, and spilled results the recalculation's to redo.
#pragma once

#include <cstddef>
#include <string_view>

#include "tabulex/formula/adjust.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_model::restructure {

using tabulex_formula::adjust::Edit;

// Rewrites every cell formula of every sheet whose references into
// `edited_sheet` the edit changes, and every defined name. Formulas the edit
// leaves alone keep their shared records, and sheets holding none that change
// stay shared. The array range of an array formula on the edited sheet follows
// line and cell insertions and deletions and is dropped when they delete it.
// Formula values are kept: recalculating is the caller's. Returns the number
// of cell formulas rewritten.
std::size_t rewrite_formulas(workbook::Workbook& wb, std::string_view edited_sheet, const Edit& edit);

// Inserts `count` empty rows (columns with `cols`) before line `at` of the
// sheet at position `sheet`: formulas are rewritten, then the cells and in-cell
// pictures at or beyond `at` move, those pushed off the sheet dropped. False,
// with nothing changed, when there is no sheet at that position.
bool insert_lines(workbook::Workbook& wb, std::size_t sheet, const Edit::InsertLines& lines);
// Deletes lines `at` to `at + count - 1` likewise: their cells are dropped and
// the cells beyond move back.
bool delete_lines(workbook::Workbook& wb, std::size_t sheet, const Edit::DeleteLines& lines);

}  // namespace tabulex_model::restructure
