// The cache behind CfCache::look: rule figures over the rule's ranges, the
// rules' evaluation order, parsed rule formulas and the results of formulas
// that read the same at every cell. Everything here is built on first use and
// kept until the sheet the cache serves is replaced or the caller's change
// counter moves.
#include "tabulex/engine/cf/cf_cache.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tabulex/calc/eval/precedents.hpp"
#include "tabulex/calc/recalc/calc.hpp"
#include "tabulex/calc/recalc/oneoff.hpp"
#include "tabulex/core/compare.hpp"
#include "tabulex/engine/cf/cf_state.hpp"
#include "tabulex/formula/adjust.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cf {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;
using tabulex_formula::ast::Expr;

namespace {

// Figures wanted by each rule kind; other kinds cost no scan at all. Scales,
// bars and icon sets whose thresholds need no percentile read only the
// lowest and highest number, which need no sort.
enum class NumbersWanted : std::uint8_t { None, Extremes, Sorted };

struct Wants {
  NumbersWanted numbers = NumbersWanted::None;
  bool counts = false;
  friend bool operator==(const Wants&, const Wants&) = default;
};

NumbersWanted for_thresholds(const std::vector<const CfValueKind*>& kinds) {
  const bool percentile = std::any_of(kinds.begin(), kinds.end(), [](const CfValueKind* k) {
    return std::holds_alternative<CfValueKind::Percentile>(k->kind);
  });
  return percentile ? NumbersWanted::Sorted : NumbersWanted::Extremes;
}

Wants wants_of(const tabulex_model::features::CfRule& rule) {
  using R = tabulex_model::features::CfRule;
  return std::visit(
      [](const auto& k) -> Wants {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, R::Duplicate> || std::is_same_v<K, R::Unique>) {
          return {NumbersWanted::None, true};
        } else if constexpr (std::is_same_v<K, R::Top10> || std::is_same_v<K, R::AboveAverage>) {
          return {NumbersWanted::Sorted, false};
        } else if constexpr (std::is_same_v<K, R::ColorScale>) {
          std::vector<const CfValueKind*> kinds;
          for (const auto& stop : k.stops) kinds.push_back(&stop.first);
          return {for_thresholds(kinds), false};
        } else if constexpr (std::is_same_v<K, R::DataBar>) {
          return {for_thresholds({&k.min, &k.max}), false};
        } else if constexpr (std::is_same_v<K, R::IconSet>) {
          const auto bounds = icon_boundaries(k);
          std::vector<const CfValueKind*> kinds;
          for (const auto& b : bounds) kinds.push_back(&b);
          return {for_thresholds(kinds), false};
        } else {
          return {};
        }
      },
      rule.kind);
}

// Calls `visit(value)` for every non-empty value in `range` of `sheet`, up to
// MAX_CELLS_PER_RANGE positions counted row by row from its top-left cell.
// Stored cells are walked, not positions, so a sparse whole-column range costs
// what its filled cells cost.
template <class Visit>
void each_value(const tabulex_model::sheet::Sheet& sheet, const RangeRef& range, Visit&& visit) {
  const std::uint64_t width = std::uint64_t{range.end.col} - range.start.col + 1;
  auto inside_cap = [&](CellRef at) {
    return (std::uint64_t{at.row} - range.start.row) * width + (at.col - range.start.col) < MAX_CELLS_PER_RANGE;
  };
  for (const auto item : sheet.cells.iter_range(range)) {
    if (!inside_cap(item.at)) break;
    if (!item.cell.value.is_empty()) {
      visit(item.cell.value);
    } else if (!item.cell.formula) {
      // A stored cell without content shows a spilled value, if any.
      if (const Value* v = sheet.spills.value_at(item.at); v && !v->is_empty()) visit(*v);
    }
  }
  // Spilled values at addresses with no stored cell (those with one were met above).
  sheet.spills.for_each_value(range, [&](const CellRef& at, const Value& v) {
    if (!inside_cap(at) || sheet.cells.get(at.row, at.col) || v.is_empty()) return;
    visit(v);
  });
}

