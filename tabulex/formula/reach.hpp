// How far the references of a formula reach along rows and columns: enough to
// tell, without walking the tree again, that an insertion or deletion of lines
// or cells leaves every reference of the formula as it is. The summary is
// conservative: "may change" is always safe, "cannot change" is exact.
#pragma once

#include <cstdint>

namespace tabulex_formula::ast {
struct Expr;
}

namespace tabulex_formula::adjust {

struct Edit;

struct Reach {
  // Largest row of any cell, range or whole-row reference, on any sheet.
  uint32_t max_row = 0;
  // Largest column of any cell, range or whole-column reference.
  uint32_t max_col = 0;
  bool any_row = false;
  bool any_col = false;
  // Some range or span of lines is written backwards: every edit along that
  // axis that reaches the reference rewrites it top-down (B5:A1 to B1:A5).
  bool rows_reversed = false;
  bool cols_reversed = false;

  friend bool operator==(const Reach&, const Reach&) = default;
};

Reach reach_of(const ast::Expr& expr);

// False only when `edit` cannot change any reference of a formula of this
// reach; moves of blocks always answer true.
bool may_change(const Reach& reach, const Edit& edit);

}  // namespace tabulex_formula::adjust
