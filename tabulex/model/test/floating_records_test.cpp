// Anchors, chart kinds, series, trendlines, charts, sparklines, shapes with
// ink, and pictures: their JSON forms with defaults and errors (hostile
// numbers included), the anchor geometry and the ink encoding.
#include <gtest/gtest.h>

#include "support/json/json.hpp"
#include "tabulex/model/features_chart_json.hpp"
#include "tabulex/model/features_image_json.hpp"
#include "tabulex/model/features_shape_json.hpp"
#include "tabulex/model/features_sparkline_json.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/test/feature_samples.hpp"
#include "tabulex/model/test/json_helpers.hpp"

namespace tabulex_model::features {
namespace {

using tabulex_core::addr::CellRef;
using test::compact;
using test::error_of;
using test::read_ok;

template <class T>
void expect_round_trip(const T& v) {
  const std::string text = support::json::to_string(v).value();
  EXPECT_EQ(support::json::from_bytes<T>(text).value(), v) << text;
  EXPECT_EQ(support::json::from_text<T>(text).value(), v) << text;
}

struct ErrorCase {
  std::string json;
  std::string message;
};

template <class T>
void expect_errors(std::initializer_list<ErrorCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(error_of<T>(c.json), c.message) << c.json;
}

const char* const A1_ANCHOR = R"({"cell":{"row":0,"col":0},"dx":0,"dy":0,"width":100,"height":50})";

TEST(Anchor, JsonFormDefaultsAndErrors) {
  const Anchor a = read_ok<Anchor>(A1_ANCHOR);
  EXPECT_EQ(a.mode, AnchorMode::MoveAndSize);
  EXPECT_EQ(compact(a),
            R"({"cell":{"row":0,"col":0},"dx":0.0,"dy":0.0,"width":100.0,"height":50.0,"mode":"MoveAndSize"})");
  EXPECT_EQ(read_ok<Anchor>(R"([{"row":0,"col":0},0,0,100,50])"), a);
  EXPECT_EQ(read_ok<Anchor>(R"({"mode":{"MoveOnly":null},"z":5,"cell":[3,1],"dx":3,"dy":0,"width":1,"height":0})").mode,
            AnchorMode::MoveOnly);
  EXPECT_EQ(read_ok<Anchor>(R"({"cell":[3,1],"dx":3,"dy":0,"width":1,"height":0})").dx.value(), 3.0f);
  for (const AnchorMode m : {AnchorMode::MoveAndSize, AnchorMode::MoveOnly, AnchorMode::Absolute}) {
    expect_round_trip(Anchor{{4294967295u, 7}, -2.5f, 1e30f, 0.0f, 3.25f, m});
  }
  expect_errors<Anchor>({
      {R"({"cell":[0,0],"dx":0,"dy":0,"width":1})", "missing field `height`"},
      {R"({"dx":0,"dy":0,"width":1})", "missing field `cell`"},
      {R"({"cell":[0,0],"dx":null,"dy":0,"width":1,"height":1})", "invalid type: null, expected f32"},
      {R"({"cell":[0,0],"dx":0,"dy":0,"width":1,"height":1,"mode":"moveOnly"})",
       "unknown variant `moveOnly`, expected one of `MoveAndSize`, `MoveOnly`, `Absolute`"},
      {R"([[0,0],0,0,1])", "invalid length 4, expected struct Anchor with 6 elements"},
      {R"([[0,0],0,0,1,1,"Absolute",7])", "trailing characters"},
      // Beyond the 32-bit float range: an error, never infinity.
      {R"({"cell":[0,0],"dx":1e39,"dy":0,"width":1,"height":1})", "number out of range"},
      {R"({"cell":[0,0],"dx":0,"dy":0,"width":-4e38,"height":1})", "number out of range"},
      {R"({"cell":[0,0],"dx":0,"dy":0,"width":1,"height":1e400})", "number out of range"},
      {R"({"cell":[4294967296,0],"dx":0,"dy":0,"width":1,"height":1})",
       "invalid value: integer `4294967296`, expected u32"},
  });
}

TEST(Anchor, GeometryStaysOnTheSheet) {
  sheet::Sheet s("S");  // columns 64, rows 20 pixels
  const Anchor a{{2, 1}, 10.0f, 5.0f, 100.0f, 30.0f, AnchorMode::MoveAndSize};
  EXPECT_EQ(box(a, s), (AnchorBox{74, 45, 174, 75}));
  // x = 174 lies in column 2 (128..192), y = 75 in row 3 (60..80).
  EXPECT_EQ(bottom_right(a, s), (AnchorCorner{{3, 2}, 46, 15}));
  // A negative size counts as 0 for the corner.
  const Anchor shrunk{{2, 1}, 10.0f, 5.0f, -100.0f, -30.0f, AnchorMode::MoveAndSize};
  EXPECT_EQ(bottom_right(shrunk, s), (AnchorCorner{{2, 1}, 10, 5}));

  // A hostile cell is taken at the sheet's last row and column, and a huge
  // size ends there too: nothing a later walk could follow to row 4e9.
  const Anchor far{{4294967295u, 4294967295u}, 0.0f, 0.0f, 3e38f, 3e38f, AnchorMode::MoveOnly};
  EXPECT_EQ(clamped_cell(far), (CellRef{sheet::ROW_COUNT - 1, sheet::COL_COUNT - 1}));
  const AnchorCorner corner = bottom_right(far, s);
  EXPECT_EQ(corner.cell, (CellRef{sheet::ROW_COUNT - 1, sheet::COL_COUNT - 1}));
  EXPECT_TRUE(std::isfinite(box(far, s).right));
}

TEST(ChartKind, OrderNamesAndForms) {
  EXPECT_EQ(std::size(CHART_KIND_NAMES), 25u);
  EXPECT_EQ(chart_kind_name(ChartKind::ColumnClustered), "ColumnClustered");
  EXPECT_EQ(chart_kind_name(static_cast<ChartKind>(24)), "Combo");
  EXPECT_EQ(static_cast<int>(ChartKind::BoxWhisker), 22);
  for (std::size_t k = 0; k < std::size(CHART_KIND_NAMES); ++k) {
    const auto kind = static_cast<ChartKind>(k);
    EXPECT_EQ(compact(kind), "\"" + std::string(CHART_KIND_NAMES[k]) + "\"");
    expect_round_trip(kind);
    EXPECT_EQ(has_axes(kind),
              !(kind == ChartKind::Pie || kind == ChartKind::Doughnut || kind == ChartKind::Radar ||
                kind == ChartKind::Funnel || kind == ChartKind::Treemap || kind == ChartKind::Sunburst));
  }
  EXPECT_EQ(read_ok<ChartKind>(R"({"Pie":null})"), ChartKind::Pie);
  EXPECT_EQ(read_ok<std::optional<ChartKind>>("null"), std::nullopt);
  EXPECT_EQ(read_ok<std::optional<ChartKind>>(R"("Combo")"), ChartKind::Combo);
  EXPECT_NE(error_of<ChartKind>(R"("pie")"), "(read)");
  EXPECT_NE(error_of<ChartKind>(R"("boxWhisker")"), "(read)");
  EXPECT_NE(error_of<ChartKind>(R"({"Pie":1})"), "(read)");
}

TEST(Series, DefaultsAndErrors) {
  const Series s = read_ok<Series>(R"({"values":"A1:A3","secondary":false})");
  EXPECT_EQ(compact(s), R"({"name":null,"categories":null,"values":"A1:A3","bubble_sizes":null,"color":null,)"
                        R"("secondary":false,"kind":null,"smooth":false,"trendlines":[]})");
  EXPECT_EQ(read_ok<Series>(R"([null,null,"A1:A3",null,null,false,null])"), s);
  expect_errors<Series>({
      {R"({"values":"A1"})", "missing field `secondary`"},
      {R"({"secondary":false})", "missing field `values`"},
      {R"({"values":null,"secondary":false})", "invalid type: null, expected a string"},
      {R"({"values":"A1","secondary":false,"trendlines":null})", "invalid type: null, expected a sequence"},
      {R"([null,null,"A1",null,null,false])", "invalid length 6, expected struct Series with 9 elements"},
      {R"([null,null,"A1",null,null,false,null,false,[],1])", "trailing characters"},
  });
}

TEST(Trendline, KindsDefaultsAndErrors) {
  const Trendline t = read_ok<Trendline>(
      R"({"kind":{"Linear":null},"forward":2,"backward":0,"display_equation":false,"display_r_squared":true})");
  EXPECT_EQ(compact(t), R"({"kind":"Linear","name":null,"forward":2.0,"backward":0.0,"intercept":null,)"
                        R"("display_equation":false,"display_r_squared":true,"color":null,"width":null,"dash":null})");
  EXPECT_EQ(t.line_width(), 1.5f);
  EXPECT_EQ(read_ok<TrendlineKind>(R"({"Polynomial":3})"), TrendlineKind{TrendlineKind::Polynomial{3}});
  const std::pair<TrendlineKind, const char*> texts[] = {
      {{TrendlineKind::Linear{}}, "Linear"},
      {{TrendlineKind::Exponential{}}, "Exponential"},
      {{TrendlineKind::Logarithmic{}}, "Logarithmic"},
      {{TrendlineKind::Polynomial{4}}, "Polynomial(4)"},
      {{TrendlineKind::Power{}}, "Power"},
      {{TrendlineKind::MovingAverage{3}}, "MovingAverage(3)"},
  };
  for (const auto& [kind, text] : texts) {
    EXPECT_EQ(kind.text(), text);
    expect_round_trip(kind);
  }
  EXPECT_EQ(compact(TrendlineKind{TrendlineKind::MovingAverage{1000}}), R"({"MovingAverage":1000})");
  for (std::size_t d = 0; d < std::size(LINE_DASH_NAMES); ++d) expect_round_trip(static_cast<LineDash>(d));
  EXPECT_EQ(LINE_DASH_NAMES[0], "Solid");
  EXPECT_EQ(LINE_DASH_NAMES[10], "SysDashDotDot");

  const std::string rest = R"("backward":0,"display_equation":false,"display_r_squared":false)";
  expect_errors<TrendlineKind>({
      {R"("Polynomial")", "invalid type: unit variant, expected newtype variant"},
      {R"({"Polynomial":300})", "invalid value: integer `300`, expected u8"},
      {R"({"Polynomial":-1})", "invalid value: integer `-1`, expected u8"},
      {R"({"MovingAverage":1.5})", "invalid type: floating point `1.5`, expected u32"},
      {R"({"Linear":1})", "invalid type: integer `1`, expected unit"},
  });
  expect_errors<Trendline>({
      {R"({"kind":"Linear",)" + rest + "}", "missing field `forward`"},
      {R"({"kind":"Linear","forward":null,)" + rest + "}", "invalid type: null, expected f64"},
      // No number a record holds may be infinite.
      {R"({"kind":"Linear","forward":1e400,)" + rest + "}", "number out of range"},
      {R"({"kind":"Linear","forward":0,"intercept":-1e400,)" + rest + "}", "number out of range"},
      {R"({"kind":"Linear","forward":0,"width":1e39,)" + rest + "}", "number out of range"},
      {R"({"kind":"Linear","forward":0,"dash":"solid",)" + rest + "}",
       "unknown variant `solid`, expected one of `Solid`, `Dot`, `Dash`, `LgDash`, `DashDot`, `LgDashDot`, "
       "`LgDashDotDot`, `SysDash`, `SysDot`, `SysDashDot`, `SysDashDotDot`"},
  });
  const Trendline sparse = read_ok<Trendline>(R"({"kind":"Power","forward":0,"width":null,)" + rest + "}");
  EXPECT_EQ(sparse.width, std::nullopt);
  EXPECT_EQ(sparse.name, std::nullopt);
}

TEST(Chart, EveryKindRoundTripsAndDefaults) {
  for (const Chart& c : samples::every_chart_kind()) expect_round_trip(c);
  const std::string required =
      std::string(R"("id":1,"kind":"Pie","anchor":)") + A1_ANCHOR +
      R"(,"series":[],"legend":"None","data_labels":false,"gridlines":true,"style":0,"by_rows":false)";
  const Chart bare = read_ok<Chart>("{" + required + R"(,"extra":{"x":[1]}})");
  EXPECT_EQ(bare.title, std::nullopt);
  EXPECT_EQ(bare.pivot, std::nullopt);
  EXPECT_EQ(compact(bare),
            std::string(R"({"id":1,"kind":"Pie","anchor":)") + compact(bare.anchor) +
                R"(,"title":null,"series":[],"legend":"None","data_labels":false,"gridlines":true,"style":0,)"
                R"("x_title":null,"y_title":null,"source":null,"by_rows":false,"pivot":null})");
  std::string top = "{" + required + "}";
  top.replace(top.find(R"("None")"), 6, R"({"Top":null})");
  EXPECT_EQ(read_ok<Chart>(top).legend, LegendPos::Top);
  expect_errors<Chart>({
      {"{" + required.substr(0, required.find(R"(,"legend")")) + "}", "missing field `legend`"},
      {"{" + required + R"(,"style":-1})", "duplicate field `style`"},
      {R"({"style":-1,)" + required.substr(required.find(R"("id")")) + "}",
       "invalid value: integer `-1`, expected u32"},
      {R"({"style":1.5})", "invalid type: floating point `1.5`, expected u32"},
      {R"({"style":"2"})", "invalid type: string \"2\", expected u32"},
      {R"({"legend":"top"})", "unknown variant `top`, expected one of `None`, `Bottom`, `Top`, `Left`, `Right`"},
      {R"({"legend":null})", "invalid type: null, expected enum LegendPos"},
      {"[1]", "invalid length 1, expected struct Chart with 14 elements"},
      {"7", "invalid type: integer `7`, expected struct Chart"},
  });
}

TEST(Sparkline, RoundTripAndErrors) {
  for (const Sparkline& s : samples::sheet_with_every_record().sparklines) expect_round_trip(s);
  const Sparkline s = read_ok<Sparkline>(
      R"({"cell":{"row":1,"col":1},"source":"A2:F2","kind":{"WinLoss":null},"color":{"Theme":[4,0]},"markers":false,"x":1})");
  EXPECT_EQ(compact(s),
            R"({"cell":{"row":1,"col":1},"source":"A2:F2","kind":"WinLoss","color":{"Theme":[4,0]},"markers":false})");
  expect_errors<Sparkline>({
      {R"({"cell":[1,1],"source":"A1","kind":"Line","color":"Auto"})", "missing field `markers`"},
      {R"({"cell":[1,1],"source":null,"kind":"Line","color":"Auto","markers":true})",
       "invalid type: null, expected a string"},
      {R"({"cell":[1,1],"source":"","kind":"winLoss","color":"Auto","markers":true})",
       "unknown variant `winLoss`, expected one of `Line`, `Column`, `WinLoss`"},
      {R"([[1,1],"","Line","Auto"])", "invalid length 4, expected struct Sparkline with 5 elements"},
  });
}

TEST(Shape, EveryKindAndFormat) {
  for (const Shape& s : samples::every_shape_kind()) expect_round_trip(s);
  const std::string six = std::string(R"({"id":5,"kind":"Rectangle","anchor":)") + A1_ANCHOR +
                          R"(,"fill":"Auto","line":{"Rgb":255},"text":"Hi")";
  const Shape bare = read_ok<Shape>(six + R"(,"rotation":90})");
  EXPECT_EQ(bare.format, ShapeFormat{});
  EXPECT_EQ(compact(bare.format), R"({"no_line":false,"font_size":null,"bold":false,"italic":false,"font":null,)"
                                  R"("text_color":null,"text_outline":null,"align":null,"anchor":null})");
  EXPECT_EQ(read_ok<ShapeFormat>("{}"), ShapeFormat{});
  EXPECT_EQ(read_ok<ShapeFormat>("[true, 9]").font_size, support::Finite<float>{9.0f});
  EXPECT_EQ(read_ok<Shape>(std::string(R"([5,{"Rectangle":null},)") + A1_ANCHOR + R"(,"Auto",{"Rgb":255},"Hi"])"),
            bare);
  const std::string fmt_prefix = six + R"(,"format":)";
  expect_errors<Shape>({
      {std::string(R"({"id":5,"kind":"Rectangle","anchor":)") + A1_ANCHOR + R"(,"line":"Auto","text":""})",
       "missing field `fill`"},
      {six.substr(0, six.find(R"(,"text")")) + "}", "missing field `text`"},
      {std::string(R"({"id":"5"})"), "invalid type: string \"5\", expected u32"},
      {R"({"kind":"rectangle"})",
       "unknown variant `rectangle`, expected one of `Rectangle`, `RoundedRectangle`, `Ellipse`, `Triangle`, "
       "`Line`, `Arrow`, `TextBox`, `Icon`, `Ink`"},
      {fmt_prefix + R"({"text_outline":["Auto",null]}})", "invalid type: null, expected f32"},
      {fmt_prefix + R"({"text_outline":["Auto",1e39]}})", "number out of range"},
      {fmt_prefix + R"({"font_size":-1e39}})", "number out of range"},
      {fmt_prefix + R"([false,null,false,false,null,null,null,null,null,1]})", "trailing characters"},
  });
}

TEST(Ink, PointsAreReadLeniently) {
  const struct {
    const char* text;
    std::vector<InkPoint> points;
  } cases[] = {
      {"1.5,2;3,4", {{1.5f, 2}, {3, 4}}},
      {"1,2;junk;3,4", {{1, 2}, {3, 4}}},
      {"1,2;3, 4;5,6", {{1, 2}, {5, 6}}},   // a blank after the comma
      {"1,2;3,4,5;6,7", {{1, 2}, {6, 7}}},  // two commas
      {"1,2;", {{1, 2}}},
      {"", {}},
      {"-1.5e1,+2.;.5,-0", {{-15, 2}, {0.5f, -0.0f}}},
      // Neither text words nor numbers beyond the float range become points.
      {"inf,1;nan,2;1e39,3;0x10,4;1,2", {{1, 2}}},
      {";;,;1,", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ink_points(c.text), c.points) << c.text;
}

TEST(Ink, WidthInTheFill) {
  EXPECT_EQ(ink_width(style::Color::automatic()), 2.0f);
  EXPECT_EQ(ink_width(style::Color::theme(3, 0)), 2.0f);
  EXPECT_EQ(ink_width(style::Color::rgb(0)), 1.0f);
  EXPECT_EQ(ink_width(style::Color::rgb(196608)), 3.0f);
  const std::pair<double, std::uint32_t> stored[] = {{0.2, 1},  {100, 40}, {2.5, 3},          {0.5, 1},
                                                     {1.49, 1}, {-3, 1},   {std::nan(""), 1}, {40.4, 40}};
  for (const auto& [w, red] : stored) EXPECT_EQ(ink_fill(w), style::Color::rgb(red << 16)) << w;
}

TEST(Ink, StrokeEncoding) {
  sheet::Sheet s("S");  // columns 64, rows 20 pixels
  const InkPoint pts[] = {{70, 45}, {100.26f, 30}, {-10, 52.04f}, {std::nanf(""), 1}};
  const Shape ink = ink_shape(pts, 2.5, style::Color::rgb(0xFF), 9, s);
  EXPECT_EQ(ink.kind, ShapeKind::Ink);
  EXPECT_EQ(ink.id, 9u);
  // Left is raised to 0; the box's top-left corner (0, 30) lies in A2.
  EXPECT_EQ(ink.anchor, (Anchor{{1, 0}, 0.0f, 10.0f, 100.26f, 22.04f, AnchorMode::Absolute}));
  EXPECT_EQ(ink.text, "70.0,15.0;100.3,0.0;-10.0,22.0");
  EXPECT_EQ(ink.fill, style::Color::rgb(3 << 16));
  EXPECT_EQ(ink.line, style::Color::rgb(0xFF));
  EXPECT_EQ(ink.format, ShapeFormat{});
  EXPECT_EQ(ink_points(ink.text).size(), 3u);
  const InkPoint dot[] = {{5, 5}};
  const Shape one = ink_shape(dot, 1, style::Color{}, 1, s);
  EXPECT_EQ(one.anchor.width.value(), 1.0f);
  EXPECT_EQ(one.anchor.height.value(), 1.0f);
  expect_round_trip(one);
}

TEST(Image, BytesAsBase64) {
  for (const Image& i : samples::sheet_with_every_record().images) expect_round_trip(i);
  const std::string head = std::string(R"({"id":4294967295,"anchor":)") + A1_ANCHOR;
  const Image empty = read_ok<Image>(head + R"(,"data":"","mime":"","alt":""})");
  EXPECT_TRUE(empty.data.empty());
  EXPECT_EQ(compact(empty), head.substr(0, head.find("\"anchor\"")) + R"("anchor":)" + compact(empty.anchor) +
                                R"(,"data":"","mime":"","alt":""})");
  const Image broken = read_ok<Image>(head + R"(,"data":"iVBO\nRw","mime":"image/png","alt":"x"})");
  EXPECT_EQ(broken.data, (support::base64::Bytes{0x89, 'P', 'N', 'G'}));
  EXPECT_EQ(read_ok<Image>(head + R"(,"data":"QQ","mime":"","alt":""})").data, support::base64::Bytes{'A'});
  EXPECT_TRUE(read_ok<Image>(head + R"(,"data":"Q","mime":"","alt":""})").data.empty());
  expect_errors<Image>({
      {head + R"(,"data":"a-b_","mime":"","alt":""})", "invalid base64"},
      {head + R"(,"data":"","alt":""})", "missing field `mime`"},
      {head + R"(,"data":"","mime":""})", "missing field `alt`"},
      {head + R"(,"data":null,"mime":"","alt":""})", "invalid type: null, expected a string"},
      {R"({"id":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"id":1.5})", "invalid type: floating point `1.5`, expected u32"},
      {R"([1])", "invalid length 1, expected struct Image with 5 elements"},
  });
}

}  // namespace
}  // namespace tabulex_model::features