// With Extremes, `numbers` holds only the lowest and the highest number (one
// entry when they are the same cell's, none without numbers): all that Min,
// Max and Percent thresholds read.
RuleStats gather(const tabulex_model::sheet::Sheet& sheet, const std::vector<RangeRef>& ranges, Wants wants) {
  RuleStats out;
  if (wants.numbers == NumbersWanted::None && !wants.counts) return out;
  const auto used = sheet.used_range();
  if (!used) return out;
  std::size_t seen = 0;
  double low = 0;
  double high = 0;
  for (const RangeRef& r : ranges) {
    const auto part = r.intersection(*used);
    if (!part) continue;
    each_value(sheet, *part, [&](const Value& v) {
      if (v.is_number()) {
        const double x = v.as_number();
        if (wants.numbers == NumbersWanted::Sorted) {
          out.numbers.push_back(x);
        } else if (wants.numbers == NumbersWanted::Extremes) {
          low = seen ? std::min(low, x) : x;
          high = seen ? std::max(high, x) : x;
          ++seen;
        }
      }
      if (wants.counts) ++out.counts[tabulex_core::value::lower_text(v.display())];
    });
  }
  if (wants.numbers == NumbersWanted::Extremes) {
    if (seen) out.numbers.push_back(low);
    if (seen > 1) out.numbers.push_back(high);
    return out;
  }
  std::sort(out.numbers.begin(), out.numbers.end());
  const double n = out.numbers.empty() ? 1.0 : static_cast<double>(out.numbers.size());
  double sum = 0;
  for (double x : out.numbers) sum += x;
  out.mean = sum / n;
  double squares = 0;
  for (double x : out.numbers) squares += (x - out.mean) * (x - out.mean);
  out.deviation = std::sqrt(squares / n);
  return out;
}

// Whether a formula answers differently at different cells although none of
// its references moves: ROW() and COLUMN() read the calling cell, and implicit
// intersection picks by it.
bool reads_position(const Expr& tree) {
  bool found = false;
  tree.walk([&](const Expr& e) {
    if (found) return;
    if (const auto* c = e.get<tabulex_formula::ast::Call>()) {
      found = c->args.empty() && (c->name == "ROW" || c->name == "COLUMN");
    } else if (const auto* u = e.get<tabulex_formula::ast::Unary>()) {
      found = u->op.kind == tabulex_formula::ast::UnOp::Kind::Implicit;
    }
  });
  return found;
}

// Functions whose result may be a reference rather than a value: folding
// them to a literal could change what an enclosing function sees.
constexpr std::string_view MAY_RETURN_REFERENCE[] = {
    "INDEX",   "IF",      "IFS",  "CHOOSE", "SWITCH",     "OFFSET",     "INDIRECT", "LET",
    "XLOOKUP", "IFERROR", "IFNA", "LAMBDA", "CHOOSEROWS", "CHOOSECOLS", "TAKE",     "DROP"};

bool reads_the_same_everywhere(const Expr& tree, std::size_t sheet, const Workbook& workbook) {
  return !tabulex_formula::adjust::has_relative_refs(tree) && !reads_position(tree) &&
         !tabulex_calc::eval::precedents(tree, sheet, workbook).volatile_;
}

// A formula whose calls read the same at every cell, such as SUM($A:$A) in
// SUM($A:$A)>A1, has those calls replaced by their values, so a rule that
// moves with the cell does not sum a whole column once per cell.
Expr fold_fixed_calls(Expr tree, std::size_t sheet, CellRef anchor, const Workbook& workbook) {
  return std::move(tree).map([&](Expr e) -> Expr {
    const auto* call = e.get<tabulex_formula::ast::Call>();
    if (!call) return e;
    if (std::find(std::begin(MAY_RETURN_REFERENCE), std::end(MAY_RETURN_REFERENCE), call->name) !=
        std::end(MAY_RETURN_REFERENCE)) {
      return e;
    }
    if (!reads_the_same_everywhere(e, sheet, workbook)) return e;
    const Value v = tabulex_calc::recalc::evaluate_expr(workbook, sheet, anchor.row, anchor.col, e);
    switch (v.kind()) {
      case Value::Kind::Number: return Expr(tabulex_formula::ast::Number{v.as_number()});
      case Value::Kind::Text: return Expr(tabulex_formula::ast::Text{v.shared_text()});
      case Value::Kind::Bool: return Expr(tabulex_formula::ast::Bool{v.as_bool()});
      case Value::Kind::Error: return Expr(tabulex_formula::ast::Error{v.as_error()});
      default: return e;  // empty and array results keep the call
    }
  });
}

std::string_view drop_one_equals(std::string_view text) {
  if (!text.empty() && text.front() == '=') text.remove_prefix(1);
  return text;
}

}  // namespace

