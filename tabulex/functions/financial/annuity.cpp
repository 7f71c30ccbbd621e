// Annuities: payment, its interest and principal parts, present and future
// value, the number of periods, the rate, and their cumulative sums. Every
// (1 + rate)^n - 1 and ln(1 + rate) goes through expm1/log1p, so a tiny
// non-zero rate gives the zero-rate answer instead of a quotient by zero.
#include "tabulex/functions/financial/financial.hpp"

namespace tabulex_functions::financial {

namespace {

double flag(double type) { return type != 0 ? 1 : 0; }

double pmt_calc(double rate, double nper, double pv, double fv, double t) {
  if (rate == 0) return -(pv + fv) / nper;
  const double gm1 = growth_minus_one(rate, nper);
  return -(pv * (gm1 + 1) + fv) * rate / (gm1 * (1 + rate * t));
}

// IPMT and PPMT: rate, per, nper, pv, [fv], [type].
struct PeriodArgs {
  double rate, per, nper, pv, fv, t;
};
Res<PeriodArgs> period_args(Args args) {
  Reader r(args);
  PeriodArgs a{};
  a.rate = r.num();
  a.per = r.num();
  a.nper = r.num();
  a.pv = r.num();
  a.fv = r.num_or(0);
  a.t = flag(r.num_or(0));
  if (r.failed()) return Err(r.err());
  if (a.nper == 0 || a.per < 1 || a.per > a.nper) return Err(CellError::Num);
  return a;
}

Value cumulative(Args args, bool principal) {
  Reader r(args);
  const double rate = r.num(), nper = r.truncated(), pv = r.num();
  const double start = r.truncated(), end = r.truncated(), type = r.num();
  if (r.failed()) return r.error();
  if (end > nper || rate <= 0 || nper <= 0 || pv <= 0 || start < 1 || end < start || (type != 0 && type != 1) ||
      nper > 1e15 || end - start > 10'000'000)
    return Value::error(CellError::Num);
  const double gm1 = growth_minus_one(rate, nper);
  const double pmt = -pv * (gm1 + 1) * rate / (gm1 * (1 + rate * type));
  const double m = (1 + rate * type) * pmt;
  // The principal repaid over the span is the fall of the balance,
  // pv (1 + rate)^(start - 1) ((1 + rate)^n - 1) / ((1 + rate)^nper - 1), a
  // product that loses nothing; in advance, period 1 repays the whole payment.
  // The interest is the payments less that, in closed form while the
  // difference keeps all but about one digit, else summed period by period.
  const double n = end - start + 1;
  double repaid = -pv * (growth_minus_one(rate, start - 1) + 1) * growth_minus_one(rate, n) / (gm1 * (1 + rate * type));
  if (type == 1 && start == 1) repaid -= rate * pv / (1 + rate);
  if (principal) return util::number_cell(repaid);
  const double interest = n * pmt - repaid;
  if (std::fabs(interest) * 32 >= std::fabs(n * pmt)) return util::number_cell(interest);
  double sum = 0;
  for (double p = start; p <= end; ++p) {
    const double om1 = growth_minus_one(rate, p - 1);
    const double balance = om1 * m / rate + pv * (om1 + 1);
    double interest = -balance * rate;
    if (type == 1) interest = p == 1 ? 0 : interest / (1 + rate);
    sum += principal ? pmt - interest : interest;
  }
  return util::number_cell(sum);
}

}  // namespace

double ipmt_calc(double rate, double per, double nper, double pv, double fv, double t) {
  if (t == 1 && per == 1) return 0;
  if (rate == 0) return 0;
  // The balance before period per, pv * h - (h - 1) * X / rate with
  // X = (fv + pv * g) * rate / (g - 1), rearranged so that no two large
  // terms cancel: (pv * (g - h) - fv * (h - 1)) / (g - 1).
  const double gm1 = growth_minus_one(rate, nper), hm1 = growth_minus_one(rate, per - 1);
  const double g_minus_h = (hm1 + 1) * growth_minus_one(rate, nper - per + 1);
  const double interest = -(pv * g_minus_h - fv * hm1) / gm1 * rate;
  return t == 1 ? interest / (1 + rate) : interest;
}

namespace {

// PMT - IPMT without the cancellation of the two: the principal of period per
// grows by (1 + rate) each period from -(pv + fv) * rate / (g - 1).
double ppmt_calc(double rate, double per, double nper, double pv, double fv, double t) {
  if (rate == 0) return pmt_calc(rate, nper, pv, fv, t);
  if (t == 1 && per == 1) return pmt_calc(rate, nper, pv, fv, t);
  const double gm1 = growth_minus_one(rate, nper), h = growth_minus_one(rate, per - 1) + 1;
  const double principal = -h * rate * (pv + fv) / gm1;
  return t == 1 ? principal / (1 + rate) : principal;
}

}  // namespace

double annuity_balance(double r, double nper, double pmt, double pv, double fv, double t) {
  if (std::fabs(r) < 1e-12) return pv + pmt * nper + fv;
  const double gm1 = growth_minus_one(r, nper);
  return pv * (gm1 + 1) + pmt * (1 + r * t) * gm1 / r + fv;
}

Value pmt(Args args, Ctx&) {
  Reader r(args);
  const double rate = r.num(), nper = r.num(), pv = r.num(), fv = r.num_or(0);
  const double t = flag(r.num_or(0));
  if (r.failed()) return r.error();
  if (nper == 0) return Value::error(CellError::Num);
  return util::number_cell(pmt_calc(rate, nper, pv, fv, t));
}

Value ipmt(Args args, Ctx&) {
  const Res<PeriodArgs> a = period_args(args);
  if (!a) return Value::error(a.error());
  return util::number_cell(ipmt_calc(a->rate, a->per, a->nper, a->pv, a->fv, a->t));
}

Value ppmt(Args args, Ctx&) {
  const Res<PeriodArgs> a = period_args(args);
  if (!a) return Value::error(a.error());
  return util::number_cell(ppmt_calc(a->rate, a->per, a->nper, a->pv, a->fv, a->t));
}

Value pv(Args args, Ctx&) {
  Reader r(args);
  const double rate = r.num(), nper = r.num(), pmt = r.num(), fv = r.num_or(0);
  const double t = flag(r.num_or(0));
  if (r.failed()) return r.error();
  if (rate == 0) return util::number_cell(-(nper * pmt + fv));
  const double gm1 = growth_minus_one(rate, nper);
  return util::number_cell(-(fv + gm1 * pmt * (1 + rate * t) / rate) / (gm1 + 1));
}

Value fv(Args args, Ctx&) {
  Reader r(args);
  const double rate = r.num(), nper = r.num(), pmt = r.num(), pv = r.num_or(0);
  const double t = flag(r.num_or(0));
  if (r.failed()) return r.error();
  if (rate == 0) return util::number_cell(-(nper * pmt + pv));
  const double gm1 = growth_minus_one(rate, nper);
  return util::number_cell(-(gm1 * pmt * (1 + rate * t) / rate + pv * (gm1 + 1)));
}

Value nper(Args args, Ctx&) {
  Reader r(args);
  const double rate = r.num(), pmt = r.num(), pv = r.num(), fv = r.num_or(0);
  const double t = flag(r.num_or(0));
  if (r.failed()) return r.error();
  if (rate == 0) {
    if (pmt == 0) return Value::error(CellError::Num);
    return util::number_cell(-(pv + fv) / pmt);
  }
  const double pmt_t = pmt * (1 + rate * t), den = pv * rate + pmt_t;
  if (den == 0 || rate <= -1) return Value::error(CellError::Num);
  // The quotient (pmt_t - fv * rate) / den written as 1 + d, so that its
  // logarithm keeps its digits when the rate is tiny.
  const double d = -rate * (fv + pv) / den;
  if (!(d > -1)) return Value::error(CellError::Num);
  return util::number_cell(std::log1p(d) / std::log1p(rate));
}

Value rate(Args args, Ctx&) {
  Reader r(args);
  const double nper = r.num(), pmt = r.num(), pv = r.num(), fv = r.num_or(0);
  const double t = flag(r.num_or(0)), guess = r.num_or(0.1);
  if (r.failed()) return r.error();
  if (nper <= 0) return Value::error(CellError::Num);
  const double root = solve_rate([&](double x) { return annuity_balance(x, nper, pmt, pv, fv, t); }, guess);
  return util::number_cell(root);
}

Value cumipmt(Args args, Ctx&) { return cumulative(args, false); }
Value cumprinc(Args args, Ctx&) { return cumulative(args, true); }

}  // namespace tabulex_functions::financial
