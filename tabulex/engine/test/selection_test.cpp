// Selection texts, widening over merged areas, current region and jump.
#include <gtest/gtest.h>

#include "tabulex/engine/selection.hpp"
#include "tabulex/model/sheet.hpp"

namespace {

using namespace tabulex_engine::selection;
using tabulex_core::value::Value;
using tabulex_model::sheet::Sheet;

RangeRef R(const char* t) { return *RangeRef::parse(t); }
CellRef C(const char* t) { return *CellRef::parse(t); }

void put(Sheet& s, const char* at, double v) {
  const auto c = C(at);
  s.set_value(c.row, c.col, Value::number(v));
}

TEST(Selection, Texts) {
  Selection s;
  EXPECT_EQ(s.a1(), "A1");
  s.ranges = {R("B2:C3"), R("E5")};
  EXPECT_EQ(s.a1(), "B2:C3,E5");
  s.ranges.clear();
  EXPECT_EQ(s.a1(), "");
}

TEST(Selection, WidensOverChainsOfMerges) {
  for (const auto& merges : {std::vector{R("B2:C2"), R("C2:C4")}, std::vector{R("C2:C4"), R("B2:C2")}}) {
    Sheet sheet("S");
    sheet.merges = merges;
    Selection s = Selection::at(1, 1);
    s.expand_merges(sheet);
    EXPECT_EQ(s.a1(), "B2:C4");
    EXPECT_EQ(s.active, C("B2"));
  }
}

TEST(Selection, CurrentRegion) {
  Sheet s("S");
  EXPECT_EQ(current_region(s, 2, 2).a1(), "C3");
  put(s, "D4", 1);
  EXPECT_EQ(current_region(s, 2, 2).a1(), "C3:D4");
  Sheet b("S");
  for (const char* at : {"A1", "B1", "C1", "A2", "C2", "A3", "B3", "C3", "E5"}) put(b, at, 1);
  EXPECT_EQ(current_region(b, 1, 1).a1(), "A1:C3");
  put(b, "D4", 1);
  EXPECT_EQ(current_region(b, 1, 1).a1(), "A1:E5");
}

TEST(Selection, Jump) {
  Sheet s("S");
  EXPECT_EQ(jump(s, 2, 2, 0, 1).a1(), "XFD3");
  EXPECT_EQ(jump(s, 0, 0, -1, 0).a1(), "A1");
  EXPECT_EQ(jump(s, 3, 3, 0, 0).a1(), "D4");
  put(s, "A1", 1);
  put(s, "A2", 1);
  put(s, "A5", 1);
  EXPECT_EQ(jump(s, 0, 0, 1, 0).a1(), "A2");
  EXPECT_EQ(jump(s, 1, 0, 1, 0).a1(), "A5");
  EXPECT_EQ(jump(s, 4, 0, 1, 0).a1(), "A1048576");
  EXPECT_EQ(jump(s, 0, 0, 0, -1).a1(), "A1");
}

}  // namespace
