// File kinds by name and by content.
#include <gtest/gtest.h>

#include "tabulex/engine/files/kind.hpp"
#include "tabulex/engine/files/sniff.hpp"

namespace tabulex_engine::io {
namespace {

TEST(FilesKind, FromPath) {
  const struct {
    const char* path;
    std::optional<FileKind> kind;
  } cases[] = {
      {"a/Book.XLSX", FileKind::Xlsx}, {"r.Csv", FileKind::Csv},     {"notes.TXT", FileKind::Tsv},
      {"x.tab", FileKind::Tsv},        {"m.xltm", FileKind::Xlsx},   {"old.xlt", FileKind::Xls},
      {"b.xlsb", FileKind::Xlsb},      {"o.ods", FileKind::Ods},     {"w.txjson", FileKind::Json},
      {"p.HTM", FileKind::Html},       {"p.html", FileKind::Html},   {"a.gz", std::nullopt},
      {"noext", std::nullopt},         {"dot.", std::nullopt},       {".csv", std::nullopt},
      {"dir.csv/file", std::nullopt},  {"x.\xff\xfe", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(kind_from_path(c.path), c.kind) << c.path;
}

TEST(FilesKind, Stem) {
  EXPECT_EQ(file_stem("/tmp/Q1.xls"), "Q1");
  EXPECT_EQ(file_stem("a.b.csv"), "a.b");
  EXPECT_EQ(file_stem(".hidden"), ".hidden");
  EXPECT_EQ(file_stem("dir/"), std::nullopt);
  EXPECT_EQ(file_stem("b/."), std::nullopt);  // a folder, with no name part either
  EXPECT_EQ(file_stem(".."), std::nullopt);
  EXPECT_EQ(extension(".."), std::nullopt);
  EXPECT_EQ(extension("dir/.."), std::nullopt);
  EXPECT_EQ(file_name_part("dir/x.csv"), "x.csv");
}

TEST(FilesSniff, Content) {
  using namespace std::string_literals;
  const std::string cfb = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s;
  const auto u16 = [](std::string_view s) {
    std::string out;
    for (char c : s) out += c, out += '\0';
    return out;
  };
  EXPECT_EQ(sniff(""), ContentKind::Unrecognised);
  EXPECT_EQ(sniff("a,b\r\n1,2\r\n"), ContentKind::Text);
  EXPECT_EQ(sniff("\xEF\xBB\xBF\x01\x02"), ContentKind::Text);
  EXPECT_EQ(sniff("\x01\x02\x03\x04\x05"s), ContentKind::Unrecognised);
  EXPECT_EQ(sniff("PK\x03\x04....xl/workbook.xml"s), ContentKind::ZipPackage);
  EXPECT_EQ(sniff("PK\x03\x04....xl/workbook.bin"s), ContentKind::BinaryPackage);
  EXPECT_EQ(sniff("PK\x03\x04mimetypeapplication/vnd.oasis.opendocument.spreadsheet"s), ContentKind::OpenDocument);
  EXPECT_EQ(sniff(cfb + u16("Workbook")), ContentKind::LegacyWorkbook);
  EXPECT_EQ(sniff(cfb + u16("EncryptionInfo") + u16("EncryptedPackage")), ContentKind::Encrypted);
  EXPECT_EQ(sniff(cfb + u16("WordDocument")), ContentKind::CompoundNoBook);
}

}  // namespace
}  // namespace tabulex_engine::io
