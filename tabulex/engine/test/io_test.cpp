// File kinds, safe writing and reading.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tabulex/engine/io.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine::io;

TEST(Io, KindFromPath) {
  EXPECT_EQ(kind_from_path("a/B.XLSM"), FileKind::Xlsx);
  EXPECT_EQ(kind_from_path("x.tab"), FileKind::Tsv);
  EXPECT_EQ(kind_from_path("x.txjson"), FileKind::Json);
  EXPECT_EQ(kind_from_path(".csv"), std::nullopt);
  EXPECT_EQ(kind_from_path("noext"), std::nullopt);
  EXPECT_EQ(kind_from_path("x.pdf"), std::nullopt);
  EXPECT_EQ(kind_from_path("x.\xff"), std::nullopt);
}

TEST(Io, WriteReplacesAndFailureKeepsTheOldFile) {
  const auto dir = std::filesystem::temp_directory_path() / "tabulex_io_test";
  std::filesystem::create_directories(dir);
  const std::string target = (dir / "book.json").string();
  ASSERT_TRUE(write_file(target, {'o', 'l', 'd'}));
  ASSERT_TRUE(write_file(target, {'n', 'e', 'w'}));
  EXPECT_EQ(*read_file(target), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
  EXPECT_FALSE(write_file((dir / "missing" / "x.json").string(), {'x'}));
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    EXPECT_EQ(e.path().filename(), "book.json");
  }
  EXPECT_FALSE(read_file((dir / "none").string()));
  std::filesystem::remove_all(dir);
}

}  // namespace

#include <nlohmann/json.hpp>

#include "tabulex/engine/session.hpp"

namespace {

TEST(Io, ModelFileRoundTripThroughTheFileCommands) {
  const auto path = (std::filesystem::temp_directory_path() / "tabulex_io_round.json").string();
  tabulex_engine::Session s;
  ASSERT_TRUE(s.run("file.new", nullptr));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", "5"}}));
  EXPECT_EQ(s.run("file.save", nullptr).value(), nullptr);
  ASSERT_TRUE(s.run("file.saveAs", {{"path", path}}));
  EXPECT_FALSE(s.docs[0].dirty());
  ASSERT_TRUE(s.run("file.close", nullptr));
  const auto opened = s.run("file.open", {{"path", path}});
  ASSERT_TRUE(opened);
  EXPECT_EQ((*opened)["sheets"], nlohmann::json::array({"Sheet1"}));
  EXPECT_EQ(s.docs[0].wb->sheets[0]->value(0, 0).as_number(), 5.0);
  EXPECT_EQ(s.run("file.open", {{"path", path}}).value()["alreadyOpen"], true);
  std::filesystem::remove(path);
}

}  // namespace

TEST(Io, ReplacingAFileKeepsItsPermissions) {
  const auto path = (std::filesystem::temp_directory_path() / "tabulex_io_perms.txt").string();
  { std::ofstream(path) << "old"; }
  std::filesystem::permissions(path, std::filesystem::perms(0640));
  ASSERT_TRUE(tabulex_engine::io::write_file(path, std::string_view("new")));
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
  auto back = tabulex_engine::io::read_file_text(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, "new");
  std::filesystem::remove(path);
}
