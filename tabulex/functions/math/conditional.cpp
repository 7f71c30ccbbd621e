// SUMIF, SUMIFS, COUNTIF, COUNTIFS, AVERAGEIF, AVERAGEIFS, MAXIFS and MINIFS.
// Arrays are read in place; the ...IFS functions keep one mask byte per cell
// and test later criteria only where every earlier one held.
#include "tabulex/functions/criteria/criterion.hpp"
#include "tabulex/functions/math/math.hpp"

namespace tabulex_functions::math {
namespace {

using criteria::Criterion;

constexpr std::array<uint8_t, 256> scal_table(bool value_range_first) {
  std::array<uint8_t, 256> t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = value_range_first ? (i != 0 && i % 2 == 0) : (i % 2 == 1);
  return t;
}

double sum_of(const std::vector<double>& xs) {
  double s = -0.0;
  for (double x : xs) s += x;
  return s;
}

Res<double> average(const std::vector<double>& xs) {
  if (xs.empty()) return Err(CellError::Div0);
  return sum_of(xs) / static_cast<double>(xs.size());
}

Res<double> extreme(const std::vector<double>& xs, bool largest) {
  if (xs.empty()) return 0.0;
  double m = xs[0];
  for (double x : xs) m = largest ? (x > m ? x : m) : (x < m ? x : m);
  return m;
}

template <class Reduce>
Value from_numbers(Res<std::vector<double>> xs, Reduce reduce) {
  if (!xs) return Value::error(xs.error());
  return util::finish_num(reduce(*xs));
}

}  // namespace

const std::array<uint8_t, 256> SUMIFS_SCAL = scal_table(true);
const std::array<uint8_t, 256> COUNTIFS_SCAL = scal_table(false);

Res<std::vector<double>> if_numbers(Args args) {
  auto range = util::as_array(args[0].value);
  auto crit = Criterion::parse_arg(args[1].value.scalar());
  if (!crit) return Err(crit.error());
  std::shared_ptr<const util::Array> values;
  if (util::present(args, 2)) values = util::as_array(args[2].value);
  std::vector<double> out;
  const uint64_t rows = range->rows(), cols = range->cols();
  for (uint64_t i = 0; i < rows; ++i) {
    for (uint64_t j = 0; j < cols; ++j) {
      if (!crit->matches(range->at(i, j))) continue;
      const Value* target = &range->at(i, j);
      if (values) {
        if (i >= values->rows() || j >= values->cols()) continue;
        target = &values->at(i, j);
      }
      if (target->is_number())
        out.push_back(target->as_number());
      else if (target->is_error())
        return Err(target->as_error());
    }
  }
  return out;
}

Res<std::vector<uint8_t>> criteria_mask(Args args, size_t first, uint64_t rows, uint64_t cols) {
  const size_t n = args.size() > first ? args.size() - first : 0;
  if (n == 0 || n % 2 != 0) return Err(CellError::Value);
  std::vector<uint8_t> mask(rows * cols, 1);
  for (size_t p = first; p < args.size(); p += 2) {
    auto range = util::as_array(args[p].value);
    if (range->rows() != rows || range->cols() != cols) return Err(CellError::Value);
    const Value crit_value = args[p + 1].value.scalar();
    Criterion crit;
    if (n == 2) {
      auto c = Criterion::parse_arg(crit_value);
      if (!c) return Err(c.error());
      crit = std::move(*c);
    } else {
      crit = Criterion::parse_arg_truncated(crit_value);
    }
    const auto& cells = range->data();
    const size_t count = std::min(mask.size(), cells.size());
    for (size_t k = 0; k < count; ++k)
      if (mask[k] && !crit.matches(cells[k])) mask[k] = 0;
  }
  return mask;
}

Res<std::vector<double>> ifs_numbers(Args args) {
  auto values = util::as_array(args[0].value);
  auto mask = criteria_mask(args, 1, values->rows(), values->cols());
  if (!mask) return Err(mask.error());
  std::vector<double> out;
  const auto& cells = values->data();
  const size_t count = std::min(mask->size(), cells.size());
  for (size_t k = 0; k < count; ++k) {
    if (!(*mask)[k]) continue;
    if (cells[k].is_number())
      out.push_back(cells[k].as_number());
    else if (cells[k].is_error())
      return Err(cells[k].as_error());
  }
  return out;
}

Value fn_sumif(Args args, Ctx&) {
  return from_numbers(if_numbers(args), [](const auto& xs) { return Res<double>(sum_of(xs)); });
}
Value fn_sumifs(Args args, Ctx&) {
  return from_numbers(ifs_numbers(args), [](const auto& xs) { return Res<double>(sum_of(xs)); });
}
Value fn_averageif(Args args, Ctx&) { return from_numbers(if_numbers(args), average); }
Value fn_averageifs(Args args, Ctx&) { return from_numbers(ifs_numbers(args), average); }
Value fn_maxifs(Args args, Ctx&) {
  return from_numbers(ifs_numbers(args), [](const auto& xs) { return extreme(xs, true); });
}
Value fn_minifs(Args args, Ctx&) {
  return from_numbers(ifs_numbers(args), [](const auto& xs) { return extreme(xs, false); });
}

Value fn_countif(Args args, Ctx&) {
  auto range = util::as_array(args[0].value);
  auto crit = Criterion::parse_arg(args[1].value.scalar());
  if (!crit) return Value::error(crit.error());
  double count = 0;
  for (const Value& v : range->data()) count += crit->matches(v);
  return Value::number(count);
}

Value fn_countifs(Args args, Ctx&) {
  auto shape = util::as_array(args[0].value);
  auto mask = criteria_mask(args, 0, shape->rows(), shape->cols());
  if (!mask) return Value::error(mask.error());
  double count = 0;
  for (uint8_t m : *mask) count += m;
  return Value::number(count);
}

}  // namespace tabulex_functions::math
