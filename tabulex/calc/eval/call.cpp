// Dispatch of function calls: the forms that must see their arguments before
// evaluation (lazy branches, local names, references, the current cell) are
// handled here; every other name takes the generic path into the function
// table, or calls a lambda bound to that name.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "tabulex/calc/eval/evaluator.hpp"
#include "tabulex/calc/eval/fn_ctx.hpp"
#include "tabulex/calc/eval/operators.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/core/compare.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/numfmt/format.hpp"

namespace tabulex_calc::eval {

namespace ast = tabulex_formula::ast;
using tabulex_core::value::Array;

namespace {

enum class Form : std::uint8_t {
  If,
  Ifs,
  Iferror,
  Ifna,
  Choose,
  Switch,
  Let,
  Text,
  Groupby,
  Pivotby,
  Volatile,
  Subtotal,
  Aggregate,
  Row,
  Column,
  Rows,
  Columns,
  Areas,
  Isref,
  Sheet,
  Sheets,
  Isformula,
  Formulatext,
  Indirect,
  Index,
  Offset,
  Xlookup,
  Trimrange,
  Cell,
  Lambda,
  Isomitted,
  Map,
  Reduce,
  Scan,
  Byrow,
  Bycol,
  Makearray
};

const std::unordered_map<std::string_view, Form>& forms() {
  static const std::unordered_map<std::string_view, Form> table = {{"IF", Form::If},
                                                                   {"IFS", Form::Ifs},
                                                                   {"IFERROR", Form::Iferror},
                                                                   {"IFNA", Form::Ifna},
                                                                   {"CHOOSE", Form::Choose},
                                                                   {"SWITCH", Form::Switch},
                                                                   {"LET", Form::Let},
                                                                   {"TEXT", Form::Text},
                                                                   {"GROUPBY", Form::Groupby},
                                                                   {"PIVOTBY", Form::Pivotby},
                                                                   {"NOW", Form::Volatile},
                                                                   {"TODAY", Form::Volatile},
                                                                   {"RAND", Form::Volatile},
                                                                   {"RANDBETWEEN", Form::Volatile},
                                                                   {"RANDARRAY", Form::Volatile},
                                                                   {"SUBTOTAL", Form::Subtotal},
                                                                   {"AGGREGATE", Form::Aggregate},
                                                                   {"ROW", Form::Row},
                                                                   {"COLUMN", Form::Column},
                                                                   {"ROWS", Form::Rows},
                                                                   {"COLUMNS", Form::Columns},
                                                                   {"AREAS", Form::Areas},
                                                                   {"ISREF", Form::Isref},
                                                                   {"SHEET", Form::Sheet},
                                                                   {"SHEETS", Form::Sheets},
                                                                   {"ISFORMULA", Form::Isformula},
                                                                   {"FORMULATEXT", Form::Formulatext},
                                                                   {"INDIRECT", Form::Indirect},
                                                                   {"INDEX", Form::Index},
                                                                   {"OFFSET", Form::Offset},
                                                                   {"XLOOKUP", Form::Xlookup},
                                                                   {"TRIMRANGE", Form::Trimrange},
                                                                   {"CELL", Form::Cell},
                                                                   {"LAMBDA", Form::Lambda},
                                                                   {"ISOMITTED", Form::Isomitted},
                                                                   {"MAP", Form::Map},
                                                                   {"REDUCE", Form::Reduce},
                                                                   {"SCAN", Form::Scan},
                                                                   {"BYROW", Form::Byrow},
                                                                   {"BYCOL", Form::Bycol},
                                                                   {"MAKEARRAY", Form::Makearray}};
  return table;
}

constexpr std::string_view SPECIAL[] = {
    "IF",        "IFS",       "ROW",       "LET",       "MAP",       "IFNA",       "ROWS",    "CELL",     "TEXT",
    "SCAN",      "AREAS",     "ISREF",     "SHEET",     "INDEX",     "BYROW",      "BYCOL",   "CHOOSE",   "SWITCH",
    "COLUMN",    "SHEETS",    "OFFSET",    "LAMBDA",    "REDUCE",    "IFERROR",    "COLUMNS", "INDIRECT", "SUBTOTAL",
    "ISFORMULA", "TRIMRANGE", "AGGREGATE", "ISOMITTED", "MAKEARRAY", "FORMULATEXT"};

bool is_missing(const Expr& e) { return e.kind() == Expr::Kind::Missing; }

Value build(std::uint64_t rows, std::uint64_t cols, std::vector<Value> data) {
  auto a = Array::make(rows, cols, std::move(data));
  return a ? Value::array(std::move(*a)) : Value::error(CellError::Value);
}

}  // namespace

bool is_special(std::string_view name) {
  return std::find(std::begin(SPECIAL), std::end(SPECIAL), name) != std::end(SPECIAL);
}

std::int64_t Evaluator::whole(double x) {
  if (std::isnan(x)) return 0;
  const double t = std::trunc(x);
  if (t >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (t <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(t);
}

Ev Evaluator::call(const std::string& fname, Args args) {
  const auto& table = forms();
  const auto found = table.find(fname);
  if (found == table.end()) return builtin(fname, args);
  const std::size_t n = args.size();
  switch (found->second) {
    case Form::If: return n >= 1 && n <= 3 ? form_if(args) : Ev::error(CellError::Value);
    case Form::Ifs:
      // Other counts reach the table row, which answers an odd count with #N/A.
      return n >= 2 && n % 2 == 0 ? form_ifs(args) : builtin(fname, args);
    case Form::Iferror:
    case Form::Ifna: return n == 2 ? form_iferror(args, found->second == Form::Ifna) : Ev::error(CellError::Value);
    case Form::Choose: return n >= 2 ? form_choose(fname, args) : Ev::error(CellError::Value);
    case Form::Switch: return n >= 3 ? form_switch(args) : Ev::error(CellError::Value);
    case Form::Let: return form_let(args);
    case Form::Text: return n == 2 ? form_text(args) : Ev::error(CellError::Value);
    case Form::Groupby: return form_groupby(fname, args, 2);
    case Form::Pivotby: return form_groupby(fname, args, 3);
    case Form::Volatile: host.note_volatile(); return builtin(fname, args);
    case Form::Subtotal: return n >= 2 ? form_subtotal(args, false) : Ev::error(CellError::Value);
    case Form::Aggregate: return n >= 3 ? form_subtotal(args, true) : Ev::error(CellError::Value);
    case Form::Row:
    case Form::Column: return form_row_col(args, found->second == Form::Column);
    case Form::Rows:
    case Form::Columns:
      return n == 1 ? form_rows_cols(args, found->second == Form::Columns) : Ev::error(CellError::Value);
    case Form::Areas: return n >= 1 ? form_areas(args) : Ev::error(CellError::Value);
    case Form::Isref: return form_isref(args);
    case Form::Sheet:
    case Form::Sheets: return form_sheet(args, found->second == Form::Sheets);
    case Form::Isformula:
    case Form::Formulatext: return form_formula(args, found->second == Form::Formulatext);
    case Form::Indirect: return n >= 1 && n <= 2 ? form_indirect(args) : Ev::error(CellError::Value);
    case Form::Index: return index(args);
    case Form::Offset: return offset(args);
    case Form::Xlookup: return xlookup(args);
    case Form::Trimrange: return form_trimrange(args);
    case Form::Cell: return n >= 1 ? form_cell(args) : Ev::error(CellError::Value);
    case Form::Lambda: return form_lambda(args);
    case Form::Isomitted: return form_isomitted(args);
    case Form::Map: return form_map(args);
    case Form::Reduce:
    case Form::Scan: return form_reduce(args, found->second == Form::Scan);
    case Form::Byrow:
    case Form::Bycol: return form_byrow(args, found->second == Form::Bycol);
    case Form::Makearray: return form_makearray(args);
  }
  return builtin(fname, args);
}

Ev Evaluator::form_if(Args args) {
  Value cond = arg_val(args[0]);
  if (cond.is_array()) {
    Value then_v = args.size() >= 2 ? value(args[1]) : Value::boolean(true);
    Value else_v = args.size() >= 3 ? value(args[2]) : Value::boolean(false);
    return zip3(cond, then_v, else_v, [](const Value& c, const Value& t, const Value& e) -> Value {
      auto b = c.to_bool();
      if (!b) return Value::error(b.error());
      return *b ? t : e;
    });
  }
  auto b = cond.to_bool();
  if (!b) return Ev::error(b.error());
  if (*b) {
    if (args.size() == 1) return Value::boolean(true);
    if (is_missing(args[1])) return Value::number(0);
    return eval(args[1]);
  }
  if (args.size() < 3) return Value::boolean(false);
  if (is_missing(args[2])) return Value::number(0);
  return eval(args[2]);
}

Ev Evaluator::form_ifs(Args args) {
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    auto b = value(args[i]).scalar().to_bool();
    if (!b) return Ev::error(b.error());
    if (*b) return eval(args[i + 1]);
  }
  return Ev::error(CellError::NA);
}

Ev Evaluator::form_iferror(Args args, bool na_only) {
  Ev first = eval(args[0]);
  if (first.is_lambda()) return first;
  Value v = first.is_ref() ? deref(first) : *first.value();
  auto matches = [&](const Value& x) { return x.is_error() && (!na_only || x.as_error() == CellError::NA); };
  if (matches(v)) return eval(args[1]);
  if (v.is_array()) {
    const Array& a = v.as_array();
    if (std::any_of(a.data().begin(), a.data().end(), matches)) {
      const Value fallback = value(args[1]).scalar();
      std::vector<Value> out;
      out.reserve(a.data().size());
      for (const Value& e : a.data()) out.push_back(matches(e) ? fallback : e);
      return build(a.rows(), a.cols(), std::move(out));
    }
  }
  return first;
}

Ev Evaluator::form_choose(const std::string& fname, Args args) {
  Value idx = value(args[0]);
  if (!idx.is_array()) {
    auto x = idx.to_number();
    if (!x) return Ev::error(x.error());
    const std::int64_t k = whole(*x);
    if (k >= 1 && static_cast<std::uint64_t>(k) < args.size()) return eval(args[static_cast<std::size_t>(k)]);
    return Ev::error(CellError::Value);
  }
  const auto* spec = tabulex_functions::lookup(fname);
  if (!spec) return Ev::error(CellError::Name);
  std::vector<tabulex_functions::Arg> list;
  list.push_back(tabulex_functions::Arg::val(std::move(idx)));
  for (std::size_t i = 1; i < args.size(); ++i) list.push_back(tabulex_functions::Arg::val(value(args[i])));
  FnCtx ctx(*this);
  return tabulex_functions::call(*spec, list, ctx);
}

Ev Evaluator::form_switch(Args args) {
  Value expr = value(args[0]).scalar();
  if (expr.is_error()) return expr;
  std::size_t i = 1;
  for (; i + 1 < args.size(); i += 2) {
    Value cand = value(args[i]).scalar();
    if (cand.is_error()) continue;
    const bool same_kind = cand.is_empty() || expr.is_empty() || cand.kind() == expr.kind();
    if (same_kind && tabulex_core::value::compare(cand, expr) == tabulex_core::value::Ordering::Equal)
      return eval(args[i + 1]);
  }
  if (i < args.size()) return eval(args[i]);
  return Ev::error(CellError::NA);
}

Ev Evaluator::form_let(Args args) {
  if (args.size() < 3 || args.size() % 2 == 0) return Ev::error(CellError::Value);
  const std::size_t mark = locals.size();
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    const auto* nm = args[i].get<ast::Name>();
    if (!nm) {
      locals.resize(mark);
      return Ev::error(CellError::Value);
    }
    Ev bound = eval(args[i + 1]);
    locals.emplace_back(nm->name, std::move(bound));
  }
  Ev body = eval(args.back());
  locals.resize(mark);
  return body;
}

Ev Evaluator::form_text(Args args) {
  Value v = value(args[0]);
  Value fmt = value(args[1]);
  const bool d1904 = date1904();
  return zip2(v, fmt, [d1904](const Value& x, const Value& f) -> Value {
    if (x.is_error()) return x;
    auto code = f.to_text();
    if (!code) return Value::error(code.error());
    auto out = tabulex_numfmt::text_function(x, *code, d1904);
    if (!out) return Value::error(out.error());
    return Value::text(std::move(*out));
  });
}

Ev Evaluator::form_groupby(const std::string& fname, Args args, std::size_t fn_pos) {
  if (fn_pos < args.size()) {
    if (auto f = function_by_name(args[fn_pos])) {
      std::vector<Expr> copy(args.begin(), args.end());
      copy[fn_pos] = Expr::text(*f);
      return builtin(fname, copy);
    }
  }
  return builtin(fname, args);
}

Ev Evaluator::builtin(std::string_view fname, Args args) {
  const auto* spec = tabulex_functions::lookup(fname);
  if (!spec) {
    Ev named = name(fname);
    if (auto* l = named.lambda_ptr()) return apply_lambda(**l, args);
    return Ev::error(CellError::Name);
  }
  if (!spec->accepts(static_cast<std::int64_t>(args.size()))) return Ev::error(CellError::Value);
  if (spec->name == "SUM") return aggregate(AggKind::Sum, args);
  if (spec->name == "COUNT") return aggregate(AggKind::Count, args);
  if (spec->name == "AVERAGE") return aggregate(AggKind::Average, args);
  return call_table(*spec, fname, args);
}

Ev Evaluator::call_table(const tabulex_functions::FnSpec& spec, std::string_view called, Args args) {
  std::vector<Ev> evs;
  evs.reserve(args.size());
  for (const Expr& a : args) evs.push_back(eval(a));
  const bool resize = args.size() == 3 && (called == "SUMIF" || called == "AVERAGEIF");
  if (resize) {
    std::optional<std::pair<std::uint64_t, std::uint64_t>> size;
    if (const auto* areas = evs[0].areas(); areas && areas->size() == 1) {
      const RangeRef& r = areas->front().range;
      size = {{std::uint64_t{r.end.row} - r.start.row + 1, std::uint64_t{r.end.col} - r.start.col + 1}};
    } else if (const Value* v = evs[0].value()) {
      size = v->is_array() ? std::pair<std::uint64_t, std::uint64_t>{v->as_array().rows(), v->as_array().cols()}
                           : std::pair<std::uint64_t, std::uint64_t>{1, 1};
    }
    if (auto* areas = std::get_if<1>(&evs[2].v); size && areas && areas->size() == 1) {
      RangeRef& r = areas->front().range;
      r.end.row = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(r.start.row + size->first - 1, tabulex_core::addr::MAX_ROW));
      r.end.col = static_cast<std::uint32_t>(
          std::min<std::uint64_t>(r.start.col + size->second - 1, tabulex_core::addr::MAX_COL));
    }
  }
  std::optional<Area> criteria;
  if (spec.category == tabulex_functions::Category::Database && evs.size() >= 3)
    if (const auto* areas = evs[2].areas(); areas && areas->size() == 1) criteria = areas->front();
  std::vector<tabulex_functions::Arg> list;
  list.reserve(evs.size());
  for (const Ev& e : evs) {
    if (const Value* v = e.value()) {
      list.push_back(tabulex_functions::Arg::val(*v));
    } else if (const auto* areas = e.areas()) {
      if (areas->size() <= 1) {
        list.push_back(tabulex_functions::Arg::ref(deref(e)));
        continue;
      }
      std::vector<Value> all;
      for (const Area& a : *areas) {
        Value v = area_value(a);
        if (v.is_array()) {
          const auto& d = v.as_array().data();
          all.insert(all.end(), d.begin(), d.end());
        } else {
          all.push_back(std::move(v));
        }
      }
      list.push_back(tabulex_functions::Arg::ref(Value::array(Array::row(std::move(all)))));
    } else {
      list.push_back(tabulex_functions::Arg::val(Value::error(CellError::Calc)));
    }
  }
  FnCtx ctx(*this, criteria);
  return tabulex_functions::call(spec, list, ctx);
}

