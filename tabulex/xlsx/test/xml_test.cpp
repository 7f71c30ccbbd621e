// The element tree and the text helpers of written XML: the reader's lenient
// rules, the limits, and the exact forms of escapes and numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tabulex/xlsx/xml/el.hpp"
#include "tabulex/xlsx/xml/text.hpp"

namespace tabulex_xlsx::xml {
namespace {

El ok(std::string_view text) {
  auto r = parse(text);
  EXPECT_TRUE(r.has_value()) << (r ? "" : r.error().display());
  return r ? *r : El{};
}

std::string fail(std::string_view text) {
  auto r = parse(text);
  EXPECT_FALSE(r.has_value());
  return r ? "" : r.error().display();
}

TEST(Xml, TextAroundChildren) {
  const El a = ok("<a>x<b/>y</a>");
  EXPECT_EQ(a.text, "xy");
  ASSERT_EQ(a.children.size(), 1u);
  EXPECT_EQ(a.children[0].name, "b");
  EXPECT_EQ(ok("<a>  <b/>  </a>").text, "    ");
}

TEST(Xml, EndTagsCloseWhateverTheirName) {
  const El a = ok("</z><a><b></a>");
  EXPECT_EQ(a.name, "a");
  ASSERT_EQ(a.children.size(), 1u);
  EXPECT_EQ(a.children[0].name, "b");
}

TEST(Xml, RootRules) {
  EXPECT_EQ(fail("<?xml version=\"1.0\"?><!-- c --><!-- d -->"), "the file contains invalid XML: no root element");
  EXPECT_EQ(ok("<a/><b/>").name, "a");
}

TEST(Xml, DepthLimit) {
  std::string deep;
  for (int i = 0; i < 256; ++i) deep += "<e>";
  EXPECT_EQ(ok(deep + "<leaf/>").name, "e");
  EXPECT_EQ(fail(deep + "<e>"), "the file contains invalid XML: XML nested too deeply");
}

TEST(Xml, References) {
  struct Case {
    std::string_view in, text;
  };
  const Case cases[] = {
      {"<a>& b</a>", "& b"},
      {"<a>&nbsp;</a>", "&nbsp;"},
      {"<a>&#x41;</a>", "A"},
      {"<a>&lt;&gt;</a>", "<>"},
      {"<a>x\r\ny\rz</a>", "x\ny\nz"},
      {"<a>&#xD800;</a>", "&#xD800;"},
      {"<a><![CDATA[<&>\r\n]]></a>", "<&>\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ok(c.in).text, c.text) << c.in;
}

TEST(Xml, DoctypeEntitiesAreNeverApplied) {
  const El a = ok("<!DOCTYPE a [<!ENTITY e \"boom>\">]><a>&e;</a>");
  EXPECT_EQ(a.text, "&e;");
}

TEST(Xml, Attributes) {
  const El a = ok("<x:row xmlns:x=\"u\" r:id=\"7\"/>");
  EXPECT_EQ(a.name, "row");
  ASSERT_EQ(a.attrs.size(), 1u);
  EXPECT_EQ(a.attrs[0], (std::pair<std::string, std::string>{"id", "7"}));

  EXPECT_EQ(*ok("<a v=\"1\n2\"/>").attr("v"), "1 2");
  EXPECT_EQ(*ok("<a v=\"1&#10;2\"/>").attr("v"), "1\n2");
  EXPECT_EQ(*ok("<a v=\"&nbsp;&amp;\"/>").attr("v"), "&nbsp;&amp;");
  const El twice = ok("<a k=\"1\" k=\"2\"/>");
  EXPECT_EQ(twice.attrs.size(), 2u);
  EXPECT_EQ(*twice.attr("k"), "1");
  EXPECT_EQ(*ok("<a bad k=\"v\" u=x w=\"q\"/>").attr("w"), "q");
  EXPECT_EQ(*ok("<a k='>'/>").attr("k"), ">");
}

TEST(Xml, StreamingNeverTakesTheRoot) {
  int calls = 0;
  const auto r = parse_streaming("<row><row/></row>", {"row"}, [&](El) -> std::expected<void, IoError> {
    ++calls;
    return {};
  });
  ASSERT_TRUE(r);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(r->children.empty());
}

TEST(Xml, StreamingErrorEndsTheParse) {
  const auto r = parse_streaming("<s><si/><si/></s>", {"si"}, [](El) -> std::expected<void, IoError> {
    return std::unexpected(IoError::invalid("stop"));
  });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "stop");
}

TEST(Xml, TreeBudget) {
  std::string many = "<a>";
  for (int i = 0; i < 2000; ++i) many += "<mergeCell ref=\"A1:B2\"/>";
  many += "</a>";
  const auto r = parse_streaming(many, {}, {}, 10000);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, IoError::Kind::TooLarge);

  // What streamed elements hold never counts, however much of it there is.
  std::string rows = "<sheetData>";
  for (int i = 0; i < 2000; ++i) rows += "<row><c r=\"A1\"><v>1</v></c><c><v>2</v></c></row>";
  rows += "</sheetData>";
  int seen = 0;
  const auto streamed = parse_streaming(
      rows, {"row"},
      [&](El row) -> std::expected<void, IoError> {
        seen += static_cast<int>(row.children.size());
        return {};
      },
      10000);
  ASSERT_TRUE(streamed) << streamed.error().display();
  EXPECT_EQ(seen, 4000);
}

TEST(Xml, Utf16) {
  const std::string_view text = "<a>\xC3\xA9</a>";
  std::string le = "\xFF\xFE", be = "\xFE\xFF", bare;
  for (char c : std::string_view("<a>")) {
    le += c, le += '\0';
    be += '\0', be += c;
    bare += c, bare += '\0';
  }
  le += "\xE9";
  le += '\0';
  be += '\0';
  be += "\xE9";
  bare += "\xE9";
  bare += '\0';
  for (const auto& s : {le, be, bare}) EXPECT_EQ(ok(s).text, ok(text).text);
}

TEST(Xml, InvalidUtf8TextFails) { EXPECT_NE(fail("<a>\xFF</a>").find("at byte"), std::string::npos); }

TEST(Xml, CutOffMarkupFails) {
  for (const auto* s : {"<a><b", "<a><!-- x", "<a><![CDATA[x", "<a></a"}) EXPECT_FALSE(parse(s)) << s;
}

TEST(Xml, TypedLookups) {
  const El a =
      ok("<a b1=\"yes\" b2=\"TRUE\" b3=\"on\" u1=\"-0\" u2=\"4294967296\" u3=\" +7 \" f1=\"1e999\" "
         "f2=\" 2.5 \" f3=\"nan\" i1=\"-12\" i2=\"+\"/>");
  EXPECT_FALSE(a.attr_bool("b1"));
  EXPECT_FALSE(a.attr_bool("b2"));
  EXPECT_EQ(a.attr_bool("b3"), true);
  EXPECT_FALSE(a.attr_u32("u1"));
  EXPECT_FALSE(a.attr_u32("u2"));
  EXPECT_EQ(a.attr_u32("u3"), 7u);
  EXPECT_FALSE(a.attr_f64("f1"));
  EXPECT_EQ(a.attr_f64("f2"), 2.5);
  EXPECT_FALSE(a.attr_f64("f3"));
  EXPECT_EQ(a.attr_i64("i1"), -12);
  EXPECT_FALSE(a.attr_i64("i2"));
}

TEST(XmlText, Numbers) {
  struct Case {
    double v;
    std::string_view text;
  };
  const Case cases[] = {
      {3.0, "3"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {1e15, "1000000000000000.0"},
      {1e16, "1E16"},
      {1e-5, "1E-5"},
      {-2.5e-7, "-2.5E-7"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-1234.5678, "-1234.5678"},
  };
  for (const auto& c : cases) EXPECT_EQ(num(c.v), c.text) << c.v;
}

TEST(XmlText, Escapes) {
  EXPECT_EQ(esc("a\x01\"'&<>\t"), "a\"'&amp;&lt;&gt;\t");
  EXPECT_EQ(esc_attr("\t'\"\n\r\x02"), "&#9;'&quot;&#10;&#13;");
  EXPECT_EQ(esc("x\xEF\xBF\xBEy"), "xy");
}

TEST(XmlText, Xstrings) {
  EXPECT_EQ(encode_xstring("_x0041_"), "_x005F_x0041_");
  EXPECT_EQ(decode_xstring(encode_xstring("_x0041_")), "_x0041_");
  EXPECT_EQ(decode_xstring("_x0041_"), "A");
  EXPECT_EQ(decode_xstring("_xD800_"), "_xD800_");
  EXPECT_EQ(encode_xstring("a\x0B\tb\xC2\x85"), "a_x000B_\tb_x0085_");
  for (const auto* s : {"plain", "a\x01z", "_x005f_", "\xC2\x9F"}) EXPECT_EQ(decode_xstring(encode_xstring(s)), s);
}

TEST(XmlText, TElement) {
  EXPECT_EQ(t_el(" a"), "<t xml:space=\"preserve\"> a</t>");
  EXPECT_EQ(t_el("a "), "<t xml:space=\"preserve\">a </t>");
  EXPECT_EQ(t_el("a\nb"), "<t xml:space=\"preserve\">a\nb</t>");
  EXPECT_EQ(t_el("a b\tc"), "<t>a b\tc</t>");
  EXPECT_EQ(t_el(""), "<t></t>");
}

TEST(XmlText, RichText) {
  const El si = ok("<si><r><t>ab</t></r><r><rPr/><t>cd</t></r><rPh><t>zz</t></rPh>junk</si>");
  EXPECT_EQ(rich_text(si), "abcd");
}

}  // namespace
}  // namespace tabulex_xlsx::xml
