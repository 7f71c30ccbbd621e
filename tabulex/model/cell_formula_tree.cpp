// The parts of the formula record that touch syntax trees: building from typed
// text or from a tree, copying the tree out, and comparing trees. Until the
// formula language is part of the build this file stands in for it: no text
// parses, so every formula keeps its text and carries no tree.
#include "tabulex/model/cell.hpp"

namespace tabulex_model::cell {

Formula::Formula(std::string_view typed) {
  if (!typed.empty() && typed.front() == '=') typed.remove_prefix(1);
  text = std::string(typed);
}

std::shared_ptr<const Expr> Formula::expr_arc() const { return parsed; }

bool operator==(const Formula& a, const Formula& b) {
  // Without a parser no formula has a tree, so only the pointers can match.
  return a.text == b.text && a.parsed == b.parsed && a.array == b.array;
}

}  // namespace tabulex_model::cell
