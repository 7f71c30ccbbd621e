// Rate conversions and the small closed-form financial rows: effective and
// nominal rates, ISPMT, PDURATION, RRI and the fractional-dollar notations.
#include "tabulex/functions/financial/financial.hpp"

namespace tabulex_functions::financial {

Value effect(Args args, Ctx&) {
  Reader r(args);
  const double nominal = r.num(), n = r.truncated();
  if (r.failed()) return r.error();
  if (nominal <= 0 || n < 1) return Value::error(CellError::Num);
  return util::number_cell(growth_minus_one(nominal / n, n));
}

Value nominal(Args args, Ctx&) {
  Reader r(args);
  const double eff = r.num(), n = r.truncated();
  if (r.failed()) return r.error();
  if (eff <= 0 || n < 1) return Value::error(CellError::Num);
  return util::number_cell(std::expm1(std::log1p(eff) / n) * n);
}

Value ispmt(Args args, Ctx&) {
  Reader r(args);
  const double rate = r.num(), per = r.num(), nper = r.num(), pv = r.num();
  if (r.failed()) return r.error();
  if (nper == 0) return Value::error(CellError::Div0);
  return util::number_cell((per / nper - 1) * rate * pv);
}

Value pduration(Args args, Ctx&) {
  Reader r(args);
  const double rate = r.num(), pv = r.num(), fv = r.num();
  if (r.failed()) return r.error();
  if (rate <= 0 || pv <= 0 || fv <= 0) return Value::error(CellError::Num);
  return util::number_cell((std::log(fv) - std::log(pv)) / std::log1p(rate));
}

Value rri(Args args, Ctx&) {
  Reader r(args);
  const double nper = r.num(), pv = r.num(), fv = r.num();
  if (r.failed()) return r.error();
  if (nper <= 0 || pv == 0) return Value::error(CellError::Num);
  return util::number_cell(std::pow(fv / pv, 1 / nper) - 1);
}

namespace {

// DOLLARDE (to_decimal) and DOLLARFR: the fractional part rescaled between
// 1/fraction and the power of ten at or above the fraction.
Value dollar(Args args, bool to_decimal) {
  Reader r(args);
  const double x = r.num(), f = r.truncated();
  if (r.failed()) return r.error();
  if (f < 0) return Value::error(CellError::Num);
  if (f == 0) return Value::error(CellError::Div0);
  const double whole = std::trunc(x), scale = std::pow(10.0, std::ceil(std::log10(f)));
  return util::number_cell(whole + (to_decimal ? (x - whole) * scale / f : (x - whole) * f / scale));
}

}  // namespace

Value dollarde(Args args, Ctx&) { return dollar(args, true); }
Value dollarfr(Args args, Ctx&) { return dollar(args, false); }

}  // namespace tabulex_functions::financial
