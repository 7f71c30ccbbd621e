// MMULT, MDETERM, MINVERSE and MUNIT over dense matrices of doubles. Size
// limits keep the work bounded: 2,000 for the square solvers, 10 million
// result cells and 2 billion multiplications for MMULT.
#include <cmath>

#include "tabulex/functions/math/math.hpp"

namespace tabulex_functions::math {
namespace {

constexpr uint64_t MAX_SIDE = 2000;

Res<Value> to_array(const Matrix& m) {
  std::vector<Value> out;
  out.reserve(m.v.size());
  for (double x : m.v) out.push_back(util::number_cell(x));
  return util::array_val(m.rows, m.cols, std::move(out));
}

Res<Matrix> square(const Value& v) {
  auto m = matrix(v);
  if (!m) return m;
  if (m->rows != m->cols) return Err(CellError::Value);
  if (m->rows > MAX_SIDE) return Err(CellError::Num);
  return m;
}

}  // namespace

Res<Matrix> matrix(const Value& v) {
  auto a = util::as_array(v);
  Matrix m{a->rows(), a->cols(), {}};
  m.v.reserve(a->data().size());
  for (const Value& e : a->data()) {
    if (e.is_error()) return Err(e.as_error());
    if (!e.is_number()) return Err(CellError::Value);
    m.v.push_back(e.as_number());
  }
  return m;
}

Value fn_mmult(Args args, Ctx&) {
  auto a = matrix(args[0].value);
  if (!a) return Value::error(a.error());
  auto b = matrix(args[1].value);
  if (!b) return Value::error(b.error());
  if (a->cols != b->rows) return Value::error(CellError::Value);
  const uint64_t p = a->rows, q = b->cols, m = a->cols;
  if (p > MAX_LIFT_CELLS / q || p * q > MAX_LIFT_CELLS || (m != 0 && p * q > 2'000'000'000 / m))
    return Value::error(CellError::Num);
  Matrix r{p, q, std::vector<double>(p * q, 0.0)};
  for (uint64_t i = 0; i < p; ++i) {
    for (uint64_t j = 0; j < m; ++j) {
      const double x = a->at(i, j);
      if (x == 0) continue;
      for (uint64_t k = 0; k < q; ++k) r.at(i, k) += x * b->at(j, k);
    }
  }
  return util::finish(to_array(r));
}

Value fn_mdeterm(Args args, Ctx&) {
  auto m = square(args[0].value);
  if (!m) return Value::error(m.error());
  const uint64_t n = m->rows;
  double det = 1;
  for (uint64_t c = 0; c < n; ++c) {
    uint64_t pivot = c;
    for (uint64_t r = c + 1; r < n; ++r)
      if (std::fabs(m->at(r, c)) > std::fabs(m->at(pivot, c))) pivot = r;
    if (m->at(pivot, c) == 0) return Value::number(0);
    if (pivot != c) {
      for (uint64_t k = 0; k < n; ++k) std::swap(m->at(pivot, k), m->at(c, k));
      det = -det;
    }
    const double p = m->at(c, c);
    for (uint64_t r = c + 1; r < n; ++r) {
      const double f = m->at(r, c) / p;
      if (f == 0) continue;
      for (uint64_t k = c; k < n; ++k) m->at(r, k) -= f * m->at(c, k);
    }
    det *= p;
  }
  if (std::fabs(det) > 1e-300) det = util::sig15(det);
  return util::number_cell(det);
}

Value fn_minverse(Args args, Ctx&) {
  auto m = square(args[0].value);
  if (!m) return Value::error(m.error());
  const uint64_t n = m->rows;
  double largest = 0;
  for (double x : m->v) largest = std::max(largest, std::fabs(x));
  const double threshold = std::max(largest, 1e-300) * 1e-15;
  Matrix inv{n, n, std::vector<double>(n * n, 0.0)};
  for (uint64_t i = 0; i < n; ++i) inv.at(i, i) = 1;
  for (uint64_t c = 0; c < n; ++c) {
    uint64_t pivot = c;
    for (uint64_t r = c + 1; r < n; ++r)
      if (std::fabs(m->at(r, c)) > std::fabs(m->at(pivot, c))) pivot = r;
    if (!(std::fabs(m->at(pivot, c)) > threshold)) return Value::error(CellError::Num);
    if (pivot != c) {
      for (uint64_t k = 0; k < n; ++k) {
        std::swap(m->at(pivot, k), m->at(c, k));
        std::swap(inv.at(pivot, k), inv.at(c, k));
      }
    }
    const double p = m->at(c, c);
    for (uint64_t k = 0; k < n; ++k) {
      m->at(c, k) /= p;
      inv.at(c, k) /= p;
    }
    for (uint64_t r = 0; r < n; ++r) {
      const double f = m->at(r, c);
      if (r == c || f == 0) continue;
      for (uint64_t k = 0; k < n; ++k) {
        m->at(r, k) -= f * m->at(c, k);
        inv.at(r, k) -= f * inv.at(c, k);
      }
    }
  }
  for (double& x : inv.v)
    if (std::fabs(x) < 1e-15) x = 0;
  return util::finish(to_array(inv));
}

Value fn_munit(Args args, Ctx&) {
  Reader r(args);
  const double n = r.truncated();
  if (r.failed()) return r.error();
  if (!(n >= 1) || !std::isfinite(n)) return Value::error(CellError::Value);
  if (n >= 3163) return Value::error(CellError::Num);
  const auto side = static_cast<uint64_t>(n);
  std::vector<Value> out(side * side, Value::number(0));
  for (uint64_t i = 0; i < side; ++i) out[i * side + i] = Value::number(1);
  return util::finish(util::array_val(side, side, std::move(out)));
}

}  // namespace tabulex_functions::math