Formula Formula::prepare(std::string_view text, bool shifts, std::size_t sheet, CellRef anchor,
                         const Workbook& workbook) {
  Formula f;
  auto parsed = tabulex_formula::parser::parse(drop_one_equals(text));
  if (!parsed) return f;  // evaluates as "#NAME?", as a one-off evaluation of the text does
  f.shifts = shifts && tabulex_formula::adjust::has_relative_refs(*parsed);
  f.volatile_ = tabulex_calc::eval::precedents(*parsed, sheet, workbook).volatile_;
  f.constant = !f.shifts && !f.volatile_ && !reads_position(*parsed);
  if (!f.constant) parsed = fold_fixed_calls(std::move(*parsed), sheet, anchor, workbook);
  f.tree = std::make_shared<const Expr>(std::move(*parsed));
  return f;
}

Value Formula::eval(const Workbook& workbook, std::size_t sheet, CellRef anchor, std::uint32_t row, std::uint32_t col) {
  if (!tree) return Value::error(tabulex_core::value::CellError::Name);
  if (constant && cached) return *cached;
  Value out;
  if (shifts && (row != anchor.row || col != anchor.col)) {
    const Expr moved =
        tabulex_formula::adjust::shift_relative(*tree, std::int64_t{row} - anchor.row, std::int64_t{col} - anchor.col);
    out = tabulex_calc::recalc::evaluate_expr(workbook, sheet, row, col, moved);
  } else {
    out = tabulex_calc::recalc::evaluate_expr(workbook, sheet, row, col, *tree);
  }
  if (constant) cached = out;
  return out;
}

CfCache::State::State(Clock now) : now(std::move(now)) {}

void CfCache::State::bind(const Workbook& workbook, std::size_t index) {
  const auto& current = workbook.sheets[index];
  if (sheet_index == index && sheet == current) return;
  Clock keep_now = std::move(now);
  const auto keep_version = version;
  *this = State(std::move(keep_now));
  version = keep_version;
  sheet_index = index;
  sheet = current;
  const auto& rules = sheet->cond_formats;
  order.resize(rules.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rules[a].priority < rules[b].priority; });
  rule_states.resize(rules.size());
}

RuleState& CfCache::State::rule(const Workbook& workbook, std::size_t index, CellRef cell) {
  RuleState& rs = rule_states[index];
  if (rs.ready) return rs;
  rs.ready = true;
  const CondFormat& cf = sheet->cond_formats[index];
  rs.anchor = cf.ranges.empty() ? cell : cf.ranges.front().start;
  using R = tabulex_model::features::CfRule;
  auto threshold_formulas = [&](const std::vector<const CfValueKind*>& kinds) {
    for (const CfValueKind* k : kinds) {
      const auto* f = std::get_if<CfValueKind::Formula>(&k->kind);
      rs.formulas.push_back(f ? Formula::prepare(f->text, false, sheet_index, rs.anchor, workbook) : Formula{});
    }
  };
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, R::CellIs>) {
          rs.formulas.push_back(Formula::prepare(k.a, true, sheet_index, rs.anchor, workbook));
          if (k.b) rs.formulas.push_back(Formula::prepare(*k.b, true, sheet_index, rs.anchor, workbook));
        } else if constexpr (std::is_same_v<K, R::Expression>) {
          rs.formulas.push_back(Formula::prepare(k.formula, true, sheet_index, rs.anchor, workbook));
        } else if constexpr (std::is_same_v<K, R::ColorScale>) {
          std::vector<const CfValueKind*> kinds;
          for (const auto& stop : k.stops) kinds.push_back(&stop.first);
          threshold_formulas(kinds);
        } else if constexpr (std::is_same_v<K, R::DataBar>) {
          threshold_formulas({&k.min, &k.max});
        } else if constexpr (std::is_same_v<K, R::IconSet>) {
          rs.icon_bounds = icon_boundaries(k);
          std::vector<const CfValueKind*> kinds;
          for (const auto& b : rs.icon_bounds) kinds.push_back(&b);
          threshold_formulas(kinds);
        }
      },
      cf.rule.kind);
  rs.stable = !std::holds_alternative<R::TimePeriod>(cf.rule.kind) &&
              std::none_of(rs.formulas.begin(), rs.formulas.end(), [](const Formula& f) { return f.volatile_; });
  return rs;
}

const RuleStats& CfCache::State::stats_of(std::size_t index) {
  RuleState& rs = rule_states[index];
  if (!rs.stats) {
    // Rules over the same ranges wanting the same figures share one scan.
    const CondFormat& cf = sheet->cond_formats[index];
    const Wants wants = wants_of(cf.rule);
    const std::uint8_t key = static_cast<std::uint8_t>(wants.numbers) * 2 + (wants.counts ? 1 : 0);
    for (const auto& shared : scans) {
      if (shared.key == key && shared.ranges == cf.ranges) rs.stats = shared.stats;
    }
    if (!rs.stats) {
      rs.stats = std::make_shared<const RuleStats>(gather(*sheet, cf.ranges, wants));
      scans.push_back(Scan{cf.ranges, key, rs.stats});
    }
  }
  return *rs.stats;
}

