#include <gtest/gtest.h>

#include "tabulex/functions/criteria/criterion.hpp"
#include "tabulex/functions/test/helpers.hpp"

namespace tabulex_functions::testing {
namespace {

const Value VAL = E(CellError::Value), DIV = E(CellError::Div0);

Value range() { return arr(4, 1, {N(1), T("12"), N(3), E(CellError::NA)}); }

TEST(Conditional, SumIfFamily) {
  auto crit = T(">1");
  EXPECT_EQ(call_fn("SUMIF", {Arg::ref(col_of({1, 2, 3})), Arg::val(T(">5"))}), N(0));
  EXPECT_EQ(call_fn("AVERAGEIF", {Arg::ref(col_of({1, 2, 3})), Arg::val(T(">5"))}), DIV);
  EXPECT_EQ(call_fn("SUMIF", {Arg::ref(col_of({1, 2, 3})), Arg::val(crit)}), N(5));
  EXPECT_EQ(call_fn("SUMIF", {Arg::ref(col_of({1, 2, 3})), Arg::val(crit), Arg::val(Value())}), N(5));
  // The error at a position that does not match is ignored; text "12" is not added.
  EXPECT_EQ(call_fn("SUMIF", {Arg::ref(range()), Arg::val(T("<>#N/A"))}), N(4));
  EXPECT_EQ(call_fn("SUMIF", {Arg::ref(range()), Arg::val(T("#N/A"))}), E(CellError::NA));
  EXPECT_EQ(call_fn("COUNTIF", {Arg::ref(range()), Arg::val(T(">2"))}), N(1));
  // A smaller value array contributes only inside its bounds.
  EXPECT_EQ(call_fn("SUMIF", {Arg::ref(col_of({1, 1, 1})), Arg::val(N(1)), Arg::val(col_of({5, 6}))}), N(11));
}

TEST(Conditional, ArrayOfCriteriaLifts) {
  Value r = call_fn("SUMIF", {Arg::ref(col_of({1, 2, 3})), Arg::val(row_of({1, 2})), Arg::ref(col_of({10, 20, 30}))});
  ASSERT_TRUE(r.is_array());
  EXPECT_EQ(r.as_array().at(0, 1), N(20));
}

TEST(Conditional, IfsShapesAndCounts) {
  EXPECT_EQ(call_fn("SUMIFS", {Arg::ref(col_of({1, 2, 3})), Arg::ref(row_of({1, 2, 3})), Arg::val(T(">0"))}), VAL);
  EXPECT_EQ(call_fn("COUNTIFS", {Arg::ref(col_of({1, 2, 3})), Arg::val(N(1)), Arg::ref(col_of({1, 2, 3}))}), VAL);
  EXPECT_EQ(call_fn("SUMIFS", {Arg::ref(col_of({1, 2, 3})), Arg::ref(col_of({1, 2, 3})), Arg::val(T(">1")),
                               Arg::ref(col_of({1, 2, 3}))}),
            VAL);
  EXPECT_EQ(call_fn("SUMIFS", {Arg::ref(col_of({1, 2, 3})), Arg::ref(col_of({1, 2, 3})), Arg::val(T(">1")),
                               Arg::ref(col_of({5, 5, 6})), Arg::val(N(5))}),
            N(2));
  EXPECT_EQ(call_fn("MAXIFS", {Arg::ref(col_of({1, 2, 3})), Arg::ref(col_of({1, 2, 3})), Arg::val(T(">5"))}), N(0));
  EXPECT_EQ(call_fn("COUNTIFS", {Arg::ref(range()), Arg::val(T("12"))}), N(1));
}

TEST(Conditional, LongCriteria) {
  const Value long_text = T(std::string(300, 'a'));
  EXPECT_EQ(call_fn("COUNTIF", {Arg::ref(col_of({1})), Arg::val(long_text)}), VAL);
  EXPECT_EQ(call_fn("COUNTIFS", {Arg::ref(col_of({1})), Arg::val(long_text)}), VAL);
  Value texts = arr(2, 1, {T(std::string(255, 'a')), T("b")});
  EXPECT_EQ(call_fn("COUNTIFS", {Arg::ref(texts), Arg::val(long_text), Arg::ref(texts), Arg::val(T("<>"))}), N(1));
}

TEST(Criteria, Matching) {
  using criteria::Criterion;
  auto m = [](const char* c, const Value& v) { return Criterion::parse(T(c)).matches(v); };
  EXPECT_TRUE(m("", Value()));
  EXPECT_TRUE(m("", T("")));
  EXPECT_FALSE(m("", N(0)));
  EXPECT_TRUE(m("=", Value()));
  EXPECT_FALSE(m("=", T("")));
  EXPECT_TRUE(m("<>", T("")));
  EXPECT_FALSE(m("<>", Value()));
  EXPECT_TRUE(m(">=", T("x")));
  EXPECT_FALSE(m(">=", N(1)));
  EXPECT_TRUE(m("= 5", T("5")));
  EXPECT_TRUE(m("<>5", B(true)));
  EXPECT_FALSE(m(">4", T("5")));
  EXPECT_TRUE(m("TRUE", B(true)));
  EXPECT_FALSE(m("TRUE", T("TRUE")));
  EXPECT_TRUE(m("#n/a", E(CellError::NA)));
  EXPECT_TRUE(m("<#DIV/0!", E(CellError::Null)));
  EXPECT_TRUE(m("a*", T("Apple")));
  EXPECT_FALSE(m("a*", N(1)));
  EXPECT_TRUE(m("a~*", T("a*")));
  EXPECT_FALSE(m("a~*", T("ab")));
  EXPECT_TRUE(m("~", T("~")));
  EXPECT_TRUE(m("*", T("")));
  EXPECT_TRUE(m("<b", T("A")));
  EXPECT_TRUE(m("*b*c", T("abxbc")));
  EXPECT_TRUE(Criterion::parse(Value()).matches(T("0")));
  EXPECT_FALSE(Criterion::parse(Value()).matches(Value()));
  EXPECT_EQ(criteria::wildcard_find("*", "abc", 3), std::nullopt);
  EXPECT_EQ(criteria::wildcard_find("", "abc", 3), std::optional<size_t>(3));
}

TEST(Criteria, OperatorsAloneLengthsAndCuts) {
  using criteria::Criterion;
  auto m = [](std::string_view c, const Value& v) { return Criterion::parse(T(c)).matches(v); };
  EXPECT_FALSE(m("<", T("a")));
  EXPECT_FALSE(m("<", N(1)));
  EXPECT_FALSE(m("<", Value()));
  EXPECT_TRUE(m("<>5", T("abc")));
  EXPECT_TRUE(m("<>5", Value()));
  EXPECT_TRUE(m("5", T("5")));
  EXPECT_TRUE(m("=5", N(5)));
  // Ordering operators treat "*" and "?" as plain characters.
  EXPECT_TRUE(m("<b*", T("b")));
  EXPECT_FALSE(m(">a?", T("a?")));
  EXPECT_TRUE(m("=1.00000000000000001", N(1)));
  EXPECT_TRUE(Criterion::parse_arg(T(std::string(255, 'a'))).has_value());
  EXPECT_EQ(Criterion::parse_arg(T(std::string(256, 'a'))).error(), CellError::Value);
  // 254 units, then a character of two units that straddles the limit.
  const std::string straddle = std::string(254, 'a') + "\xF0\x9F\x98\x80";
  const Criterion cut = Criterion::parse_arg_truncated(T(straddle));
  EXPECT_EQ(cut.kind, Criterion::Kind::CutText);
  EXPECT_FALSE(cut.matches(T(std::string(254, 'a'))));
  const Criterion cut_ne = Criterion::parse_arg_truncated(T("<>" + straddle.substr(2)));
  EXPECT_TRUE(cut_ne.matches(T(std::string(252, 'a'))));
  EXPECT_EQ(Criterion::parse_arg_truncated(T(std::string(300, 'b'))).text.size(), 255u);
}

}  // namespace
}  // namespace tabulex_functions::testing
