// The aggregate kinds of GROUPBY and PIVOTBY, the reading of their function
// argument and options, and the header and row choice they share.
#include <algorithm>
#include <cmath>

#include "support/text.hpp"
#include "tabulex/functions/dynamic/group.hpp"

namespace tabulex_functions::dynamic {
namespace {

struct AggName {
  std::string_view name;
  Agg kind;
};

constexpr AggName NAMES[] = {
    {"SUM", Agg::Sum},     {"AVERAGE", Agg::Average}, {"COUNT", Agg::Count},     {"COUNTA", Agg::CountA},
    {"MAX", Agg::Max},     {"MIN", Agg::Min},         {"PRODUCT", Agg::Product}, {"MEDIAN", Agg::Median},
    {"STDEV", Agg::Stdev}, {"STDEV.S", Agg::Stdev},   {"STDEVP", Agg::Stdevp},   {"STDEV.P", Agg::Stdevp},
    {"VAR", Agg::Var},     {"VAR.S", Agg::Var},       {"VARP", Agg::Varp},       {"VAR.P", Agg::Varp},
};

std::optional<Agg> by_code(int64_t code) {
  static constexpr Agg CODES[] = {Agg::Average, Agg::Count,  Agg::CountA, Agg::Max, Agg::Min, Agg::Product,
                                  Agg::Stdev,   Agg::Stdevp, Agg::Sum,    Agg::Var, Agg::Varp};
  if (code >= 1 && code <= 11) return CODES[code - 1];
  if (code == 12) return Agg::Median;
  if (code >= 101 && code <= 111) return CODES[code - 101];
  return std::nullopt;
}

Value number_or_num(double x) { return util::number_cell(x); }

}  // namespace

Res<Agg> parse_agg(const Value& value) {
  const Value v = value.is_array() ? value.scalar() : value;
  switch (v.kind()) {
    case Value::Kind::Number: {
      const double t = std::trunc(v.as_number());
      if (!std::isfinite(t) || t < 1 || t > 111) return Err(CellError::Value);
      if (auto k = by_code(static_cast<int64_t>(t))) return *k;
      return Err(CellError::Value);
    }
    case Value::Kind::Text: {
      std::string s(support::text::trim(v.as_text()));
      for (char& c : s) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      if (s.starts_with("_XLFN.")) s.erase(0, 6);
      for (const AggName& n : NAMES)
        if (!s.empty() && n.name == s) return n.kind;
      return Err(CellError::Value);
    }
    case Value::Kind::Error: return Err(v.as_error());
    default: return Err(CellError::Value);
  }
}

Value aggregate(Agg kind, const Array& values, uint64_t col, std::span<const uint64_t> rows) {
  if (kind == Agg::CountA) {
    double n = 0;
    for (uint64_t r : rows)
      if (r < values.rows() && !values.at(r, col).is_empty()) ++n;
    return Value::number(n);
  }
  std::vector<double> xs;
  for (uint64_t r : rows) {
    if (r >= values.rows()) continue;
    const Value& v = values.at(r, col);
    if (v.is_number())
      xs.push_back(v.as_number());
    else if (v.is_error() && kind != Agg::Count)
      return v;
  }
  const size_t n = xs.size();
  double sum = 0;
  for (double x : xs) sum += x;
  auto squares = [&] {
    const double m = sum / static_cast<double>(n);
    double s = 0;
    for (double x : xs) s += (x - m) * (x - m);
    return s;
  };
  const Value div0 = Value::error(CellError::Div0);
  switch (kind) {
    case Agg::Sum: return number_or_num(sum);
    case Agg::Average: return n == 0 ? div0 : number_or_num(sum / static_cast<double>(n));
    case Agg::Count: return Value::number(static_cast<double>(n));
    case Agg::Max: return number_or_num(n == 0 ? 0 : *std::max_element(xs.begin(), xs.end()));
    case Agg::Min: return number_or_num(n == 0 ? 0 : *std::min_element(xs.begin(), xs.end()));
    case Agg::Product: {
      if (n == 0) return Value::number(0);
      double p = 1;
      for (double x : xs) p *= x;
      return number_or_num(p);
    }
    case Agg::Median: {
      if (n == 0) return Value::error(CellError::Num);
      std::sort(xs.begin(), xs.end());
      return number_or_num(n % 2 ? xs[(n - 1) / 2] : (xs[n / 2 - 1] + xs[n / 2]) * 0.5);
    }
    case Agg::Stdev: return n < 2 ? div0 : number_or_num(std::sqrt(squares() / static_cast<double>(n - 1)));
    case Agg::Stdevp: return n == 0 ? div0 : number_or_num(std::sqrt(squares() / static_cast<double>(n)));
    case Agg::Var: return n < 2 ? div0 : number_or_num(squares() / static_cast<double>(n - 1));
    case Agg::Varp: return n == 0 ? div0 : number_or_num(squares() / static_cast<double>(n));
    case Agg::CountA: break;
  }
  return Value::error(CellError::Value);
}

Res<std::optional<int64_t>> opt_count(Args args, size_t i) {
  if (!util::present(args, i)) return std::nullopt;
  auto x = util::num(args, i);
  if (!x) return Err(x.error());
  if (!std::isfinite(*x) || std::fabs(*x) > 1e15) return Err(CellError::Num);
  return static_cast<int64_t>(std::trunc(*x));
}

Res<std::optional<ArrayPtr>> opt_arr(Args args, size_t i) {
  if (!util::present(args, i)) return std::nullopt;
  auto a = array_arg(args[i].value);
  if (!a) return Err(a.error());
  return *a;
}

Res<Prepared> prepare(std::span<const ArrayPtr> fields, const Array& values, std::optional<int64_t> field_headers,
                      const std::optional<ArrayPtr>& filter) {
  for (const ArrayPtr& f : fields)
    if (f->rows() != values.rows()) return Err(CellError::Value);
  bool has_headers = false, show = false;
  if (!field_headers) {
    if (values.rows() >= 2) {
      bool first_text = true, second_text = true;
      for (uint64_t c = 0; c < values.cols(); ++c) {
        first_text = first_text && values.at(0, c).is_text();
        second_text = second_text && values.at(1, c).is_text();
      }
      has_headers = first_text && !second_text;
    }
    show = has_headers;
  } else {
    switch (*field_headers) {
      case 0: break;
      case 1: has_headers = true; break;
      case 2: show = true; break;
      case 3: has_headers = show = true; break;
      default: return Err(CellError::Value);
    }
  }
  Prepared p;
  p.show = show;
  uint64_t number = 1;
  for (const ArrayPtr& f : fields)
    for (uint64_t c = 0; c < f->cols(); ++c, ++number)
      p.headers.push_back(has_headers ? f->at(0, c) : Value::text("Field " + std::to_string(number)));
  for (uint64_t c = 0; c < values.cols(); ++c)
    p.value_headers.push_back(has_headers ? values.at(0, c) : Value::text("Value " + std::to_string(c + 1)));
  const uint64_t first = has_headers ? 1 : 0;
  p.rows.reserve(values.rows() - first);
  for (uint64_t k = first; k < values.rows(); ++k) {
    if (!filter) {
      p.rows.push_back(k);
      continue;
    }
    const auto& flags = (*filter)->data();
    if (k >= flags.size()) continue;
    const Value& f = flags[k];
    if (f.is_empty()) continue;
    if (f.is_text()) return Err(CellError::Value);
    if (f.is_error()) return Err(f.as_error());
    auto b = f.to_bool();
    if (!b) return Err(b.error());
    if (*b) p.rows.push_back(k);
  }
  return p;
}

}  // namespace tabulex_functions::dynamic
