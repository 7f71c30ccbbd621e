// A1 text of cells and ranges, moves and set operations.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tabulex/core/addr.hpp"

namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::col_to_letters;
using tabulex_core::addr::parse_a1_prefix;
using tabulex_core::addr::RangeRef;

CellRef cell(const char* a1) { return *CellRef::parse(a1); }
RangeRef range(const char* a1) { return *RangeRef::parse(a1); }

TEST(ColToLetters, Table) {
  const std::pair<uint32_t, const char*> cases[] = {{0, "A"},     {25, "Z"},      {26, "AA"},    {701, "ZZ"},
                                                    {702, "AAA"}, {16383, "XFD"}, {16384, "XFE"}};
  for (const auto& [col, letters] : cases) EXPECT_EQ(col_to_letters(col), letters) << col;
  EXPECT_FALSE(col_to_letters(std::numeric_limits<uint32_t>::max()).empty());
}

TEST(CellRefParse, Accepted) {
  for (const char* text : {"A1", "a1", "$A$1", "A$1", "$A1", "A0000001"}) {
    const auto c = CellRef::parse(text);
    ASSERT_TRUE(c) << text;
    EXPECT_EQ(*c, (CellRef{0, 0})) << text;
  }
  EXPECT_EQ(CellRef::parse("XFD1048576"), (CellRef{1048575, 16383}));
  EXPECT_EQ(CellRef::parse("B5"), (CellRef{4, 1}));
}

TEST(CellRefParse, Rejected) {
  for (const char* text :
       {"XFE1", "A0", "A1048577", "A00000001", "AAAA1", "$$A1", "A$$1", "A", "1", "$", "", " A1", "A1 ", "A1:B2"}) {
    EXPECT_FALSE(CellRef::parse(text)) << text;
  }
}

TEST(ParseA1Prefix, Rest) {
  const auto a = parse_a1_prefix("A1:B2");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->rest, ":B2");
  EXPECT_EQ(parse_a1_prefix("A1B2")->rest, "B2");
  const auto b = parse_a1_prefix("$B$3x");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->col, 1u);
  EXPECT_EQ(b->row, 2u);
  EXPECT_TRUE(b->col_abs);
  EXPECT_TRUE(b->row_abs);
  EXPECT_EQ(b->rest, "x");
  EXPECT_FALSE(parse_a1_prefix("ABCD1"));
  EXPECT_FALSE(parse_a1_prefix("A"));
}

TEST(CellRef, PrintAndOrder) {
  EXPECT_EQ((CellRef{4, 1}).a1(), "B5");
  EXPECT_EQ((CellRef{1048575, 16383}).a1(), "XFD1048576");
  EXPECT_LT(cell("A1"), cell("B1"));
  EXPECT_LT(cell("B1"), cell("A2"));
}

TEST(CellRef, Offset) {
  const int64_t big = std::numeric_limits<int64_t>::max();
  EXPECT_FALSE(cell("A1").offset(-1, 0));
  EXPECT_FALSE(cell("A1048576").offset(1, 0));
  EXPECT_FALSE(cell("XFD1").offset(0, 1));
  EXPECT_FALSE((CellRef{5, 5}).offset(big, 0));
  EXPECT_EQ(cell("B2").offset(1, 1), cell("C3"));
  EXPECT_EQ(cell("F6").offset_clamped(-10, 20000), (CellRef{0, 16383}));
  EXPECT_EQ(cell("F6").offset_clamped(big, big), (CellRef{1048575, 16383}));
  EXPECT_EQ(cell("F6").offset_clamped(std::numeric_limits<int64_t>::min(), 0), (CellRef{0, 5}));
}

TEST(RangeRefParse, Accepted) {
  const std::pair<const char*, const char*> cases[] = {
      {"  b2:a1  ", "A1:B2"},
      {"$A$1:$B$2", "A1:B2"},
      {"B1:A2", "A1:B2"},
      {"A1", "A1"},
      {"c:a", "A:C"},
      {"$A:$$C", "A:C"},
      {"5:3", "3:5"},
      {"$3:$5", "3:5"},
      {"+3:5", "3:5"},
      {"A1:C1048576", "A:C"},
      {"A1:XFD5", "1:5"},
      {"A:XFD", "A1:XFD1048576"},
      {"1:1048576", "A1:XFD1048576"},
  };
  for (const auto& [text, printed] : cases) {
    const auto r = RangeRef::parse(text);
    ASSERT_TRUE(r) << text;
    EXPECT_EQ(r->a1(), printed) << text;
  }
}

TEST(RangeRefParse, Rejected) {
  for (const char* text : {"A:XFE", "0:5", "1:1048577", "A1:B", "A:3", "A1 :B2", "A1:B2:C3", ":", "", "A", "3",
                           "Sheet1!A1", "4294967297:5"}) {
    EXPECT_FALSE(RangeRef::parse(text)) << text;
  }
}

TEST(RangeRef, AsWrittenPrintsStoredCorners) {
  EXPECT_EQ(RangeRef::as_written(cell("B2"), cell("A1")).a1(), "B2:A1");
  EXPECT_EQ(RangeRef(cell("B2"), cell("A1")).a1(), "A1:B2");
}

TEST(RangeRef, SetOperations) {
  EXPECT_EQ(range("A1:B2").intersection(range("B2:C3")), range("B2"));
  EXPECT_FALSE(range("A1:A2").intersection(range("B1:B2")));
  EXPECT_EQ(range("A1").union_with(range("C3")), range("A1:C3"));
  EXPECT_EQ(RangeRef::rows(5, 2), range("3:6"));
  EXPECT_EQ(RangeRef::cols(3, 1), range("B:D"));
  EXPECT_EQ(RangeRef::all().a1(), "A1:XFD1048576");
}

TEST(RangeRef, IterRowMajor) {
  std::vector<std::string> seen;
  for (CellRef c : range("A1:B2").iter()) seen.push_back(c.a1());
  EXPECT_EQ(seen, (std::vector<std::string>{"A1", "B1", "A2", "B2"}));
  int n = 0;
  for ([[maybe_unused]] CellRef c : RangeRef::as_written(cell("B2"), cell("A1")).iter()) ++n;
  EXPECT_EQ(n, 0);
  auto it = RangeRef::all().iter().begin();
  ++it;
  EXPECT_EQ(*it, cell("B1"));
}

}  // namespace
