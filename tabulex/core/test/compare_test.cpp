// The order over all values, the sort order and the stable merge sort.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "tabulex/core/array.hpp"
#include "tabulex/core/compare.hpp"
#include "tabulex/core/test/value_print.hpp"
#include "tabulex/core/value_sort.hpp"

namespace {

using namespace tabulex_core::value;

Value num(double x) { return Value::number(x); }
Value txt(const char* s) { return Value::text(s); }
Value err(CellError e) { return Value::error(e); }
Value boolean(bool b) { return Value::boolean(b); }
Value arr(double x) { return Value::array(Array::scalar(num(x))); }

constexpr Ordering LT = Ordering::Less;
constexpr Ordering EQ = Ordering::Equal;
constexpr Ordering GT = Ordering::Greater;

struct Case {
  Value a;
  Value b;
  Ordering want;
};

TEST(Compare, Table) {
  const Case cases[] = {
      {num(1), txt("1"), LT},
      {txt("a"), boolean(false), LT},
      {boolean(true), err(CellError::Null), LT},
      {err(CellError::Circ), Value(), LT},
      {Value(), arr(1), LT},
      {Value(), num(0), EQ},
      {Value(), txt(""), EQ},
      {Value(), boolean(false), EQ},
      {Value(), boolean(true), LT},
      {Value(), num(1), LT},
      {Value(), txt("a"), LT},
      {Value(), num(-1), GT},
      {num(-1), Value(), LT},
      {txt("abc"), txt("ABC"), EQ},
      {txt("a"), txt("ab"), LT},
      {err(CellError::NA), err(CellError::Div0), GT},
      {arr(1), arr(2), EQ},
      {boolean(false), boolean(true), LT},
      {Value(), Value(), EQ},
      {num(0.1 + 0.2), num(0.3), EQ},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compare(c.a, c.b), c.want) << c.a.display() << " vs " << c.b.display();
    EXPECT_EQ(compare(c.b, c.a), reverse(c.want)) << c.b.display() << " vs " << c.a.display();
  }
}

TEST(CompareNumbers, Tolerance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(compare_numbers(0.1 + 0.2, 0.3), EQ);
  EXPECT_EQ(compare_numbers(1, 1.0000000000000002), EQ);
  EXPECT_EQ(compare_numbers(1, 1.00000000000001), LT);
  EXPECT_EQ(compare_numbers(1, 1 + 1e-12), LT);
  EXPECT_EQ(compare_numbers(nan, 5), EQ);
  EXPECT_EQ(compare_numbers(-3, nan), EQ);
  EXPECT_EQ(compare_numbers(0.0, -0.0), EQ);
  EXPECT_EQ(compare_numbers(-2, 1), LT);
}

TEST(CompareText, CaseFoldingWithoutCopies) {
  EXPECT_EQ(compare_text("abc", "ABC"), EQ);
  EXPECT_EQ(compare_text("ÄBC", "äbc"), EQ);
  EXPECT_EQ(compare_text("ΣΑΣ", "σασ"), EQ);
  EXPECT_EQ(compare_text("", ""), EQ);
  EXPECT_EQ(compare_text("", "a"), LT);
  EXPECT_EQ(compare_text("b", "A"), GT);
  // U+0130 lower-cases to "i" + U+0307, so it sorts after plain "i" and equals that pair.
  EXPECT_EQ(compare_text("\u0130", "i\u0307"), EQ);
  EXPECT_EQ(compare_text("\u0130", "i"), GT);
  EXPECT_EQ(compare_text("a b", "ab"), LT);
  // Malformed UTF-8 is compared, never read past.
  EXPECT_EQ(compare_text("\xC3", "\xC3"), EQ);
}

TEST(LowerText, FullMappingWithAnAsciiShortCut) {
  const std::pair<const char*, const char*> cases[] = {
      {"ABC def", "abc def"},
      {"\xC3\x84PFEL", "\xC3\xA4pfel"},  // Ä
      {"\xC4\xB0X", "i\xCC\x87x"},       // İ becomes i and a combining dot
      {"A\xCE\xA3"
       "B",
       "a\xCF\x83"
       "b"},  // Σ
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(lower_text(in), out) << in;
}

TEST(SortCompare, Rules) {
  EXPECT_EQ(sort_compare(err(CellError::NA), err(CellError::Div0)), EQ);
  EXPECT_EQ(sort_compare(Value(), num(1)), GT);
  EXPECT_EQ(sort_compare(Value(), Value()), EQ);
  EXPECT_EQ(sort_compare(txt(""), Value()), LT);
  EXPECT_EQ(sort_compare(txt(""), txt("a")), LT);
}

TEST(SortValues, StableAndEmptyLast) {
  std::vector<Value> v = {
      Value(), num(2), txt("b"), boolean(true), err(CellError::NA), num(1), txt("A"), err(CellError::Div0)};
  sort_values(v);
  const std::vector<Value> want = {num(1),  txt("A"), txt("b"), boolean(true), err(CellError::NA), err(CellError::Div0),
                                   Value(), Value()};
  ASSERT_EQ(v.size(), 8u);
  EXPECT_EQ(v[0], num(1));
  EXPECT_EQ(v[1], num(2));
  EXPECT_EQ(v[2], txt("A"));
  EXPECT_EQ(v[3], txt("b"));
  EXPECT_EQ(v[4], boolean(true));
  EXPECT_EQ(v[5], err(CellError::NA));
  EXPECT_EQ(v[6], err(CellError::Div0));
  EXPECT_EQ(v[7], Value());
}

TEST(SortValues, SurvivesInconsistentOrders) {
  // NaN and Empty break transitivity; a random comparison breaks everything.
  std::mt19937 rng(7);
  std::vector<Value> v;
  for (int i = 0; i < 500; ++i) {
    switch (i % 5) {
      case 0: v.push_back(num(std::numeric_limits<double>::quiet_NaN())); break;
      case 1: v.push_back(Value()); break;
      case 2: v.push_back(num(static_cast<double>(rng() % 7))); break;
      case 3: v.push_back(txt("")); break;
      default: v.push_back(num(1 + 1e-15 * (rng() % 3))); break;
    }
  }
  std::vector<Value> copy = v;
  stable_merge_sort(std::span<Value>(copy), [](const Value& a, const Value& b) { return compare(a, b); });
  EXPECT_EQ(copy.size(), v.size());
  std::vector<int> ints(1000);
  for (int i = 0; i < 1000; ++i) ints[i] = i;
  stable_merge_sort(std::span<int>(ints),
                    [&](int, int) { return static_cast<Ordering>(static_cast<int>(rng() % 3) - 1); });
  std::vector<int> sorted = ints;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(sorted[i], i);  // a permutation: nothing lost or doubled
}

}  // namespace
