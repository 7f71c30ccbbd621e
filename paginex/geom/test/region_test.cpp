// Locale tags to regions, and the paper, unit and separator tables.
#include <gtest/gtest.h>

#include "paginex/geom/pixels.hpp"
#include "paginex/geom/region.hpp"

namespace {

using paginex_geom::Unit;
using paginex_geom::region::Region;

TEST(Region, FromTag) {
  const struct {
    const char* tag;
    const char* language;
    const char* territory;
  } cases[] = {
      {"de_DE.UTF-8", "de", "DE"},
      {"de_DE.UTF-8@euro", "de", "DE"},
      {"de_DE@euro", "de", "DE"},
      {"pt_br", "pt", "BR"},
      {" fr-FR ", "fr", "FR"},
      {"zh-Hant-TW", "zh", "TW"},
      {"sr-Latn-RS", "sr", "RS"},
      {"es-419", "es", "419"},
      {"gsw-CH", "gsw", "CH"},
      {"EN", "en", "US"},
      {"en-u-ca-gregory", "en", "US"},
      {"fr", "fr", ""},
      {"de-1996", "de", ""},
      {"en-12", "en", "US"},
      {"", "en", "US"},
      {"C", "en", "US"},
      {"c.utf-8", "en", "US"},
      {"POSIX", "en", "US"},
      {"x-private", "en", "US"},
      {"english", "en", "US"},
      {"d\xC3\xA9-DE", "en", "US"},
      {"de--AT", "de", "AT"},
  };
  for (const auto& c : cases) {
    const Region r = Region::from_tag(c.tag);
    EXPECT_EQ(r.language, c.language) << c.tag;
    EXPECT_EQ(r.territory, c.territory) << c.tag;
  }
}

TEST(Region, LongTagIsCutAfter64Characters) {
  // 46 characters in 86 bytes: counting bytes would drop the territory.
  std::string accented;
  for (int i = 0; i < 40; ++i) accented += "\xC3\xA9";
  EXPECT_EQ(Region::from_tag("de-" + accented + "-AT").territory, "AT");
  EXPECT_EQ(Region::from_tag("de-" + std::string(58, 'x') + "-AT").territory, "AT");  // 64 characters
  EXPECT_EQ(Region::from_tag("de-" + std::string(59, 'x') + "-AT").territory, "");    // "T" is cut off
  // The cut never splits a sequence: 63 characters, then a 2-byte one.
  EXPECT_EQ(Region::from_tag("de-" + std::string(60, 'x') + "\xC3\xA9-AT").language, "de");
}

TEST(Region, Defaults) {
  const Region r;
  EXPECT_TRUE(r.uses_letter());
  EXPECT_EQ(r.units(), Unit::Inches);
  EXPECT_EQ(r.decimal(), U'.');
  EXPECT_EQ(r.paper().name, "Letter");
  EXPECT_EQ(Region::from_tag("en-GB").paper().width, 595.28f);
}

TEST(Region, Tables) {
  for (const char* t : {"en-US", "en-CA", "fr-CA", "es-MX", "en-PH"})
    EXPECT_TRUE(Region::from_tag(t).uses_letter()) << t;
  for (const char* t : {"en-GB", "pt-BR", "fr"}) EXPECT_FALSE(Region::from_tag(t).uses_letter()) << t;
  for (const char* t : {"en-US", "en-LR", "my-MM"}) EXPECT_EQ(Region::from_tag(t).units(), Unit::Inches) << t;
  for (const char* t : {"en-GB", "es-PR"}) EXPECT_EQ(Region::from_tag(t).units(), Unit::Centimeters) << t;
  for (const char* t : {"de-DE", "de-AT", "fr-CH", "fr", "pt-BR", "es-ES", "es-AR", "en-ZA", "en-DE"})
    EXPECT_EQ(Region::from_tag(t).decimal(), U',') << t;
  for (const char* t : {"de-CH", "de-LI", "it-CH", "es-MX", "es-US", "es-419", "en-US", "en-GB", "zh-CN", "ja-JP"})
    EXPECT_EQ(Region::from_tag(t).decimal(), U'.') << t;
}

TEST(Pixels, FitPixels) {
  using paginex_geom::pixels::fit_pixels;
  using paginex_geom::pixels::Size;
  EXPECT_EQ(fit_pixels(0, 0, 0), (Size{1, 1}));
  EXPECT_EQ(fit_pixels(4000, 3000, 12'000'000), (Size{4000, 3000}));
  EXPECT_EQ(fit_pixels(16000, 16000, 100'000'000), (Size{10000, 10000}));
  EXPECT_EQ(fit_pixels(20000, 100, 1'000'000), (Size{14142, 70}));
  EXPECT_EQ(fit_pixels(3, 1, 2), (Size{2, 1}));
  const Size huge = fit_pixels(0xFFFFFFFFu, 0xFFFFFFFFu, 100'000'000);
  EXPECT_LE(std::uint64_t{huge.w} * huge.h, 100'000'000u);
  EXPECT_EQ(fit_pixels(1, 0xFFFFFFFFu, 10), (Size{1, 10}));
}

TEST(Pixels, DecodeFits) {
  using paginex_geom::pixels::decode_fits;
  EXPECT_TRUE(decode_fits(1000, 1000, 8'000'000));
  EXPECT_FALSE(decode_fits(1000, 1000, 7'999'999));
  EXPECT_FALSE(decode_fits(0, 5, ~std::uint64_t{0}));
  EXPECT_FALSE(decode_fits(5, 0, ~std::uint64_t{0}));
  EXPECT_TRUE(decode_fits(8192, 8192, 536'870'912));
  EXPECT_FALSE(decode_fits(8193, 8193, 536'870'912));
  EXPECT_FALSE(decode_fits(0xFFFFFFFFu, 0xFFFFFFFFu, ~std::uint64_t{0}));
}

}  // namespace
