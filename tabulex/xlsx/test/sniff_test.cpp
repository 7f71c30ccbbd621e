// Telling a file's kind from its bytes, rule by rule.
#include <gtest/gtest.h>

#include "tabulex/xlsx/error.hpp"
#include "tabulex/xlsx/sniff.hpp"
#include "tabulex/xlsx/test/zip_fixture.hpp"

namespace tabulex_xlsx {
namespace {

using namespace std::string_literals;

TEST(Sniff, Rules) {
  const std::string cfb = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s;
  const auto u16 = [](std::string_view s) {
    std::string out;
    for (char c : s) out += c, out += '\0';
    return out;
  };
  std::string five(95, 'a'), six(94, 'a');
  five += "\x01\x02\x03\x04\x05";
  six += "\x01\x02\x03\x04\x05\x06";
  const std::string xlsb_types =
      R"(<Types><Default Extension="bin" ContentType="application/vnd.ms-excel.sheet.binary.macroEnabled.main"/></Types>)";
  const std::string office_rel =
      R"(<Relationships><Relationship Id="rId1" Type="x/officeDocument" Target="xl/workbook.bin"/></Relationships>)";
  const struct {
    std::string bytes;
    SniffKind kind;
  } cases[] = {
      {"", SniffKind::Unrecognised},
      {"a", SniffKind::Text},
      {"\0"s, SniffKind::Unrecognised},
      {"\xFF\xFE", SniffKind::Text},
      {"\xEF\xBB\xBF\x01\x02", SniffKind::Text},
      {five, SniffKind::Text},
      {six, SniffKind::Unrecognised},
      {std::string(50, '\t') + std::string(50, '\r') + "\n\x0B\x0C", SniffKind::Text},
      {"a,b\x7F\0"s, SniffKind::Unrecognised},
      {"PK\x05\x06"s + std::string(18, '\0'), SniffKind::Xlsx},
      {"PK\x03\x04 broken", SniffKind::Xlsx},
      {test::build_zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}}), SniffKind::Ods},
      {test::build_zip({{"mimetype", "application/vnd.oasis.opendocument.text"}}), SniffKind::Xlsx},
      {test::build_zip({{"[Content_Types].xml", xlsb_types}, {"_rels/.rels", office_rel}}), SniffKind::Xlsb},
      {cfb + u16("Workbook"), SniffKind::Xls},
      {cfb + u16("EncryptionInfo") + u16("EncryptedPackage"), SniffKind::Encrypted},
      {cfb + u16("WordDocument"), SniffKind::OtherCompound},
  };
  for (const auto& c : cases) EXPECT_EQ(sniff(c.bytes), c.kind) << c.bytes.size();
}

TEST(Sniff, KindFromPath) {
  EXPECT_EQ(kind_from_path("dir/A.XLSM"), XlsxKind::Xlsm);
  EXPECT_EQ(kind_from_path("noext"), XlsxKind::Xlsx);
  EXPECT_EQ(kind_from_path("old.xls"), XlsxKind::Xlsx);
  EXPECT_EQ(kind_from_path(".xltm"), XlsxKind::Xlsx);
  EXPECT_EQ(kind_from_path("t.xltm"), XlsxKind::Xltm);
}

TEST(Report, KeepsEachWarningOnceAndAtMostAThousand) {
  ReadReport r;
  r.warn("same");
  r.warn(std::string("same"));
  EXPECT_EQ(r.warnings.size(), 1u);
  for (int i = 0; i < 1200; ++i) r.warn("w" + std::to_string(i));
  EXPECT_EQ(r.warnings.size(), 1000u);
  EXPECT_EQ(r.warnings.back(), "w998");
  EXPECT_EQ((IoError{IoError::Kind::TooLarge, "package expands to more than 1 GB"}).display(),
            "the file is too large: package expands to more than 1 GB");
}

}  // namespace
}  // namespace tabulex_xlsx
