#include <gtest/gtest.h>

#include "tabulex/model/sheet.hpp"
#include "velmic/grid/drag.hpp"
#include "velmic/grid/geo.hpp"

namespace Velmic::grid {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_model::sheet::Sheet;

TEST(Geo, WithoutSheetUsesDefaultSizes) {
  const Geo g = Geo::make(nullptr, 3, 2, 1.0f);
  EXPECT_EQ(g.xs, (std::vector<float>{34, 98, 162}));
  EXPECT_EQ(g.ys, (std::vector<float>{20, 40, 60, 80}));
  const Geo half = Geo::make(nullptr, 1, 1, 0.5f);
  EXPECT_FLOAT_EQ(half.head_w, 34 * 0.8f);  // headers never shrink below 80 %
  EXPECT_FLOAT_EQ(half.head_h, 16);
  EXPECT_FLOAT_EQ(half.xs[1] - half.xs[0], 32);
  const Geo big = Geo::make(nullptr, 1, 1, 3.0f);
  EXPECT_FLOAT_EQ(big.head_w, 102);
  EXPECT_FLOAT_EQ(big.ys[1] - big.ys[0], 60);
}

TEST(Geo, HiddenLinesAndOwnSizes) {
  Sheet s("S");
  s.cols[1].hidden = true;
  s.cols[2].size = 100;
  s.rows[0].size = 30;
  s.rows[2].hidden = true;
  s.rows[7].size = 50;  // beyond the view: not read
  const Geo g = Geo::make(&s, 4, 3, 1.0f);
  EXPECT_EQ(g.xs, (std::vector<float>{34, 98, 98, 198}));
  EXPECT_EQ(g.ys, (std::vector<float>{20, 50, 70, 70, 90}));
  s.show_headings = false;
  const Geo bare = Geo::make(&s, 1, 1, 1.0f);
  EXPECT_EQ(bare.head_w, 0);
  EXPECT_EQ(bare.xs[0], 0);
}

TEST(Geo, RangeRect) {
  Sheet s("S");
  s.rows[1].hidden = true;
  const Geo g = Geo::make(&s, 4, 3, 1.0f);
  struct Case {
    RangeRef range;
    std::optional<Rect> rect;
  };
  const Case cases[] = {
      {RangeRef::cell({0, 0}), Rect{{44, 25}, {108, 45}}},
      {RangeRef({0, 0}, {2, 1}), Rect{{44, 25}, {172, 65}}},     // the hidden row adds nothing
      {RangeRef({3, 2}, {99, 99}), Rect{{172, 65}, {236, 85}}},  // cut at the view's edge
      {RangeRef::cell({4, 0}), std::nullopt},                    // starts below the view
      {RangeRef::cell({0, 3}), std::nullopt},
      {RangeRef::cell({1, 0}), Rect{{44, 45}, {108, 45}}},  // a hidden row has no height
  };
  for (const Case& c : cases) EXPECT_EQ(g.range_rect(10, 5, c.range), c.rect) << c.range.a1();
}

TEST(Geo, LinesMeetingAClipAreFoundByBinarySearch) {
  const Geo g = Geo::make(nullptr, 100000, 26, 1.0f);
  EXPECT_EQ(g.rows_between(20 + 20 * 500 + 5, 20 + 20 * 510), (std::pair<std::uint32_t, std::uint32_t>{500, 510}));
  EXPECT_EQ(g.rows_between(-50, 30), (std::pair<std::uint32_t, std::uint32_t>{0, 1}));
  EXPECT_EQ(g.rows_between(1e9f, 2e9f), (std::pair<std::uint32_t, std::uint32_t>{100000, 100000}));
  EXPECT_EQ(g.cols_between(34, 34 + 64 * 2), (std::pair<std::uint32_t, std::uint32_t>{0, 2}));
  EXPECT_EQ(g.row_at(-5), 0u);
  EXPECT_EQ(g.row_at(45), 1u);
  EXPECT_EQ(g.row_at(1e9f), 99999u);
  EXPECT_EQ(g.col_at(34 + 64), 1u);
}

TEST(Colors, PremultipliedToStraight) {
  EXPECT_EQ(from_premultiplied(20, 69, 42, 153), (Rgba{33, 115, 70, 153}));
  EXPECT_EQ(from_premultiplied(23, 81, 49, 179), (Rgba{33, 115, 70, 179}));
  EXPECT_EQ(from_premultiplied(0, 0, 0, 0), (Rgba{0, 0, 0, 0}));
  // A channel above alpha cannot be premultiplied: kept as a straight colour.
  EXPECT_EQ(from_premultiplied(14, 48, 28, 22), (Rgba{14, 48, 28, 22}));
}

TEST(Drag, WantsReference) {
  struct Case {
    bool editing;
    const char* buf;
    bool picking;
    bool wanted;
  };
  const Case cases[] = {
      {true, "=A1+ ", false, true}, {true, "=A1", false, false},   {true, "=", false, true},
      {true, "A1+", false, false},  {false, "=A1+", false, false}, {true, "=SOMMA(A1;", false, true},
      {true, "=A1", true, true},    {true, "=A1&", false, true},   {true, "=A1>", false, true},
  };
  for (const Case& c : cases) {
    const Drag d = c.picking ? Drag{drag::PickRef{"S", {0, 0}, 1}} : Drag{drag::Idle{}};
    EXPECT_EQ(wants_reference(c.editing, c.buf, d), c.wanted) << c.buf;
  }
}

}  // namespace
}  // namespace Velmic::grid
