// A criteria formula is written for the first record: it is moved down to the
// record asked for, and the database's field names are bound as local names.
#include "tabulex/calc/eval/fn_ctx.hpp"

#include "tabulex/calc/recalc/formula_tree.hpp"

#include "support/text.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/formula/adjust.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_calc::eval {

tabulex_core::date::DateSystem FnCtx::date_system() const { return evaluator.date_system(); }
double FnCtx::now_serial() { return evaluator.host.now_serial(); }
double FnCtx::random() { return evaluator.host.random(); }

namespace {

std::string_view trim_ws(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Criteria ranges whose formulas are being evaluated on this thread. A criteria
// formula that calls a database function over its own criteria would otherwise
// evaluate every record's criteria once per record, level after level.
thread_local std::vector<Area> active_criteria;

class ActiveCriteria {
 public:
  explicit ActiveCriteria(const Area& a) { active_criteria.push_back(a); }
  ~ActiveCriteria() { active_criteria.pop_back(); }
  ActiveCriteria(const ActiveCriteria&) = delete;
  ActiveCriteria& operator=(const ActiveCriteria&) = delete;
};

}  // namespace

std::optional<bool> FnCtx::computed_criterion(std::uint64_t row_off, std::uint64_t col_off,
                                              const tabulex_core::value::Array& database, std::uint64_t record) {
  if (!criteria) return std::nullopt;
  for (const Area& a : active_criteria)
    if (a == *criteria) return std::nullopt;
  const auto cell = criteria->range.start.offset(static_cast<std::int64_t>(std::min<std::uint64_t>(row_off, 1u << 31)),
                                                 static_cast<std::int64_t>(std::min<std::uint64_t>(col_off, 1u << 31)));
  if (!cell || !criteria->range.contains(*cell)) return std::nullopt;
  const auto& wb = evaluator.host.workbook();
  if (criteria->sheet >= wb.sheets.size()) return std::nullopt;
  const auto* stored = wb.sheets[criteria->sheet]->cell(cell->row, cell->col);
  if (!stored || !stored->formula) return std::nullopt;
  auto tree = tabulex_calc::recalc::formula_tree(*stored->formula);
  if (!tree) return std::nullopt;
  const std::int64_t down = record == 0 ? -1 : static_cast<std::int64_t>(std::min<std::uint64_t>(record - 1, 1u << 21));
  Expr shifted = tabulex_formula::adjust::shift_relative(Expr(*tree), down, 0);
  std::vector<Binding> bindings;
  for (std::uint64_t c = 0; c < database.cols(); ++c) {
    const Value& head = database.at(0, c);
    if (!head.is_text()) continue;
    const std::string_view field = trim_ws(head.as_text());
    if (field.empty()) continue;
    Value v = record < database.rows() ? database.at(record, c) : Value();
    bindings.emplace_back(std::string(field), Ev(std::move(v)));
  }
  const ActiveCriteria guard(*criteria);
  Evaluator inner(evaluator.host, criteria->sheet, cell->row, cell->col, std::move(bindings), evaluator.depth + 1);
  Value v = inner.depth > MAX_DEPTH ? Value::error(CellError::Calc) : inner.deref(inner.eval_inner(shifted));
  auto b = v.scalar().to_bool();
  return b ? *b : false;
}

}  // namespace tabulex_calc::eval
