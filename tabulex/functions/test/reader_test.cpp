// The shared argument reader: the first failure in argument order stands,
// later reads are skipped, and the two optional-argument rules differ only on
// an argument written as nothing.
#include <gtest/gtest.h>

#include "tabulex/functions/reader.hpp"
#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

TEST(Reader, FirstErrorInArgumentOrderStands) {
  const std::vector<Arg> args = {Arg::val(T("x")), Arg::val(E(CellError::Div0)), Arg::val(E(CellError::NA))};
  Reader r(args);
  EXPECT_EQ(r.num(), 0);
  EXPECT_EQ(r.num(), 0);
  EXPECT_EQ(r.num(), 0);
  ASSERT_TRUE(r.failed());
  EXPECT_EQ(r.err(), CellError::Value);
  EXPECT_EQ(r.pos(), 3u);
}

TEST(Reader, CheckFailsBeforeLaterConversions) {
  const std::vector<Arg> args = {Arg::val(N(0)), Arg::val(E(CellError::NA))};
  Reader r(args);
  const double start = r.num();
  EXPECT_FALSE(r.check(start >= 1, CellError::Value));
  r.text();
  EXPECT_EQ(r.err(), CellError::Value);
}

TEST(Reader, MissingRequiredPositionIsValueError) {
  const std::vector<Arg> args = {Arg::val(N(1))};
  Reader r(args);
  r.num();
  r.flag();
  EXPECT_EQ(r.err(), CellError::Value);
}

TEST(Reader, OptionalRules) {
  // f(1, <nothing>, A1) with A1 empty.
  const std::vector<Arg> args = {Arg::val(N(1)), Arg::val(Value()), Arg::ref(Value())};
  struct Case {
    const char* what;
    double (*read)(Reader&);
    double expected;
  };
  const Case cases[] = {
      {"by position: empty slot reads 0",
       [](Reader& r) {
         r.skip();
         return r.num_or(7);
       },
       0},
      {"by position: past the end",
       [](Reader& r) {
         r.skip();
         r.skip();
         r.skip();
         return r.num_or(7);
       },
       7},
      {"if given: empty slot takes default",
       [](Reader& r) {
         r.skip();
         return r.num_if_given(7);
       },
       7},
      {"if given: referenced empty cell reads 0",
       [](Reader& r) {
         r.skip();
         r.skip();
         return r.num_if_given(7);
       },
       0},
      {"if given: past the end",
       [](Reader& r) {
         r.skip();
         r.skip();
         r.skip();
         return r.num_if_given(7);
       },
       7},
      {"integer if given", [](Reader& r) { return double(r.integer_if_given(7)); }, 1},
  };
  for (const Case& c : cases) {
    Reader r(args);
    EXPECT_EQ(c.read(r), c.expected) << c.what;
    EXPECT_FALSE(r.failed()) << c.what;
  }
}

TEST(Reader, WholeNumbersAndDates) {
  struct Case {
    Value v;
    bool as_date;
    double expected;  // NaN: the error below
    CellError error;
  };
  const double X = std::nan("");
  const Case cases[] = {
      {N(-2.9), false, -2, {}},
      {N(9007199254740992.0), false, 9007199254740992.0, {}},
      {N(1e16), false, X, CellError::Num},
      {N(std::numeric_limits<double>::infinity()), false, X, CellError::Num},
      {T("12"), false, 12, {}},
      {N(45000.75), true, 45000, {}},
      {N(0), true, 0, {}},
      {N(-0.5), true, X, CellError::Num},
      {N(2958466), true, X, CellError::Num},
      {N(2958465.9), true, 2958465, {}},
      {T("x"), true, X, CellError::Value},
  };
  for (const Case& c : cases) {
    const std::vector<Arg> args = {Arg::val(c.v)};
    Reader r(args);
    const double got = c.as_date ? r.date() : static_cast<double>(r.integer());
    if (std::isnan(c.expected)) {
      ASSERT_TRUE(r.failed()) << c.v.display();
      EXPECT_EQ(r.err(), c.error) << c.v.display();
    } else {
      EXPECT_FALSE(r.failed()) << c.v.display();
      EXPECT_EQ(got, c.expected) << c.v.display();
    }
  }
}

TEST(Reader, ArrayOfAnErrorValueFails) {
  const std::vector<Arg> args = {Arg::val(E(CellError::Ref)), Arg::val(N(3))};
  Reader r(args);
  r.array();
  EXPECT_EQ(r.err(), CellError::Ref);
  EXPECT_TRUE(r.scalar().is_empty());  // skipped after the failure
}

TEST(Reader, ScalarKeepsErrorsAsValues) {
  const std::vector<Arg> args = {Arg::val(arr(1, 2, {E(CellError::NA), N(1)}))};
  Reader r(args);
  EXPECT_EQ(r.scalar(), E(CellError::NA));
  EXPECT_FALSE(r.failed());
}

}  // namespace
}  // namespace tabulex_functions::testing
