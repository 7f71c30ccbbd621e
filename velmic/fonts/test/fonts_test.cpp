#include "velmic/fonts/fonts.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <string>

namespace Velmic::fonts {
namespace {

TEST(Fonts, FaceIndexIgnoresCase) {
  struct Case {
    const char* name;
    std::optional<int> index;
  };
  const Case cases[] = {
      {"Calibri", 0},  {"arial", 1},       {"TIMES NEW ROMAN", 2},    {"Georgia", 3},     {"verdana", 4},
      {"Segoe UI", 5}, {"courier new", 6}, {"Courier", std::nullopt}, {"", std::nullopt}, {"Calibri ", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(face_index(c.name), c.index) << c.name;
}

TEST(Fonts, FamilyFallsBackToALoadedFace) {
  Loaded loaded{};
  loaded[1] = {true, true, true, true};     // Arial complete
  loaded[2] = {true, true, false, false};   // Times without italics
  loaded[3] = {false, true, false, false};  // Georgia bold only
  struct Case {
    int index;
    bool bold, italic;
    Family family;
  };
  const Case cases[] = {
      {1, true, true, {1, 3, false}},     {2, false, true, {2, 0, true}},   {2, true, true, {2, 1, true}},
      {3, false, false, {3, 1, false}},   {3, false, true, {3, 1, true}},   {0, false, false, {-1, 0, false}},
      {0, false, true, {-1, 0, true}},    {9, true, false, {-1, 0, false}},  // outside the table counts as Calibri
      {-1, false, false, {-1, 0, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(family(loaded, c.index, c.bold, c.italic), c.family) << c.index << c.bold << c.italic;
  }
}

TEST(Fonts, FindsOwnFilesBeforeStandIns) {
  // A folder of its own per run, so that two runs at once never share files.
  std::string pattern = (std::filesystem::temp_directory_path() / "velmic-fonts-test-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path root = pattern;
  std::filesystem::create_directories(root / "a" / "deep");
  std::filesystem::create_directories(root / "b");
  for (const char* name : {"a/deep/ARIAL.TTF", "a/LiberationSans-Bold.ttf", "b/arialbd.ttf", "b/Carlito-Regular.ttf"}) {
    std::ofstream(root / name) << "x";
  }
  const FaceFiles files = find_faces({root / "a", root / "b", root / "missing"});
  EXPECT_EQ(files[1][0], root / "a/deep/ARIAL.TTF");
  EXPECT_EQ(files[1][1], root / "b/arialbd.ttf");
  EXPECT_EQ(files[0][0], root / "b/Carlito-Regular.ttf");
  EXPECT_FALSE(files[2][0]);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Velmic::fonts
