// Lengths as text, typed lengths, paper names and the JSON names of units.
#include <gtest/gtest.h>

#include <limits>

#include "paginex/geom/unit.hpp"
#include "support/json/json.hpp"

namespace {

using namespace paginex_geom;

TEST(Unit, Format) {
  const struct {
    Unit unit;
    float pt;
    const char* text;
  } cases[] = {
      {Unit::Centimeters, 72, "2.54 cm"}, {Unit::Inches, 72, "1\""},         {Unit::Millimeters, 100, "35.28 mm"},
      {Unit::Points, 12.5f, "12.5 pt"},   {Unit::Picas, 1, "0.08 pi"},       {Unit::Millimeters, 0, "0 mm"},
      {Unit::Points, 0.125f, "0.12 pt"},  {Unit::Points, 0.375f, "0.38 pt"}, {Unit::Points, 100, "100 pt"},
      {Unit::Points, -2.5f, "-2.5 pt"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.unit.format(c.pt), c.text) << c.text;
}

TEST(Unit, NumberEdges) {
  EXPECT_EQ(Unit(Unit::Points).number(std::numeric_limits<float>::quiet_NaN(), U'.'), "0");
  EXPECT_EQ(Unit(Unit::Points).number(std::numeric_limits<float>::infinity(), U'.'), "0");
  EXPECT_EQ(Unit(Unit::Points).number(-0.001f, U'.'), "0");
  EXPECT_EQ(Unit(Unit::Points).number(1e9f, U'.'), "1000000000");
  EXPECT_EQ(Unit(Unit::Centimeters).format_with(72, U','), "2,54 cm");
  EXPECT_EQ(Unit(Unit::Centimeters).format_with(72, U'\u066B'),
            "2\xD9\xAB"
            "54 cm");
}

TEST(Unit, ParseMeasure) {
  const struct {
    const char* text;
    Unit unit;
    float pt;
  } cases[] = {
      {"2,5 cm", Unit::Points, 70.86614f},
      {"2.5CM", Unit::Points, 70.86614f},
      {" 1in ", Unit::Points, 72},
      {"\xE2\x88\x92"
       "3 mm",
       Unit::Points, -8.503937f},
      {"12", Unit::Picas, 144},
      {"3px", Unit::Points, 2.25f},
      {"2 li", Unit::Points, 24},
      {"1,000 mm", Unit::Points, 2.8346457f},
      {"5.", Unit::Points, 5},
      {".5\"", Unit::Points, 36},
      {"+2pt", Unit::Inches, 2},
      {"1 Inches", Unit::Points, 72},
  };
  for (const auto& c : cases) {
    const auto v = parse_measure(c.text, c.unit);
    ASSERT_TRUE(v) << c.text;
    EXPECT_FLOAT_EQ(*v, c.pt) << c.text;
  }
  for (const char* bad : {"", "cm", "1e3", "1.5.2", "+-5", "5 centimeters", "5 feet", "-", ".", "5-",
                          "1234567890123456789012345678901234567890"}) {
    EXPECT_FALSE(parse_measure(bad, Unit::Points)) << bad;
  }
}

TEST(Unit, PaperByName) {
  EXPECT_EQ(paper_by_name(" letter "), (Paper{"Letter", 612, 792}));
  EXPECT_EQ(paper_by_name("a4")->name, "A4");
  EXPECT_EQ(paper_by_name("envelope dl")->name, "Envelope DL");
  EXPECT_EQ(paper_by_name("b4 (jis)")->height, 1031.8f);
  EXPECT_FALSE(paper_by_name("B4"));
  EXPECT_FALSE(paper_by_name("A4 Landscape"));
}

TEST(Unit, JsonNames) {
  EXPECT_EQ(*support::json::to_string(Unit(Unit::Picas), support::json::Layout::Compact), "\"picas\"");
  EXPECT_EQ(*support::json::from_text<Unit>("\"inches\""), Unit::Inches);
  EXPECT_EQ(*support::json::from_text<Unit>("{\"millimeters\":null}"), Unit::Millimeters);
  const auto bad = support::json::from_text<Unit>("\"Inches\"");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().to_string().find("centimeters"), std::string::npos) << bad.error().to_string();
}

}  // namespace
