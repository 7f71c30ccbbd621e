// File kinds by name.
#include <gtest/gtest.h>

#include "tabulex/engine/files/kind.hpp"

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

}  // namespace
}  // namespace tabulex_engine::io
