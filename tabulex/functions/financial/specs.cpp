// The rows of the financial list, in table order. Cash-flow lists (NPV's
// values, XNPV's and XIRR's values and dates, IRR's and MIRR's values,
// FVSCHEDULE's schedule) are taken whole; every other position takes single
// values.
#include "tabulex/functions/financial/financial.hpp"
#include "tabulex/functions/spec_row.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_functions::financial {

namespace {
constexpr uint8_t RATE_THEN_LIST[] = {1, 0};
constexpr uint8_t RATE_THEN_TWO_LISTS[] = {1, 0, 0};
constexpr uint8_t LIST_THEN_SINGLE[] = {0, 1};
constexpr uint8_t TWO_LISTS_THEN_SINGLE[] = {0, 0, 1};
}  // namespace

std::vector<FnSpec> specs() {
  const auto F = Category::Financial;
  return {
      row("PMT", SINGLE, 3, 5, pmt, F, "PMT(rate, nper, pv, [fv], [type])", "Periodic payment for a loan or annuity with constant payments and rate."),
      row("IPMT", SINGLE, 4, 6, ipmt, F, "IPMT(rate, per, nper, pv, [fv], [type])", "Interest part of a given period's payment."),
      row("PPMT", SINGLE, 4, 6, ppmt, F, "PPMT(rate, per, nper, pv, [fv], [type])", "Principal part of a given period's payment."),
      row("PV", SINGLE, 3, 5, pv, F, "PV(rate, nper, pmt, [fv], [type])", "Present value of a series of equal future payments."),
      row("FV", SINGLE, 3, 5, fv, F, "FV(rate, nper, pmt, [pv], [type])", "Future value of an investment with constant payments and rate."),
      row("NPER", SINGLE, 3, 5, nper, F, "NPER(rate, pmt, pv, [fv], [type])", "Number of periods needed to pay off or accumulate an amount."),
      row("RATE", SINGLE, 3, 6, rate, F, "RATE(nper, pmt, pv, [fv], [type], [guess])", "Interest rate per period of an annuity, found iteratively."),
      row("CUMIPMT", SINGLE, 6, 6, cumipmt, F, "CUMIPMT(rate, nper, pv, start_period, end_period, type)", "Total interest paid between two periods."),
      row("CUMPRINC", SINGLE, 6, 6, cumprinc, F, "CUMPRINC(rate, nper, pv, start_period, end_period, type)", "Total principal repaid between two periods."),
      row("NPV", RATE_THEN_LIST, 2, ANY, npv, F, "NPV(rate, value1, [value2], ...)", "Net present value of periodic cash flows at a discount rate."),
      row("XNPV", RATE_THEN_TWO_LISTS, 3, 3, xnpv, F, "XNPV(rate, values, dates)", "Net present value of cash flows on specific dates."),
      row("IRR", LIST_THEN_SINGLE, 1, 2, irr, F, "IRR(values, [guess])", "Internal rate of return of periodic cash flows."),
      row("XIRR", TWO_LISTS_THEN_SINGLE, 2, 3, xirr, F, "XIRR(values, dates, [guess])", "Internal rate of return of cash flows on specific dates."),
      row("MIRR", LIST_THEN_SINGLE, 3, 3, mirr, F, "MIRR(values, finance_rate, reinvest_rate)", "Modified internal rate of return using separate borrow and reinvest rates."),
      row("FVSCHEDULE", RATE_THEN_LIST, 2, 2, fvschedule, F, "FVSCHEDULE(principal, schedule)", "Future value of a principal after a series of compound rates."),
      row("EFFECT", SINGLE, 2, 2, effect, F, "EFFECT(nominal_rate, npery)", "Effective annual rate from a nominal rate and compounding periods."),
      row("NOMINAL", SINGLE, 2, 2, nominal, F, "NOMINAL(effect_rate, npery)", "Nominal annual rate from an effective rate and compounding periods."),
      row("ISPMT", SINGLE, 4, 4, ispmt, F, "ISPMT(rate, per, nper, pv)", "Interest paid in a period of a loan with even principal payments."),
      row("PDURATION", SINGLE, 3, 3, pduration, F, "PDURATION(rate, pv, fv)", "Periods needed for an investment to grow to a target value."),
      row("RRI", SINGLE, 3, 3, rri, F, "RRI(nper, pv, fv)", "Equivalent interest rate for the growth of an investment."),
      row("DOLLARDE", SINGLE, 2, 2, dollarde, F, "DOLLARDE(fractional_dollar, fraction)", "Converts a fractional price notation to a decimal number."),
      row("DOLLARFR", SINGLE, 2, 2, dollarfr, F, "DOLLARFR(decimal_dollar, fraction)", "Converts a decimal price to fractional notation."),
      row("SLN", SINGLE, 3, 3, sln, F, "SLN(cost, salvage, life)", "Straight-line depreciation for one period."),
      row("SYD", SINGLE, 4, 4, syd, F, "SYD(cost, salvage, life, per)", "Sum-of-years'-digits depreciation for a period."),
      row("DB", SINGLE, 4, 5, db, F, "DB(cost, salvage, life, period, [month])", "Fixed-declining-balance depreciation for a period."),
      row("DDB", SINGLE, 4, 5, ddb, F, "DDB(cost, salvage, life, period, [factor])", "Double-declining-balance (or other factor) depreciation for a period."),
      row("VDB", SINGLE, 5, 7, vdb, F, "VDB(cost, salvage, life, start_period, end_period, [factor], [no_switch])", "Declining-balance depreciation over any span of periods, switching to straight line."),
  };
}

}  // namespace tabulex_functions::financial
// clang-format on
