// Package reading under its limits, relationships, part-name paths, and the
// zip writer's fixed bytes and refusals.
#include <gtest/gtest.h>

#include "tabulex/xlsx/package/package.hpp"
#include "tabulex/xlsx/test/zip_fixture.hpp"

namespace tabulex_xlsx::package {
namespace {

using test::build_zip;
using test::FixtureEntry;

Package open_ok(const std::string& bytes) {
  auto p = Package::open(bytes);
  EXPECT_TRUE(p) << (p ? "" : p.error().display());
  return std::move(*p);
}

TEST(Package, NamesAreFoundThroughNormalize) {
  const std::string zip = build_zip({{"XL/Workbook.xml", "<workbook/>"}});
  Package p = open_ok(zip);
  for (const auto* name : {"xl/workbook.xml", "/xl/workbook.xml", "xl\\workbook.xml"}) {
    auto r = p.read(name);
    ASSERT_TRUE(r && *r) << name;
    EXPECT_EQ(**r, "<workbook/>");
  }
  EXPECT_FALSE(*p.read("xl/missing.xml"));
}

TEST(Package, FirstOfTwoCaseVariantsWins) {
  const std::string zip = build_zip({{"a.xml", "first"}, {"A.XML", "second"}});
  Package p = open_ok(zip);
  EXPECT_EQ(**p.read("a.xml"), "first");
}

TEST(Package, EntryCountLimit) {
  std::vector<FixtureEntry> many;
  for (std::size_t i = 0; i <= MAX_ENTRIES; ++i) many.push_back({"e" + std::to_string(i), ""});
  const std::string over = build_zip(many);
  const auto r = Package::open(over);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "the file is too large: 200001 zip entries");
  many.pop_back();
  EXPECT_TRUE(Package::open(build_zip(many)));
}

TEST(Package, PartLimitHoldsAgainstLyingHeaders) {
  const std::string data(1000, 'x');
  const std::string zip = build_zip({{"exact", data, true}, {"liar", data + "y", true, 10}});
  Package p = open_ok(zip);
  EXPECT_TRUE(p.read_limited("exact", 1000));
  const auto r = p.read_limited("liar", 1000);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "the file is too large: liar expands to more than 1000 bytes");
  const auto declared = p.read_limited("exact", 999);
  ASSERT_FALSE(declared);
  EXPECT_EQ(declared.error().message, "exact expands to 1000 bytes");
  EXPECT_EQ(p.read_total(), 1000u);
}

TEST(Package, PackageBudget) {
  // Three parts of 400 MiB of zeros deflate to little; the third crosses 1 GiB.
  const std::string big(400u << 20, '\0');
  const std::string zip = build_zip({{"a", big, true}, {"b", big, true}, {"c", big, true}});
  Package p = open_ok(zip);
  EXPECT_TRUE(p.read("a"));
  EXPECT_TRUE(p.read("b"));
  const auto r = p.read("c");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "package expands to more than 1 GB");
}

TEST(Package, NotAZip) {
  const auto r = Package::open("PK\x03\x04garbage");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, IoError::Kind::Zip);
}

TEST(Package, Relationships) {
  const std::string rels =
      R"(<Relationships><Relationship Id="rId1" Type="http://x/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
      R"(<Relationship Id="rId2" Target="x.xml"/><Relationship Type="t" Target="y"/><Relationship Id="rId4" Type="a/b"/>)"
      R"(<Relationship Id="rId5" Type="h/hyperlink" Target="http://e/" TargetMode="EXTERNAL"/>)"
      R"(<Relationship Id="rId6" Type="h/x" Target="../a.xml" TargetMode="Internal"/></Relationships>)";
  const std::string zip =
      build_zip({{"xl/_rels/workbook.xml.rels", rels}, {"_rels/.rels", "not xml <"}, {"_rels/a.xml.rels", "<R/>"}});
  Package p = open_ok(zip);
  const auto r = p.rels("xl/workbook.xml");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->size(), 4u);
  EXPECT_EQ((*r)[0], (Rel{"rId1", "worksheet", "xl/worksheets/sheet1.xml", false}));
  EXPECT_EQ((*r)[1], (Rel{"rId2", "", "xl/x.xml", false}));
  EXPECT_EQ((*r)[2], (Rel{"rId5", "hyperlink", "http://e/", true}));
  EXPECT_EQ((*r)[3], (Rel{"rId6", "x", "a.xml", false}));
  EXPECT_TRUE(p.rels("")->empty());
  EXPECT_TRUE(p.rels("a.xml")->empty());
}

TEST(Package, Resolve) {
  struct Case {
    std::string_view folder, target, out;
  };
  const Case cases[] = {
      {"xl", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl", "/xl/styles.xml", "xl/styles.xml"},
      {"xl", "../customXml/item1.xml", "customXml/item1.xml"},
      {"xl", "../../x.xml", "x.xml"},
      {"xl", "theme\\theme1.xml", "xl/theme/theme1.xml"},
      {"xl", "sheet2.xml#A1", "xl/sheet2.xml"},
      {"xl", "", "xl"},
      {"xl/a", "../../../../etc/passwd", "etc/passwd"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolve(c.folder, c.target), c.out) << c.target;
  EXPECT_EQ(split_dir("//xl/worksheets/a.xml"), (std::pair<std::string, std::string>{"xl/worksheets", "a.xml"}));
  EXPECT_EQ(split_dir("a.xml"), (std::pair<std::string, std::string>{"", "a.xml"}));
}

TEST(ZipOut, SameEntriesSameBytesAndReadBack) {
  const auto write = [] {
    ZipOut z;
    EXPECT_TRUE(z.add("[Content_Types].xml", "<Types/>"));
    EXPECT_TRUE(z.add("xl/workbook.xml", std::string(5000, 'w')));
    return *std::move(z).finish();
  };
  const std::string a = write();
  EXPECT_EQ(a, write());
  Package p = open_ok(a);
  EXPECT_EQ(**p.read("xl/workbook.xml"), std::string(5000, 'w'));
  // DOS date 0x0021, time 0, in the first local header.
  EXPECT_EQ(a.substr(10, 4), std::string("\0\0\x21\0", 4));
}

TEST(ZipOut, RefusesUnsafeAndRepeatedNames) {
  for (const auto* bad : {"", "/abs", "a//b", "a/./b", "../x", "a\\b", "C:x", "a\x01", "a/", "\xFF"}) {
    ZipOut z;
    const auto r = z.add(bad, "x");
    EXPECT_FALSE(r) << bad;
  }
  ZipOut z;
  EXPECT_TRUE(z.add("xl/a.xml", "x"));
  const auto r = z.add("XL/A.xml", "y");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, IoError::Kind::Invalid);
}

}  // namespace
}  // namespace tabulex_xlsx::package
