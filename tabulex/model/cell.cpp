// The cell and formula records. A formula built from text keeps the tree it
// parsed so that recalculation never parses edited formulas again; formulas
// read from files carry no tree and parse on each request, storing nothing.
#include "tabulex/model/cell.hpp"

namespace tabulex_model::cell {

Formula Formula::stored(std::string text, std::optional<RangeRef> array) {
  Formula f;
  f.text = std::move(text);
  f.array = array;
  return f;
}

Cell Cell::with_formula(Formula formula) {
  return Cell{Value(), std::make_shared<const Formula>(std::move(formula)), 0};
}

std::string Cell::input_text() const {
  if (formula) return "=" + formula->text;
  if (value.is_text()) return std::string(value.as_text());
  return value.display();
}

bool operator==(const Cell& a, const Cell& b) {
  if (!(a.value == b.value)) return false;
  if (bool(a.formula) != bool(b.formula)) return false;
  if (a.formula && a.formula != b.formula && !(*a.formula == *b.formula)) return false;
  return a.style == b.style;
}

}  // namespace tabulex_model::cell
