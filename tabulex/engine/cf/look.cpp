// The look of one cell: the covering rules in evaluation order, each decided
// by its kind. Formatting rules that match lay their styles together until a
// stop-if-true rule ends the walk; the first colour scale, data bar and icon
// set to reach a number cell paint it. A rule never matches on an error it
// cannot compare, and nothing here fails.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "tabulex/core/compare.hpp"
#include "tabulex/core/date.hpp"
#include "tabulex/engine/cf/cf_cache.hpp"
#include "tabulex/engine/cf/cf_state.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cf {

using tabulex_core::addr::CellRef;
using tabulex_core::value::Ordering;
using tabulex_core::value::Value;
using tabulex_model::features::CfOperator;
using tabulex_model::features::CfRule;
using tabulex_model::style::Style;

namespace {

constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb DEFAULT_BAR{0x63, 0x8E, 0xC6};

bool blank_text(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Later matching rules fill in only what the result leaves unset.
void merge_style(Style& out, const Style& later) {
  if (out.font.color.is_auto()) out.font.color = later.font.color;
  out.font.bold = out.font.bold || later.font.bold;
  out.font.italic = out.font.italic || later.font.italic;
  out.font.strike = out.font.strike || later.font.strike;
  if (out.font.underline == tabulex_model::style::Underline::None) out.font.underline = later.font.underline;
  if (out.fill.pattern == tabulex_model::style::PatternType::None) out.fill = later.fill;
  auto side = [](tabulex_model::style::BorderLine& a, const tabulex_model::style::BorderLine& b) {
    if (a.style == tabulex_model::style::BorderStyle::None) a = b;
  };
  side(out.borders.left, later.borders.left);
  side(out.borders.right, later.borders.right);
  side(out.borders.top, later.borders.top);
  side(out.borders.bottom, later.borders.bottom);
  side(out.borders.diag_down, later.borders.diag_down);
  side(out.borders.diag_up, later.borders.diag_up);
  if (out.num_fmt.code() == "General") out.num_fmt = later.num_fmt;
}

std::uint8_t blend(std::uint8_t a, std::uint8_t b, double t) {
  const double v = std::round(a + (static_cast<double>(b) - a) * t);
  return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

Rgb mix(const Rgb& a, const Rgb& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {blend(a[0], b[0], t), blend(a[1], b[1], t), blend(a[2], b[2], t)};
}

bool in_month(tabulex_core::date::DateSystem system, double d, const tabulex_core::date::DateTimeParts& today,
              int delta) {
  const auto parts = tabulex_core::date::datetime_from_serial(system, d);
  if (!parts) return false;
  int year = today.year;
  int month = today.month + delta;
  if (month < 1) {
    month = 12;
    --year;
  } else if (month > 12) {
    month = 1;
    ++year;
  }
  return parts->year == year && parts->month == month;
}

bool in_period(const Workbook& workbook, const Clock& clock, std::string_view period, double x) {
  const auto system = workbook.date_system;
  double now = clock();
  if (system == tabulex_core::date::DateSystem::D1904) now -= 1462;
  const double today = std::floor(now);
  const double d = std::floor(x);
  const auto parts = tabulex_core::date::datetime_from_serial(system, today);
  if (!parts) return false;
  const double ws = today - parts->weekday;
  if (period == "today") return d == today;
  if (period == "yesterday") return d == today - 1;
  if (period == "tomorrow") return d == today + 1;
  if (period == "last7Days") return today - 7 < d && d <= today;
  if (period == "lastWeek") return ws - 7 <= d && d < ws;
  if (period == "thisWeek") return ws <= d && d < ws + 7;
  if (period == "nextWeek") return ws + 7 <= d && d < ws + 14;
  if (period == "lastMonth") return in_month(system, d, *parts, -1);
  if (period == "thisMonth") return in_month(system, d, *parts, 0);
  if (period == "nextMonth") return in_month(system, d, *parts, +1);
  return false;
}

bool cell_is(CfOperator op, const Value& value, const Value& a, const Value& b) {
  if (value.is_error()) return false;
  using tabulex_core::value::compare;
  const Ordering o = compare(value, a);
  switch (op) {
    case CfOperator::Equal: return o == Ordering::Equal;
    case CfOperator::NotEqual: return o != Ordering::Equal;
    case CfOperator::Greater: return o == Ordering::Greater;
    case CfOperator::Less: return o == Ordering::Less;
    case CfOperator::GreaterOrEqual: return o != Ordering::Less;
    case CfOperator::LessOrEqual: return o != Ordering::Greater;
    case CfOperator::Between:
    case CfOperator::NotBetween: {
      const bool swap = compare(a, b) == Ordering::Greater;
      const Value& low = swap ? b : a;
      const Value& high = swap ? a : b;
      const bool inside = compare(value, low) != Ordering::Less && compare(value, high) != Ordering::Greater;
      return op == CfOperator::Between ? inside : !inside;
    }
  }
  return false;
}

}  // namespace

std::optional<CfLook> CfCache::look(const Workbook& workbook, std::size_t sheet_index, std::uint32_t row,
                                    std::uint32_t col) {
  if (sheet_index >= workbook.sheets.size()) return std::nullopt;
  State& st = *state_;
  st.bind(workbook, sheet_index);
  const auto& rules = st.sheet->cond_formats;
  if (rules.empty()) return std::nullopt;
  const CellRef cell{row, col};
  const std::uint64_t key = (std::uint64_t{row} << 32) | col;
  if (const auto kept = st.looks.find(key); kept != st.looks.end()) return kept->second;
  bool stable = true;

  CfLook out;
  bool any = false;
  std::optional<Value> value;
  std::optional<std::string> lower;  // lower-cased display text, formed once
  auto value_of = [&]() -> const Value& {
    if (!value) value = st.sheet->value(row, col);
    return *value;
  };
  auto lower_text = [&]() -> const std::string& {
    if (!lower) lower = tabulex_core::value::lower_text(value_of().display());
    return *lower;
  };

  for (const std::size_t index : st.order) {
    const auto& cf = rules[index];
    if (std::none_of(cf.ranges.begin(), cf.ranges.end(), [&](const auto& r) { return r.contains(cell); })) continue;
    RuleState& rs = st.rule(workbook, index, cell);
    stable = stable && rs.stable;
    const Value& v = value_of();
    const bool number = v.is_number();
    const double x = v.as_number();

    // A formatting kind answers whether it matches; a visual kind paints and
    // answers false.
    const bool matched = std::visit(
        [&](const auto& k) -> bool {
          using K = std::decay_t<decltype(k)>;
          if constexpr (std::is_same_v<K, CfRule::CellIs>) {
            if (v.is_error()) return false;
            const Value a = rs.formulas[0].eval(workbook, sheet_index, rs.anchor, row, col);
            const Value b = k.b ? rs.formulas[1].eval(workbook, sheet_index, rs.anchor, row, col) : Value();
            return cell_is(k.op, v, a, b);
          } else if constexpr (std::is_same_v<K, CfRule::Expression>) {
            const auto truth = rs.formulas[0].eval(workbook, sheet_index, rs.anchor, row, col).to_bool();
            return truth && *truth;
          } else if constexpr (std::is_same_v<K, CfRule::ContainsText>) {
            return lower_text().find(tabulex_core::value::lower_text(k.text)) != std::string::npos;
          } else if constexpr (std::is_same_v<K, CfRule::NotContainsText>) {
            return lower_text().find(tabulex_core::value::lower_text(k.text)) == std::string::npos;
          } else if constexpr (std::is_same_v<K, CfRule::BeginsWith>) {
            return lower_text().starts_with(tabulex_core::value::lower_text(k.text));
          } else if constexpr (std::is_same_v<K, CfRule::EndsWith>) {
            return lower_text().ends_with(tabulex_core::value::lower_text(k.text));
          } else if constexpr (std::is_same_v<K, CfRule::Blanks>) {
            return v.is_empty() || blank_text(v.display());
          } else if constexpr (std::is_same_v<K, CfRule::NoBlanks>) {
            return !v.is_empty() && !blank_text(v.display());
          } else if constexpr (std::is_same_v<K, CfRule::Errors>) {
            return v.is_error();
          } else if constexpr (std::is_same_v<K, CfRule::NoErrors>) {
            return !v.is_error();
          } else if constexpr (std::is_same_v<K, CfRule::Duplicate> || std::is_same_v<K, CfRule::Unique>) {
            if (v.is_empty()) return false;
            const auto& counts = st.stats_of(index).counts;
            const auto it = counts.find(lower_text());
            const std::uint32_t n = it == counts.end() ? 0 : it->second;
            return std::is_same_v<K, CfRule::Duplicate> ? n >= 2 : n == 1;
          } else if constexpr (std::is_same_v<K, CfRule::Top10>) {
            if (!number) return false;
            const auto& nums = st.stats_of(index).numbers;
            if (nums.empty()) return false;
            const std::size_t k_count = tabulex_model::features::top10_count(k, nums.size());
            return k.bottom ? x <= nums[k_count - 1] : x >= nums[nums.size() - k_count];
          } else if constexpr (std::is_same_v<K, CfRule::AboveAverage>) {
            if (!number) return false;
            const auto& s = st.stats_of(index);
            const double spread = k.std_dev * s.deviation;
            const double t = k.below ? s.mean - spread : s.mean + spread;
            if (k.equal && x == t) return true;
            return k.below ? x < t : x > t;
          } else if constexpr (std::is_same_v<K, CfRule::TimePeriod>) {
            return number && in_period(workbook, st.now, k.period, x);
          } else if constexpr (std::is_same_v<K, CfRule::ColorScale>) {
            if (!number || out.fill) return false;
            const auto& nums = st.stats_of(index).numbers;
            std::vector<std::pair<double, Rgb>> stops;
            for (std::size_t i = 0; i < k.stops.size(); ++i) {
              const double t = st.threshold_at(workbook, rs, i, row, col, nums, k.stops[i].first);
              stops.emplace_back(t, k.stops[i].second.resolve(workbook.theme).value_or(WHITE));
            }
            if (stops.size() == 3) {
              const auto& [l, a] = stops[0];
              const auto& [m, b] = stops[1];
              const auto& [h, c] = stops[2];
              out.fill =
                  x <= m ? mix(a, b, m > l ? (x - l) / (m - l) : 0.0) : mix(b, c, h > m ? (x - m) / (h - m) : 1.0);
            } else if (stops.size() == 2) {
              const auto& [l, a] = stops[0];
              const auto& [h, b] = stops[1];
              out.fill = mix(a, b, h > l ? (x - l) / (h - l) : 0.0);
            } else {
              out.fill = WHITE;
            }
            any = true;
            return false;
          } else if constexpr (std::is_same_v<K, CfRule::DataBar>) {
            if (!number || out.bar) return false;
            const auto& nums = st.stats_of(index).numbers;
            const double low = st.threshold_at(workbook, rs, 0, row, col, nums, k.min);
            const double high = st.threshold_at(workbook, rs, 1, row, col, nums, k.max);
            out.bar = DataBarLook{tabulex_model::features::data_bar_length(x, low, high),
                                  k.color.resolve(workbook.theme).value_or(DEFAULT_BAR), k.gradient};
            if (!k.show_value) out.hide_value = true;
            any = true;
            return false;
          } else if constexpr (std::is_same_v<K, CfRule::IconSet>) {
            if (!number || out.icon) return false;
            const auto& nums = st.stats_of(index).numbers;
            const std::size_t n = tabulex_model::features::icon_count(k.set);
            std::size_t i = 0;
            for (std::size_t b = 0; b < rs.icon_bounds.size(); ++b) {
              if (st.threshold_at(workbook, rs, b, row, col, nums, rs.icon_bounds[b]) <= x) ++i;
            }
            i = std::min(i, n - 1);
            if (k.reverse) i = (n - 1) - i;
            out.icon.emplace(k.set, i);
            if (!k.show_value) out.hide_value = true;
            any = true;
            return false;
          } else {
            return false;
          }
        },
        cf.rule.kind);

    if (!matched) continue;
    const Style* style = cf.rule.style();
    if (!style) continue;
    if (out.style) {
      merge_style(*out.style, *style);
    } else {
      out.style = *style;
    }
    any = true;
    if (cf.stop_if_true) break;
  }
  std::optional<CfLook> answer;
  if (any) answer = std::move(out);
  if (stable && st.looks.size() < State::MAX_KEPT_LOOKS) st.looks.emplace(key, answer);
  return answer;
}

}  // namespace tabulex_engine::cf
