// What a formula reads, from its tree alone: the areas of its references and
// whether anything it reads or yields cannot be known without evaluating it
// (names, table references, OFFSET, INDIRECT, clocks, random numbers, calls of
// unknown functions), in which case it is volatile.
#pragma once

#include <cstddef>
#include <vector>

#include "tabulex/calc/eval/ev.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_calc::eval {

struct Precedents {
  std::vector<Area> areas;
  bool volatile_ = false;
};

Precedents precedents(const tabulex_formula::ast::Expr& tree, std::size_t sheet,
                      const tabulex_model::workbook::Workbook& workbook);

}  // namespace tabulex_calc::eval
