// Legacy code pages, symbol-font mapping, shown text and link checks.
#include <gtest/gtest.h>

#include "paginex/doc/encoding.hpp"
#include "paginex/doc/link.hpp"
#include "paginex/doc/symbol_fonts.hpp"
#include "util.hpp"

namespace {

using namespace testutil;
using namespace paginex_doc::encoding;

TEST(Encoding, CodePages) {
  EXPECT_EQ(cp1252(0x80), U'\u20AC');
  EXPECT_EQ(cp1252(0x81), char32_t(0x81));
  EXPECT_EQ(cp1252(0xE9), U'\u00E9');
  EXPECT_EQ(windows_byte(1251, 0xC0), U'\u0410');
  EXPECT_EQ(windows_byte(1253, 0xAA), U'\uFFFD');
  EXPECT_EQ(windows_byte(65001, 0x80), U'\u20AC');
  EXPECT_EQ(windows_byte(10000, 0xDB), U'\u20AC');
  EXPECT_EQ(windows_byte(1250, 0x41), U'A');
  EXPECT_EQ(code_page_byte(866, 0x80), U'\u0410');
  EXPECT_EQ(code_page_byte(437, 0x01), char32_t(0x01));
  EXPECT_EQ(code_page_byte(857, 0xD5), U'\uFFFD');
  EXPECT_EQ(oem_byte(437, 0x01), U'\u263A');
  EXPECT_EQ(oem_byte(437, 0x7F), U'\u2302');
  EXPECT_EQ(oem_byte(1252, 0x82), U'\u00E9');
  EXPECT_EQ(oem_byte(850, 0x41), U'A');
  for (std::uint16_t cp : {932, 936, 949, 950, 65001}) EXPECT_FALSE(is_byte_code_page(cp)) << cp;
  for (std::uint16_t cp : {437, 737, 850, 852, 857, 866, 874, 1250, 1252, 1258, 10000})
    EXPECT_TRUE(is_byte_code_page(cp)) << cp;
}

TEST(Encoding, SymbolFonts) {
  using symbol_fonts::symbol_char;
  EXPECT_EQ(symbol_char(" Symbol ", U'a'), U'\u03B1');
  EXPECT_EQ(symbol_char("SYMBOL", char32_t(0xF061)), U'\u03B1');
  EXPECT_EQ(symbol_char("Symbol", char32_t(0xAD)), std::nullopt);
  EXPECT_EQ(symbol_char("Symbol", char32_t(0xA0)), U'\u20AC');
  EXPECT_EQ(symbol_char("Symbol", char32_t(0x60)), std::nullopt);
  EXPECT_EQ(symbol_char("Wingdings", char32_t(0xF0FC)), U'\u2713');
  EXPECT_EQ(symbol_char("wingdings", U'J'), U'\u263A');
  EXPECT_EQ(symbol_char("Wingdings 2", char32_t(0x52)), U'\u2611');
  EXPECT_EQ(symbol_char("Wingdings 3", char32_t(0x70)), U'\u25B2');
  EXPECT_EQ(symbol_char("Webdings", char32_t(0xFF)), U'\U0001F54A');
  EXPECT_EQ(symbol_char("Wingdings", char32_t(0x7F)), std::nullopt);
  EXPECT_EQ(symbol_char("Symbol (PCL6)", U'b'), U'\u03B2');
  EXPECT_EQ(symbol_char("Arial", U'a'), std::nullopt);
  EXPECT_EQ(symbol_fonts::map_text("Wingdings",
                                   "J\xE2\x82\xAC"
                                   "J"),
            "\xE2\x98\xBA\xE2\x82\xAC\xE2\x98\xBA");
  EXPECT_EQ(symbol_fonts::map_text("Arial", "abc"), "abc");
}

TEST(Encoding, ShownTextMapsSymbolRunsNotObjects) {
  para::Paragraph p = P("a");
  p.runs[0].props = char_props(R"({"font":"Arial","symFont":"Wingdings"})");
  ASSERT_TRUE(p.insert_text(1, "a", char_props(R"({"font":"Symbol","symFont":"   "})")));
  ASSERT_TRUE(
      p.insert_object(2, object(R"({"type":"field","instr":"X","result":"a"})"), char_props(R"({"font":"Symbol"})")));
  ASSERT_TRUE(p.insert_text(5, "a", {}));
  EXPECT_EQ(p.shown_text(),
            "\xE2\x99\x8B"
            "\xCE\xB1"
            "a"
            "a");  // U+264B (Wingdings a), alpha, field, a
}

TEST(Encoding, SafeLinks) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/a", true},
      {"mailto:a@b.c", true},
      {"#anchor", true},
      {"docs/readme.html", true},
      {"dir/a:b", true},
      {"HTTP://X", true},
      {"javascript:alert(1)", false},
      {"JaVaScRiPt:x", false},
      {" javascript:x", false},
      {"java\tscript:x", false},
      {"//evil.com", false},
      {"\\\\host\\share", false},
      {"file:///etc/passwd", false},
      {"C:\\Windows", false},
      {"   ", false},
      {"", false},
      {"data:text/html,x", false},
  };
  for (const auto& [href, safe] : cases) EXPECT_EQ(link::is_safe_href(href), safe) << href;
  EXPECT_TRUE(link::is_web_or_mail_link("HtTpS://x"));
  EXPECT_TRUE(link::is_web_or_mail_link("mailto:x"));
  EXPECT_FALSE(link::is_web_or_mail_link("ftp://x"));
  EXPECT_FALSE(link::is_web_or_mail_link("no colon"));
  EXPECT_FALSE(link::is_web_or_mail_link(" http://x"));
}

}  // namespace