Ev Evaluator::aggregate(AggKind kind, Args args) {
  AggTotals totals;
  for (const Expr& a : args) {
    Ev e = eval(a);
    if (const auto* areas = e.areas()) {
      for (const Area& area : *areas)
        if (auto stop = aggregate_area(kind, area, totals)) return *stop;
    } else if (const Value* v = e.value()) {
      if (auto stop = aggregate_value(kind, *v, false, totals)) return *stop;
    } else if (auto stop = aggregate_value(kind, Value::error(CellError::Calc), false, totals)) {
      return *stop;
    }
  }
  switch (kind) {
    case AggKind::Sum: return finite_number(totals.sum);
    case AggKind::Count: return Value::number(static_cast<double>(totals.count));
    case AggKind::Average:
      if (totals.count == 0) return Ev::error(CellError::Div0);
      return finite_number(totals.sum / static_cast<double>(totals.count));
  }
  return Ev::error(CellError::Value);
}

std::optional<Value> Evaluator::aggregate_value(AggKind kind, const Value& v, bool from_ref, AggTotals& totals) {
  static const tabulex_functions::FnSpec* sum = tabulex_functions::lookup("SUM");
  static const tabulex_functions::FnSpec* count = tabulex_functions::lookup("COUNT");
  if ((kind != AggKind::Count && !sum) || (kind != AggKind::Sum && !count)) return Value::error(CellError::Name);
  const tabulex_functions::Arg arg{v, from_ref};
  FnCtx ctx(*this);
  if (kind != AggKind::Count) {
    Value s = tabulex_functions::call(*sum, std::span(&arg, 1), ctx);
    if (!s.is_number()) return s;
    totals.sum += s.as_number();
  }
  if (kind != AggKind::Sum) {
    Value c = tabulex_functions::call(*count, std::span(&arg, 1), ctx);
    if (!c.is_number()) return c;
    const double x = c.as_number();
    const std::uint64_t add = x <= 0 ? 0 : x >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(x);
    totals.count = add > UINT64_MAX - totals.count ? UINT64_MAX : totals.count + add;
  }
  return std::nullopt;
}

std::optional<Value> Evaluator::aggregate_area(AggKind kind, const Area& area, AggTotals& totals) {
  if (area.range.start != area.range.end) {
    RangeTotals walked{totals.sum, totals.count, std::nullopt};
    if (host.total_range(area.sheet, area.range, kind != AggKind::Count, walked)) {
      totals.sum = walked.sum;
      totals.count = walked.count;
      return walked.error;
    }
  }
  return aggregate_value(kind, area_value(area), true, totals);
}

}  // namespace tabulex_calc::eval
