#include <gtest/gtest.h>

#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

const Value VAL = E(CellError::Value), DIV = E(CellError::Div0), NUM = E(CellError::Num);
const Arg OMIT = V(Value());

Value db() {
  return arr(5, 3,
             {T("Name"), T("Sales"), N(2024),  //
              T("Abcott"), N(10), N(1),        //
              T("abc"), N(20), T("5"),         //
              T("Bell"), N(30), N(5),          //
              T("Cole"), T("7"), Value()});
}

Value crit(uint64_t rows, uint64_t cols, std::vector<Value> cells) { return arr(rows, cols, std::move(cells)); }

TEST(Database, Selection) {
  const Value all = crit(1, 1, {T("Name")});
  const Value begins = crit(2, 1, {T("Name"), T("abc")});
  const Value exact = crit(2, 1, {T("Name"), T("=abc")});
  const Value five = crit(2, 1, {N(2024), N(5)});
  const Value either = crit(3, 1, {T("Name"), T("Bell"), T("Cole")});
  const Value both = crit(2, 2, {T("Name"), T("Sales"), T("a*"), T(">15")});
  const Value blank_row = crit(2, 2, {T("Name"), T("Sales"), Value(), Value()});
  expect_calls({
      {"DSUM", {R(db()), V(T("Sales")), R(all)}, N(60)},
      {"DSUM", {R(db()), V(T("  sales ")), R(begins)}, N(30)},
      {"DSUM", {R(db()), V(N(2.9)), R(exact)}, N(20)},
      {"DCOUNT", {R(db()), OMIT, R(five)}, N(2)},
      {"DSUM", {R(db()), V(T("2024")), R(five)}, N(5)},
      {"DSUM", {R(db()), V(T("Sales")), R(either)}, N(30)},
      {"DSUM", {R(db()), V(T("Sales")), R(both)}, N(20)},
      {"DCOUNT", {R(db()), OMIT, R(blank_row)}, N(4)},
      {"DSUM", {R(db()), OMIT, R(all)}, VAL},
      {"DSUM", {R(db()), V(T("Nope")), R(all)}, VAL},
      {"DSUM", {R(db()), V(N(0)), R(all)}, VAL},
      {"DSUM", {R(db()), V(N(4)), R(all)}, VAL},
      {"DSUM", {R(db()), V(B(true)), R(all)}, VAL},
      {"DSUM", {R(db()), V(E(CellError::NA)), R(all)}, E(CellError::NA)},
      {"DSUM", {V(E(CellError::Ref)), V(N(1)), V(E(CellError::NA))}, E(CellError::Ref)},
      {"DSUM", {R(db()), V(N(1)), V(E(CellError::NA))}, E(CellError::NA)},
      // A computed criterion (a header naming no column) never holds without formulas.
      {"DCOUNT", {R(db()), OMIT, R(crit(2, 1, {Value(), T("x")}))}, N(0)},
      {"DCOUNT", {R(arr(1, 2, {T("a"), T("b")})), OMIT, R(all)}, N(0)},
  });
}

TEST(Database, Aggregates) {
  const Value all = crit(1, 1, {T("Name")});
  const Value none = crit(2, 1, {T("Name"), T("zzz")});
  const Value dget_db = arr(4, 2, {T("k"), T("v"), T("a"), Value(), T("a"), T(""), T("a"), N(7)});
  const Value ka = crit(2, 1, {T("k"), T("a")});
  expect_calls({
      {"DAVERAGE", {R(db()), V(T("Sales")), R(all)}, N(20)},
      {"DAVERAGE", {R(db()), V(T("Sales")), R(none)}, DIV},
      {"DCOUNT", {R(db()), V(T("Sales")), R(all)}, N(3)},
      {"DCOUNTA", {R(db()), V(N(3)), R(all)}, N(3)},
      {"DCOUNTA", {R(db()), OMIT, R(all)}, N(4)},
      {"DMAX", {R(db()), V(T("Sales")), R(all)}, N(30)},
      {"DMIN", {R(db()), V(T("Sales")), R(all)}, N(10)},
      {"DPRODUCT", {R(db()), V(T("Sales")), R(all)}, N(6000)},
      {"DPRODUCT", {R(db()), V(T("Sales")), R(none)}, N(0)},
      {"DSUM", {R(db()), V(T("Sales")), R(none)}, N(0)},
      {"DMAX", {R(db()), V(T("Sales")), R(none)}, N(0)},
      {"DMIN", {R(db()), V(T("Sales")), R(none)}, N(0)},
      {"DVAR", {R(db()), V(T("Sales")), R(all)}, N(100)},
      {"DVARP", {R(db()), V(T("Sales")), R(all)}, N(200.0 / 3)},
      {"DSTDEV", {R(db()), V(T("Sales")), R(all)}, N(10)},
      {"DSTDEVP", {R(db()), V(T("Sales")), R(all)}, N(std::sqrt(200.0 / 3))},
      {"DVAR", {R(db()), V(T("Sales")), R(crit(2, 1, {T("Name"), T("Bell")}))}, DIV},
      {"DVARP", {R(db()), V(T("Sales")), R(none)}, DIV},
      {"DGET", {R(dget_db), V(T("v")), R(ka)}, N(7)},
      {"DGET", {R(db()), V(T("Sales")), R(all)}, NUM},
      {"DGET", {R(db()), V(T("Sales")), R(none)}, VAL},
      {"DGET", {R(db()), V(T("Name")), R(crit(2, 1, {T("Name"), T("Bell")}))}, T("Bell")},
  });
}

// A host that answers computed criteria: the record's Sales above 15.
class SalesCtx final : public Ctx {
 public:
  tabulex_core::date::DateSystem date_system() const override { return tabulex_core::date::DateSystem::D1900; }
  double now_serial() override { return 0; }
  double random() override { return 0.5; }
  std::optional<bool> computed_criterion(uint64_t row, uint64_t col, const Array& database, uint64_t record) override {
    asked.push_back({row, col});
    const Value& v = database.at(record, 1);
    if (!v.is_number()) return std::nullopt;
    return v.as_number() > 15;
  }
  std::vector<std::pair<uint64_t, uint64_t>> asked;
};

TEST(Database, ComputedCriterionAsksTheHost) {
  SalesCtx ctx;
  const std::vector<Arg> args{R(db()), V(T("Sales")), R(crit(2, 2, {T("Name"), T("calc"), Value(), T("=x")}))};
  EXPECT_EQ(call(*lookup("DSUM"), args, ctx), N(50));
  ASSERT_FALSE(ctx.asked.empty());
  EXPECT_EQ(ctx.asked.front(), (std::pair<uint64_t, uint64_t>{1, 1}));
}

}  // namespace
}  // namespace tabulex_functions::testing
