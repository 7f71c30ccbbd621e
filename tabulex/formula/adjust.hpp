// Rewriting formula references when a sheet changes shape or name, and when a
// formula is copied to another cell. Nothing here fails: a reference an edit
// destroys becomes the #REF! error in place of the reference. Sheet names are
// compared without regard to ASCII letter case.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "tabulex/core/addr.hpp"
#include "tabulex/formula/ast.hpp"

namespace tabulex_formula::adjust {

struct Edit {
  // `count` rows (or columns when `cols`) inserted before line `at`.
  struct InsertLines {
    uint32_t at = 0;
    uint32_t count = 0;
    bool cols = false;
  };
  // Lines `at` to `at + count - 1` deleted.
  struct DeleteLines {
    uint32_t at = 0;
    uint32_t count = 0;
    bool cols = false;
  };
  // The block `src` moved within its sheet, its top-left cell landing on `dest`.
  struct Move {
    tabulex_core::addr::RangeRef src;
    tabulex_core::addr::CellRef dest;
  };
  // Cells inserted, those below (or, with `cols`, to the right) shifting away.
  struct InsertCells {
    tabulex_core::addr::RangeRef range;
    bool cols = false;
  };
  struct DeleteCells {
    tabulex_core::addr::RangeRef range;
    bool cols = false;
  };
  // The block `src` moved to the sheet named `sheet`, top-left at `dest`.
  struct MoveToSheet {
    std::string sheet;
    tabulex_core::addr::RangeRef src;
    tabulex_core::addr::CellRef dest;
  };
  std::variant<InsertLines, DeleteLines, Move, InsertCells, DeleteCells, MoveToSheet> v;
};

// Rewrites the references into `edited_sheet` of a formula held on `formula_sheet`.
ast::Expr adjust(ast::Expr expr, std::string_view formula_sheet, std::string_view edited_sheet, const Edit& edit);

// What adjust gives, or none when the edit rewrites no reference of `expr`
// (the tree and its printed text would come out unchanged), so callers can
// keep a shared tree without copying it.
std::optional<ast::Expr> adjust_if_changed(const ast::Expr& expr, std::string_view formula_sheet,
                                           std::string_view edited_sheet, const Edit& edit);

// The reference after the edit, or none when the edit destroys it.
std::optional<ast::Reference> adjust_ref(ast::Reference ref, const Edit& edit);

// Moves the relative parts of every reference, as copying a formula does;
// a part pushed off the sheet makes that reference #REF!.
ast::Expr shift_relative(ast::Expr expr, int64_t d_row, int64_t d_col);
// The same, wrapping around the sheet's edges instead of failing.
ast::Expr shift_relative_wrapping(ast::Expr expr, int64_t d_row, int64_t d_col);
bool has_relative_refs(const ast::Expr& expr);

ast::Expr rename_sheet(ast::Expr expr, std::string_view old_name, std::string_view new_name);
// `sheets`: every sheet name in tab order before the deletion, the deleted one included.
ast::Expr delete_sheet(ast::Expr expr, std::string_view deleted, std::span<const std::string> sheets);

}  // namespace tabulex_formula::adjust