double CfCache::State::threshold_at(const Workbook& workbook, RuleState& rs, std::size_t slot, std::uint32_t row,
                                    std::uint32_t col, const std::vector<double>& numbers, const CfValueKind& kind) {
  if (std::holds_alternative<CfValueKind::Formula>(kind.kind)) {
    const Value v = rs.formulas[slot].eval(workbook, sheet_index, rs.anchor, row, col);
    const auto x = v.to_number();
    return x ? *x : 0.0;
  }
  return threshold(workbook, sheet_index, row, col, numbers, kind);
}

std::vector<CfValueKind> icon_boundaries(const tabulex_model::features::CfRule::IconSet& rule) {
  const std::size_t n = tabulex_model::features::icon_count(rule.set);
  const auto& t = rule.thresholds;
  if (t.size() == n) return {t.begin() + 1, t.end()};
  if (t.size() + 1 == n) return t;
  auto defaults = tabulex_model::features::default_icon_thresholds(rule.set);
  return {defaults.begin() + 1, defaults.end()};
}

CfCache::CfCache() : CfCache(Clock(&tabulex_calc::recalc::now_serial)) {}
CfCache::CfCache(Clock now) : state_(std::make_unique<State>(std::move(now))) {}
CfCache::~CfCache() = default;
CfCache::CfCache(CfCache&&) noexcept = default;
CfCache& CfCache::operator=(CfCache&&) noexcept = default;

void CfCache::follow(std::uint64_t version) {
  if (state_->version == version) return;
  Clock keep = std::move(state_->now);
  *state_ = State(std::move(keep));
  state_->version = version;
}

const RuleStats& CfCache::stats(const Workbook& workbook, std::size_t sheet, std::size_t rule) {
  static const RuleStats EMPTY;
  if (sheet >= workbook.sheets.size()) return EMPTY;
  state_->bind(workbook, sheet);
  if (rule >= state_->rule_states.size()) return EMPTY;
  RuleState& rs = state_->rule_states[rule];
  if (!rs.full_stats) rs.full_stats = numbers_in(*state_->sheet, state_->sheet->cond_formats[rule]);
  return *rs.full_stats;
}

RuleStats numbers_in(const tabulex_model::sheet::Sheet& sheet, const CondFormat& rule) {
  return gather(sheet, rule.ranges, Wants{NumbersWanted::Sorted, true});
}

double threshold(const Workbook& workbook, std::size_t sheet, std::uint32_t row, std::uint32_t col,
                 const std::vector<double>& numbers, const CfValueKind& kind) {
  const double low = numbers.empty() ? 0.0 : numbers.front();
  const double high = numbers.empty() ? 0.0 : numbers.back();
  return std::visit(
      [&](const auto& k) -> double {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, CfValueKind::Min>) {
          return low;
        } else if constexpr (std::is_same_v<K, CfValueKind::Max>) {
          return high;
        } else if constexpr (std::is_same_v<K, CfValueKind::Number>) {
          return k.value.value();
        } else if constexpr (std::is_same_v<K, CfValueKind::Percent>) {
          return low + (high - low) * k.value.value() / 100.0;
        } else if constexpr (std::is_same_v<K, CfValueKind::Percentile>) {
          if (numbers.empty()) return 0.0;
          const double f = std::clamp(k.value.value() / 100.0, 0.0, 1.0) * static_cast<double>(numbers.size() - 1);
          const double a = numbers[static_cast<std::size_t>(std::floor(f))];
          const double b = numbers[static_cast<std::size_t>(std::ceil(f))];
          return a + (f - std::floor(f)) * (b - a);
        } else {
          const auto x = tabulex_calc::recalc::evaluate(workbook, sheet, row, col, k.text).to_number();
          return x ? *x : 0.0;
        }
      },
      kind.kind);
}

std::string relative(std::string_view formula, std::uint32_t anchor_row, std::uint32_t anchor_col, std::uint32_t row,
                     std::uint32_t col) {
  if (row == anchor_row && col == anchor_col) return std::string(formula);
  std::string_view body = formula;
  while (!body.empty() && body.front() == '=') body.remove_prefix(1);
  auto parsed = tabulex_formula::parser::parse(body);
  if (!parsed) return std::string(formula);
  return tabulex_formula::printer::print(tabulex_formula::adjust::shift_relative(
      std::move(*parsed), std::int64_t{row} - anchor_row, std::int64_t{col} - anchor_col));
}

}  // namespace tabulex_engine::cf
