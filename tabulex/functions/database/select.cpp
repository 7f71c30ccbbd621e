// Choosing the records of a database call: the field, the criteria list built
// once per call, and the record filter.
#include <cmath>

#include "support/text.hpp"
#include "tabulex/core/cell_error.hpp"
#include "tabulex/core/compare.hpp"
#include "tabulex/core/number_text.hpp"
#include "tabulex/core/parse.hpp"
#include "tabulex/functions/criteria/criterion.hpp"
#include "tabulex/functions/database/database.hpp"

namespace tabulex_functions::database {
namespace {

using criteria::Criterion;

struct Condition {
  uint64_t col;                   // criteria column
  std::optional<uint64_t> field;  // database column it names
  Criterion criterion;
};

struct CriteriaRow {
  uint64_t row;  // 1 for the first row under the header
  std::vector<Condition> conditions;
};

std::string_view trim(std::string_view s) { return support::text::trim(s); }

// A plain text criteria cell means "begins with": "abc" acts as "abc*".
Criterion cell_criterion(const Value& v) {
  if (!v.is_text()) return Criterion::parse(v);
  const std::string_view t = v.as_text();
  const bool as_written = t.starts_with('<') || t.starts_with('=') || t.starts_with('>') ||
                          tabulex_core::parse::parse_number_text(t).has_value() ||
                          support::text::iequals_ascii(t, "true") || support::text::iequals_ascii(t, "false") ||
                          tabulex_core::value::parse_cell_error(t).has_value() || (!t.empty() && t.ends_with('*'));
  if (as_written) return Criterion::parse_text(t);
  return Criterion::parse(Value::text(std::string(t) + "*"));
}

std::optional<uint64_t> header_column(const Array& db, const Value& head) {
  if (head.is_text()) return find_column(db, head.as_text());
  if (head.is_number()) return find_column(db, tabulex_core::value::number_to_text(head.as_number()));
  return std::nullopt;
}

bool row_accepts(const CriteriaRow& cr, const Array& db, uint64_t record, Ctx& ctx) {
  static const Value BLANK;
  for (const Condition& c : cr.conditions) {
    if (c.field) {
      const Value& cell = *c.field < db.cols() ? db.at(record, *c.field) : BLANK;
      if (!c.criterion.matches(cell)) return false;
    } else if (ctx.computed_criterion(cr.row, c.col, db, record) != std::optional<bool>(true)) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<uint64_t> find_column(const Array& db, std::string_view name) {
  name = trim(name);
  for (uint64_t c = 0; c < db.cols(); ++c) {
    const Value& head = db.at(0, c);
    if (head.is_text()) {
      if (tabulex_core::value::compare_text(trim(head.as_text()), name) == tabulex_core::value::Ordering::Equal)
        return c;
    } else if (head.is_number()) {
      if (tabulex_core::value::number_to_text(head.as_number()) == name) return c;
    }
  }
  return std::nullopt;
}

Res<Selection> select(Args args, Ctx& ctx) {
  if (args.size() < 3) return Err(CellError::Value);
  if (args[0].value.is_error()) return Err(args[0].value.as_error());
  if (args[2].value.is_error()) return Err(args[2].value.as_error());
  Selection sel;
  sel.database = util::as_array(args[0].value);
  const auto crit = util::as_array(args[2].value);
  const Array& db = *sel.database;
  if (util::present(args, 1)) {
    const Value f = args[1].value.scalar();
    switch (f.kind()) {
      case Value::Kind::Number: {
        const double n = std::trunc(f.as_number());
        if (!(n >= 1 && n <= static_cast<double>(db.cols()))) return Err(CellError::Value);
        sel.field = static_cast<uint64_t>(n) - 1;
        break;
      }
      case Value::Kind::Text:
        sel.field = find_column(db, f.as_text());
        if (!sel.field) return Err(CellError::Value);
        break;
      case Value::Kind::Error: return Err(f.as_error());
      case Value::Kind::Empty: break;
      default: return Err(CellError::Value);
    }
  }
  std::vector<CriteriaRow> rows;
  for (uint64_t r = 1; r < crit->rows(); ++r) {
    CriteriaRow cr{r, {}};
    for (uint64_t c = 0; c < crit->cols(); ++c) {
      const Value& cell = crit->at(r, c);
      if (cell.is_empty()) continue;
      cr.conditions.push_back({c, header_column(db, crit->at(0, c)), cell_criterion(cell)});
    }
    rows.push_back(std::move(cr));
  }
  for (uint64_t rec = 1; rec < db.rows(); ++rec) {
    bool ok = rows.empty();
    for (const CriteriaRow& cr : rows) {
      if (row_accepts(cr, db, rec, ctx)) {
        ok = true;
        break;
      }
    }
    if (ok) sel.records.push_back(rec);
  }
  return sel;
}

Res<std::vector<double>> field_numbers(Args args, Ctx& ctx) {
  auto sel = select(args, ctx);
  if (!sel) return Err(sel.error());
  if (!sel->field) return Err(CellError::Value);
  std::vector<double> out;
  for (uint64_t rec : sel->records) {
    const Value& v = sel->database->at(rec, *sel->field);
    if (v.is_number()) out.push_back(v.as_number());
  }
  return out;
}

}  // namespace tabulex_functions::database
