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
      row("AMORLINC", SINGLE, 6, 7, amorlinc, F, "AMORLINC(cost, date_purchased, first_period, salvage, period, rate, [basis])", "French linear depreciation prorated for the first period."),
      row("AMORDEGRC", SINGLE, 6, 7, amordegrc, F, "AMORDEGRC(cost, date_purchased, first_period, salvage, period, rate, [basis])", "French degressive depreciation with a life-based coefficient."),
      row("ACCRINT", SINGLE, 6, 8, accrint, F, "ACCRINT(issue, first_interest, settlement, rate, par, frequency, [basis], [calc_method])", "Accrued interest of a security paying periodic interest."),
      row("ACCRINTM", SINGLE, 3, 5, accrintm, F, "ACCRINTM(issue, settlement, rate, [par], [basis])", "Accrued interest of a security paying interest at maturity."),
      row("COUPDAYBS", SINGLE, 3, 4, coupdaybs, F, "COUPDAYBS(settlement, maturity, frequency, [basis])", "Days from the start of the coupon period to settlement."),
      row("COUPDAYS", SINGLE, 3, 4, coupdays, F, "COUPDAYS(settlement, maturity, frequency, [basis])", "Days in the coupon period that contains settlement."),
      row("COUPDAYSNC", SINGLE, 3, 4, coupdaysnc, F, "COUPDAYSNC(settlement, maturity, frequency, [basis])", "Days from settlement to the next coupon date."),
      row("COUPNCD", SINGLE, 3, 4, coupncd, F, "COUPNCD(settlement, maturity, frequency, [basis])", "Next coupon date after settlement."),
      row("COUPPCD", SINGLE, 3, 4, couppcd, F, "COUPPCD(settlement, maturity, frequency, [basis])", "Previous coupon date on or before settlement."),
      row("COUPNUM", SINGLE, 3, 4, coupnum, F, "COUPNUM(settlement, maturity, frequency, [basis])", "Number of coupons payable between settlement and maturity."),
      row("DISC", SINGLE, 4, 5, disc, F, "DISC(settlement, maturity, pr, redemption, [basis])", "Discount rate of a security."),
      row("PRICEDISC", SINGLE, 4, 5, pricedisc, F, "PRICEDISC(settlement, maturity, discount, redemption, [basis])", "Price per 100 face value of a discounted security."),
      row("YIELDDISC", SINGLE, 4, 5, yielddisc, F, "YIELDDISC(settlement, maturity, pr, redemption, [basis])", "Annual yield of a discounted security."),
      row("INTRATE", SINGLE, 4, 5, intrate, F, "INTRATE(settlement, maturity, investment, redemption, [basis])", "Interest rate of a fully invested security."),
      row("RECEIVED", SINGLE, 4, 5, received, F, "RECEIVED(settlement, maturity, investment, discount, [basis])", "Amount received at maturity for a fully invested security."),
      row("TBILLPRICE", SINGLE, 3, 3, tbillprice, F, "TBILLPRICE(settlement, maturity, discount)", "Price per 100 face value of a Treasury bill."),
      row("TBILLYIELD", SINGLE, 3, 3, tbillyield, F, "TBILLYIELD(settlement, maturity, pr)", "Yield of a Treasury bill."),
      row("TBILLEQ", SINGLE, 3, 3, tbilleq, F, "TBILLEQ(settlement, maturity, discount)", "Bond-equivalent yield of a Treasury bill."),
      row("PRICEMAT", SINGLE, 5, 6, pricemat, F, "PRICEMAT(settlement, maturity, issue, rate, yld, [basis])", "Price per 100 face value of a security paying interest at maturity."),
      row("YIELDMAT", SINGLE, 5, 6, yieldmat, F, "YIELDMAT(settlement, maturity, issue, rate, pr, [basis])", "Annual yield of a security paying interest at maturity."),
      row("PRICE", SINGLE, 6, 7, price, F, "PRICE(settlement, maturity, rate, yld, redemption, frequency, [basis])", "Price per 100 face value of a security paying periodic interest."),
      row("YIELD", SINGLE, 6, 7, yield, F, "YIELD(settlement, maturity, rate, pr, redemption, frequency, [basis])", "Yield of a security paying periodic interest."),
      row("DURATION", SINGLE, 5, 6, duration, F, "DURATION(settlement, maturity, coupon, yld, frequency, [basis])", "Macaulay duration of a security with periodic interest."),
      row("MDURATION", SINGLE, 5, 6, mduration, F, "MDURATION(settlement, maturity, coupon, yld, frequency, [basis])", "Modified duration of a security with periodic interest."),
      row("ODDFPRICE", SINGLE, 8, 9, oddfprice, F, "ODDFPRICE(settlement, maturity, issue, first_coupon, rate, yld, redemption, frequency, [basis])", "Price per 100 face value of a security with an odd first period."),
      row("ODDFYIELD", SINGLE, 8, 9, oddfyield, F, "ODDFYIELD(settlement, maturity, issue, first_coupon, rate, pr, redemption, frequency, [basis])", "Yield of a security with an odd first period."),
      row("ODDLPRICE", SINGLE, 7, 8, oddlprice, F, "ODDLPRICE(settlement, maturity, last_interest, rate, yld, redemption, frequency, [basis])", "Price per 100 face value of a security with an odd last period."),
      row("ODDLYIELD", SINGLE, 7, 8, oddlyield, F, "ODDLYIELD(settlement, maturity, last_interest, rate, pr, redemption, frequency, [basis])", "Yield of a security with an odd last period."),
      row("EUROCONVERT", SINGLE, 3, 5, euroconvert, Category::AddIn, "EUROCONVERT(number, source, target, [full_precision], [triangulation_precision])", "Converts between the euro and the former euro member currencies at the fixed rates."),
  };
}

}  // namespace tabulex_functions::financial
// clang-format on
