// The formula field of a cell: a shared record, or null.
#include "tabulex/model/cell_json.hpp"

namespace tabulex_model::cell {

void FormulaField::write(support::json::Writer& w, const std::shared_ptr<const Formula>& f) {
  if (!f) return w.null();
  support::json::write(w, *f);
}

bool FormulaField::read(support::json::Reader& r, std::shared_ptr<const Formula>& f) {
  if (r.peek() == support::json::Kind::Null) {
    f.reset();
    return r.read_null();
  }
  auto fresh = std::make_shared<Formula>();
  if (!support::json::read(r, *fresh)) return false;
  f = std::move(fresh);
  return true;
}

}  // namespace tabulex_model::cell
