#include "tabulex/model/style.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace tabulex_model::style {
namespace {

TEST(Style, Defaults) {
  Style s;
  EXPECT_EQ(s.font.name, "Calibri");
  EXPECT_EQ(s.font.size, 11.0f);
  EXPECT_EQ(s.align.v, VAlign::Bottom);
  EXPECT_TRUE(s.protection.locked);
  EXPECT_EQ(s.num_fmt.code(), "General");
  EXPECT_EQ(s.font.underline, Underline::None);
}

TEST(StyleTable, InternsEqualStylesOnce) {
  StyleTable t;
  EXPECT_EQ(t.intern(Style{}), 0u);
  EXPECT_EQ(t.size(), 1u);
  Style bold;
  bold.font.bold = true;
  EXPECT_EQ(t.intern(bold), 1u);
  Style bold2;
  bold2.font.bold = true;
  EXPECT_EQ(t.intern(bold2), 1u);
  for (auto change : std::vector<std::function<void(Style&)>>{
           [](Style& s) { s.font.color = Color::theme(4, 1); },
           [](Style& s) { s.font.size = 12; },
           [](Style& s) { s.num_fmt = NumFmt("0.00"); },
       }) {
    Style s;
    change(s);
    EXPECT_NE(t.intern(s), 0u);
  }
}

TEST(StyleTable, GetFallsBack) {
  StyleTable t;
  Style bold;
  bold.font.bold = true;
  t.intern(bold);
  EXPECT_EQ(&t.get(2), &t.get(0));
  EXPECT_EQ(&t.get(1000), &t.get(0));
  StyleTable empty = StyleTable::from_list({});
  EXPECT_EQ(empty.get(0), Style{});
  EXPECT_EQ(&empty.get(5), &default_style());
}

TEST(StyleTable, RebuiltIndexKeepsLastOfEqualStyles) {
  Style a;
  a.font.italic = true;
  std::vector<Style> list(6);
  list[2] = a;
  list[5] = a;
  list[1].font.bold = true;
  list[3].font.size = 3;
  list[4].font.size = 4;
  StyleTable t = StyleTable::from_list(list);
  EXPECT_FALSE(t.index_built());
  EXPECT_EQ(t.intern(a), 5u);
  EXPECT_EQ(t.get(2), a);
  EXPECT_EQ(t.size(), 6u);
}

TEST(StyleTable, DeriveCopiesChangesAndInterns) {
  StyleTable t;
  auto bold = [](Style& s) { s.font.bold = true; };
  StyleId b = t.derive(0, bold);
  EXPECT_EQ(b, 1u);
  EXPECT_EQ(t.derive(b, bold), b);
  EXPECT_EQ(t.derive(99, bold), b);  // out of range derives from style 0
  StyleTable empty = StyleTable::from_list({});
  EXPECT_EQ(empty.derive(7, [](Style&) {}), 0u);
}

TEST(StyleTable, NanFontSizeStillEqualsItself) {
  StyleTable t;
  Style s;
  s.font.size = std::nanf("");
  EXPECT_EQ(s, s);
  StyleId id = t.intern(s);
  EXPECT_EQ(t.intern(s), id);
  EXPECT_EQ(t.size(), 2u);
}

TEST(StyleTable, Equality) {
  Style a, b;
  a.font.bold = true;
  b.font.italic = true;
  StyleTable x = StyleTable::from_list({Style{}, a, b});
  StyleTable y = StyleTable::from_list({Style{}, b, a});
  EXPECT_FALSE(x == y);
  StyleTable z = StyleTable::from_list({Style{}, a, b});
  EXPECT_TRUE(x == z);
  z.rebuild_index();
  EXPECT_FALSE(x == z);
  x.rebuild_index();
  EXPECT_TRUE(x == z);
}

TEST(NumFmt, CopiesShareText) {
  Style a;
  a.num_fmt = NumFmt("0.00");
  Style b = a;
  EXPECT_EQ(a.num_fmt.shared().get(), b.num_fmt.shared().get());
  b.num_fmt = NumFmt("0%");
  EXPECT_EQ(a.num_fmt.code(), "0.00");
}

}  // namespace
}  // namespace tabulex_model::style
