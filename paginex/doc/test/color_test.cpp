// Colour text forms and the JSON forms of Rgb and TextColor on all three
// reading paths.
#include <gtest/gtest.h>

#include "paginex/doc/color.hpp"
#include "three_paths.hpp"

namespace {

using namespace paginex_doc::props;
using testutil::read_text;

TEST(Rgb, Parse) {
  const Rgb orange{255, 128, 0};
  for (const char* t : {" #ff8000\t", "FF8000", "ff8000", "##FF8000", "fF80 00"}) {
    if (std::string_view(t) == "fF80 00") {
      EXPECT_FALSE(Rgb::parse(t)) << t;
    } else {
      EXPECT_EQ(Rgb::parse(t), orange) << t;
    }
  }
  for (const char* t : {"#FFF", "#FFFFF", "#FFFFFFF", "#FFFFFFFF", "0xFF8000", "# FF8000", "FF8000#", "GG0000", "", "#",
                        "\xC3\xA9"
                        "0000",
                        "+10000", "00+100", "0000+1"}) {
    EXPECT_FALSE(Rgb::parse(t)) << t;
  }
}

TEST(Rgb, Hex) {
  EXPECT_EQ((Rgb{1, 2, 3}).hex(), "010203");
  EXPECT_EQ((Rgb{171, 205, 239}).hex(), "ABCDEF");
  EXPECT_EQ((Rgb{0, 10, 255}).hex(), "000AFF");
  for (int v = 0; v < 256; v += 17) {
    const Rgb c{std::uint8_t(v), std::uint8_t(255 - v), std::uint8_t(v / 2)};
    EXPECT_EQ(Rgb::parse(c.hex()), c);
  }
}

TEST(TextColor, Parse) {
  for (const char* t : {"auto", "AUTO", "Automatic"}) EXPECT_EQ(TextColor::parse(t), TextColor{}) << t;
  EXPECT_EQ(TextColor::parse("000000"), TextColor(Rgb{0, 0, 0}));
  EXPECT_NE(TextColor(Rgb{0, 0, 0}), TextColor{});
  for (const char* t : {"autom", " auto", "auto ", "red"}) EXPECT_FALSE(TextColor::parse(t)) << t;
}

TEST(Rgb, Json) {
  const std::string expect = "`[r, g, b]`, `RRGGBB` or `#RRGGBB`";
  const struct {
    const char* json;
    const char* result;  // hex, or the error message
  } cases[] = {
      {"[255, 0, 0]", "FF0000"},
      {"\"#FF0000\"", "FF0000"},
      {"[255, 0]", "invalid length 2, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {"[]", "invalid length 0, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {"[1, 2, 3, 4]", "invalid length 4, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {"[1, 2, 3, 4, 5]", "invalid length 4, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {"5", "invalid type: integer `5`, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {"{\"r\": 1}", "invalid type: map, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {"\"blue\"", "invalid value: string \"blue\", expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
  };
  for (const auto& c : cases) {
    const auto v = read_text<Rgb>(c.json);
    EXPECT_EQ(v ? v->hex() : v.error(), c.result) << c.json;
    EXPECT_THREE_PATHS_AGREE(Rgb, c.json);
  }
  for (const char* bad : {"[256, 0, 0]", "[-1, 0, 0]", "[1.5, 0, 0]", "[\"1\", 0, 0]", "null"}) {
    EXPECT_FALSE(read_text<Rgb>(bad)) << bad;
    EXPECT_THREE_PATHS_AGREE(Rgb, bad);
  }
  EXPECT_EQ(testutil::compact(Rgb{255, 128, 0}), "[255,128,0]");
  const auto absent = read_text<std::optional<Rgb>>("null");
  ASSERT_TRUE(absent);
  EXPECT_FALSE(*absent);
  const auto list = read_text<std::vector<Rgb>>("[[255, 0, 0], \"00FF00\"]");
  ASSERT_TRUE(list);
  EXPECT_EQ(testutil::compact(*list), "[[255,0,0],[0,255,0]]");
}

TEST(TextColor, Json) {
  for (const TextColor c : {TextColor{}, TextColor(Rgb{0, 128, 255})}) {
    EXPECT_EQ(read_text<TextColor>(testutil::compact(c)), c);
  }
  EXPECT_EQ(testutil::compact(TextColor(Rgb{255, 0, 0})), "{\"Rgb\":[255,0,0]}");
  EXPECT_EQ(testutil::compact(TextColor{}), "\"Auto\"");
  const struct {
    const char* json;
    const char* result;
  } cases[] = {
      {"{\"Auto\": null}", "Auto"},
      {"\"automatic\"", "Auto"},
      {"{\"Rgb\": \"#00FF00\"}", "Rgb(Rgb(0, 255, 0))"},
      {"[0, 128, 255]", "invalid type: sequence, expected enum Written"},
      {"{\"Rgb\": [0, 128]}", "invalid length 2, expected `[r, g, b]`, `RRGGBB` or `#RRGGBB`"},
      {"{\"rgb\": [0, 0, 0]}", "unknown variant `rgb`, expected one of `Auto`, `Rgb`"},
      {"\"blue\"", "invalid value: string \"blue\", expected `auto`, `RRGGBB` or `#RRGGBB`"},
      {"true", "invalid type: boolean `true`, expected enum Written"},
  };
  for (const auto& c : cases) {
    const auto v = read_text<TextColor>(c.json);
    EXPECT_EQ(v ? to_string(*v) : v.error(), c.result) << c.json;
    EXPECT_THREE_PATHS_AGREE(TextColor, c.json);
  }
}

TEST(Rgb, DiagnosticTexts) {
  EXPECT_EQ(to_string(Rgb{255, 128, 0}), "Rgb(255, 128, 0)");
  EXPECT_EQ(to_string(TextColor(Rgb{255, 128, 0})), "Rgb(Rgb(255, 128, 0))");
  EXPECT_EQ(to_string(TextColor{}), "Auto");
}

}  // namespace
