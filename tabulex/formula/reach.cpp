// Reach of a formula. A line or cell insertion or deletion starting at line
// `at` rewrites a reference only when one of its coordinates on that axis is
// at least `at`, or when the reference is written backwards (the edit stores
// the two ends in ascending order); references before `at` stay as written.
#include "tabulex/formula/reach.hpp"

#include <algorithm>
#include <variant>

#include "tabulex/formula/adjust.hpp"
#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/tree_walk.hpp"

namespace tabulex_formula::adjust {

namespace {

using namespace ast;

void add_row(Reach& r, uint32_t a, uint32_t b) {
  r.max_row = std::max({r.max_row, a, b});
  r.any_row = true;
  r.rows_reversed = r.rows_reversed || a > b;
}

void add_col(Reach& r, uint32_t a, uint32_t b) {
  r.max_col = std::max({r.max_col, a, b});
  r.any_col = true;
  r.cols_reversed = r.cols_reversed || a > b;
}

bool reaches(bool any, bool reversed, uint32_t max, uint32_t at) { return any && (reversed || max >= at); }

}  // namespace

Reach reach_of(const Expr& expr) {
  Reach r;
  for_each_ref(expr, [&](const Expr&, const Reference& ref) {
    std::visit(
        [&](const auto& k) {
          using K = std::decay_t<decltype(k)>;
          if constexpr (std::is_same_v<K, RefKind::Cell>) {
            add_row(r, k.anchor.row, k.anchor.row);
            add_col(r, k.anchor.col, k.anchor.col);
          } else if constexpr (std::is_same_v<K, RefKind::Range>) {
            add_row(r, k.first.row, k.second.row);
            add_col(r, k.first.col, k.second.col);
          } else if constexpr (std::is_same_v<K, RefKind::Rows>) {
            add_row(r, k.first, k.last);
          } else {
            add_col(r, k.first, k.last);
          }
        },
        ref.kind.v);
  });
  return r;
}

bool may_change(const Reach& reach, const Edit& edit) {
  auto along = [&](bool cols, uint32_t at) {
    return cols ? reaches(reach.any_col, reach.cols_reversed, reach.max_col, at)
                : reaches(reach.any_row, reach.rows_reversed, reach.max_row, at);
  };
  return std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, Edit::InsertLines> || std::is_same_v<E, Edit::DeleteLines>) {
          return along(e.cols, e.at);
        } else if constexpr (std::is_same_v<E, Edit::InsertCells> || std::is_same_v<E, Edit::DeleteCells>) {
          return along(e.cols, e.cols ? e.range.start.col : e.range.start.row);
        } else {
          return true;
        }
      },
      edit.v);
}

}  // namespace tabulex_formula::adjust
