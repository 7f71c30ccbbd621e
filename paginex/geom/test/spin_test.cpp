// Angles, spins and rectangles: normalisation at the edges of float range,
// apply/unapply as inverses, bounds and extent, the matrix and nesting.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "paginex/geom/spin.hpp"

namespace {

using namespace paginex_geom;

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(Spin, NormalizeDegrees) {
  const struct {
    float in;
    float out;
  } cases[] = {{-90, 270}, {360, 0}, {720, 0}, {370, 10}, {-1e-8f, 0}, {INF, 0}, {-INF, 0}, {NaN, 0}, {359.5f, 359.5f}};
  for (const auto& c : cases) EXPECT_EQ(normalize_degrees(c.in), c.out) << c.in;
}

TEST(Spin, MakeNormalisesAndKeepsFlags) {
  EXPECT_EQ(Spin::make(450, true, false), (Spin{90, true, false}));
  EXPECT_EQ(Spin::make(NaN, false, true), (Spin{0, false, true}));
}

TEST(Spin, IsIdentityHasNoTolerance) {
  EXPECT_FALSE((Spin{0.001f, false, false}).is_identity());
  EXPECT_FALSE((Spin{0, true, false}).is_identity());
  EXPECT_TRUE((Spin{0, false, false}).is_identity());
  EXPECT_TRUE((Spin{360, false, false}).is_identity());
  EXPECT_TRUE((Spin{-0.0f, false, false}).is_identity());
  EXPECT_TRUE((Spin{NaN, false, false}).is_identity());
}

TEST(Spin, ApplyTurnsClockwiseAndFlipsFirst) {
  const Point c{100, 100};
  const Point p = Spin{90, false, false}.apply(c, {110, 100});
  EXPECT_NEAR(p.x, 100, 1e-4);
  EXPECT_NEAR(p.y, 110, 1e-4);
  EXPECT_EQ((Spin{0, true, false}).apply(c, {110, 90}), (Point{90, 90}));
}

TEST(Spin, UnapplyInvertsApply) {
  const Point c{50, -20};
  for (float deg : {0.0f, 10.0f, 45.0f, 90.0f, 133.3f, 270.0f, 359.0f}) {
    for (int flips = 0; flips < 4; ++flips) {
      const Spin s{deg, (flips & 1) != 0, (flips & 2) != 0};
      const Point back = s.unapply(c, s.apply(c, {73.5f, 12.25f}));
      EXPECT_NEAR(back.x, 73.5f, 1e-3) << deg << " " << flips;
      EXPECT_NEAR(back.y, 12.25f, 1e-3) << deg << " " << flips;
    }
  }
}

TEST(Spin, ExtentAndBounds) {
  const Extent quarter = Spin{90, false, false}.extent(100, 50);
  EXPECT_NEAR(quarter.w, 50, 1e-4);
  EXPECT_NEAR(quarter.h, 100, 1e-4);
  const Extent eighth = Spin{45, false, false}.extent(100, 50);
  EXPECT_NEAR(eighth.w, 106.066f, 1e-2);
  EXPECT_NEAR(eighth.h, 106.066f, 1e-2);

  const Rect r{10, 20, 100, 50};
  const Rect b = Spin{90, false, false}.bounds(r);
  EXPECT_NEAR(b.x, 35, 1e-3);
  EXPECT_NEAR(b.y, -5, 1e-3);
  for (int flips = 1; flips < 4; ++flips) {
    EXPECT_EQ((Spin{30, (flips & 1) != 0, (flips & 2) != 0}).bounds(r), (Spin{30, false, false}).bounds(r));
  }
  const Rect inf = Spin{0, false, false}.bounds({0, 0, INF, 10});
  EXPECT_EQ(inf.x, 0);  // −inf
  EXPECT_EQ(inf.w, 0);  // extent of an infinite width counts it as 0
  EXPECT_EQ(inf.h, 10);
}

TEST(Spin, MatrixIdentityAndCentreFixed) {
  const auto m = Spin{0, false, false}.matrix({123, 456});
  const std::array<float, 6> id = {1, 0, 0, 1, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m[i], id[i]) << i;  // −0 equals 0

  const Spin s{33, true, false};
  const Point c{40, 70};
  const auto k = s.matrix(c);
  EXPECT_NEAR(k[0] * c.x + k[2] * c.y + k[4], c.x, 1e-3);
  EXPECT_NEAR(k[1] * c.x + k[3] * c.y + k[5], c.y, 1e-3);
  const Point p{5, 9};
  const Point a = s.apply(c, p);
  EXPECT_NEAR(k[0] * p.x + k[2] * p.y + k[4], a.x, 1e-3);
  EXPECT_NEAR(k[1] * p.x + k[3] * p.y + k[5], a.y, 1e-3);
  const auto n = Spin{0, false, false}.matrix({NaN, INF});
  EXPECT_EQ(n[4], 0);
  EXPECT_EQ(n[5], 0);
}

TEST(Spin, Within) {
  EXPECT_EQ((Spin{10, false, false}).within({30, true, false}), (Spin{20, true, false}));
  EXPECT_EQ((Spin{10, false, false}).within({30, true, true}), (Spin{40, true, true}));
  EXPECT_EQ((Spin{350, true, false}).within({20, false, false}), (Spin{10, true, false}));
}

TEST(Rect, Expand) {
  EXPECT_EQ((Rect{10, 10, 20, 20}).expand(-15), (Rect{25, 25, 0, 0}));
  EXPECT_EQ((Rect{10, 10, 20, 20}).expand(5), (Rect{5, 5, 30, 30}));
  EXPECT_EQ((Rect{NaN, 0, 1, 1}).expand(0), (Rect{0, 0, 1, 1}));
}

TEST(Geom, DiagnosticTexts) {
  EXPECT_EQ(to_string(Rect{1, 2.5f, 0.1f, -0.0f}), "Rect { x: 1, y: 2.5, w: 0.1, h: 0 }");
  EXPECT_EQ(to_string(Rect{0, 0, 0, 0}), to_string(Rect{-0.0f, 0, 0, 0}));
  EXPECT_NE(to_string(Point{1, 2}), to_string(Point{2, 1}));
  EXPECT_EQ(to_string(Spin{90, true, false}), "Spin { deg: 90, flip_h: true, flip_v: false }");
}

}  // namespace
