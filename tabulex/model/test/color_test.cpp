#include "tabulex/model/color.hpp"

#include <gtest/gtest.h>

#include "tabulex/model/theme.hpp"

namespace tabulex_model::style {
namespace {

struct TintCase {
  std::uint8_t slot;
  std::int16_t tint;
  const char* hex;
};

TEST(Color, ResolvesThemeSlotsWithTints) {
  const TintCase cases[] = {
      {4, 0, "#156082"},    {4, 400, "#46B1E1"},  {4, -250, "#104862"}, {0, -150, "#D9D9D9"}, {1, 500, "#808080"},
      {2, -500, "#747474"}, {5, 600, "#F6C6AD"},  {3, 900, "#DCEAF7"},  {7, 1000, "#FFFFFF"}, {7, -1000, "#000000"},
      {7, 2000, "#FFFFFF"}, {12, 500, "#808080"}, {255, 0, "#000000"},
  };
  Theme theme;
  for (const auto& c : cases) {
    EXPECT_EQ(Color::theme(c.slot, c.tint).hex(theme), c.hex) << int(c.slot) << " " << c.tint;
  }
}

TEST(Color, HexIgnoresTopByteButEqualityDoesNot) {
  Theme theme;
  EXPECT_EQ(Color::rgb(0x0F9ED5).hex(theme), "#0F9ED5");
  EXPECT_EQ(Color::rgb(0xAB0F9ED5).hex(theme), "#0F9ED5");
  EXPECT_NE(Color::rgb(0xAB0F9ED5), Color::rgb(0x0F9ED5));
  EXPECT_EQ(Color().hex(theme), std::nullopt);
  EXPECT_EQ(Color().resolve(theme), std::nullopt);
}

TEST(Color, FromHex) {
  for (const char* good : {"0e2841", "#0E2841", "##0E2841", "  #0E2841 ", "FF0E2841", "zz0E2841"}) {
    EXPECT_EQ(Color::from_hex(good), Color::rgb(0x0E2841)) << good;
  }
  for (const char* bad : {"#0E284", "#0E28411", "0E284G", ""}) {
    EXPECT_EQ(Color::from_hex(bad), std::nullopt) << bad;
  }
}

TEST(Theme, DefaultTheme) {
  Theme theme;
  EXPECT_EQ(theme.name, "Mirtel");
  EXPECT_EQ(theme.colors[0], 0xFFFFFFu);
  EXPECT_EQ(theme.colors[1], 0u);
  EXPECT_EQ(theme.colors[11], 0x96607Du);
  EXPECT_EQ(theme.major_font, "Calibri");
}

}  // namespace
}  // namespace tabulex_model::style
