#include "velmic/app/print_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "velmic/app/private_file.hpp"
#include "velmic/app/test/test_files.hpp"

namespace Velmic {
namespace {

namespace fs = std::filesystem;
using testing_support::read_text;
using testing_support::TempFolder;

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(PrintFile, NewFilesAreOwnerOnlyAndUnique) {
  TempFolder folder;
  // Whatever the umask lets through, the file is the owner's alone.
  const mode_t old_mask = ::umask(0);
  std::set<fs::path> seen;
  for (int i = 0; i < 20; ++i) {
    auto file = write_print_file(folder.path, "<p>" + std::to_string(i) + "</p>");
    ASSERT_TRUE(file) << file.error().message();
    EXPECT_EQ(file->parent_path(), folder.path);
    EXPECT_TRUE(is_print_file_name(file->filename().string())) << *file;
    EXPECT_TRUE(seen.insert(*file).second) << "name used twice: " << *file;
    struct stat info {};
    ASSERT_EQ(::lstat(file->c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0600u) << *file;
    EXPECT_EQ(read_text(*file), "<p>" + std::to_string(i) + "</p>");
  }
  ::umask(old_mask);
}

// A name someone else made first, as a file, a link to one of the user's
// files or a dangling link, is refused and nothing is written through it.
TEST(PrivateFile, RefusesAnyExistingNameAndNeverFollowsALink) {
  TempFolder folder;
  const fs::path target = folder.path / "lettera.txt";
  write(target, "the user's letter");
  const fs::path existing = folder.path / "velmic-stampa.html";
  const fs::path link = folder.path / "link.html";
  const fs::path dangling = folder.path / "dangling.html";
  const fs::path nowhere = folder.path / "not-yet.txt";
  write(existing, "someone else's");
  fs::create_symlink(target, link);
  fs::create_symlink(nowhere, dangling);
  for (const fs::path& name : {existing, link, dangling}) {
    auto created = create_private_file(name, "secret page");
    ASSERT_FALSE(created) << name;
    EXPECT_EQ(created.error(), std::errc::file_exists) << name;
  }
  EXPECT_EQ(read_text(target), "the user's letter");
  EXPECT_EQ(read_text(existing), "someone else's");
  EXPECT_FALSE(fs::exists(nowhere));
  EXPECT_TRUE(fs::is_symlink(link));
}

TEST(PrivateFile, AFolderThatCannotTakeTheFileIsAnError) {
  TempFolder folder;
  auto created = create_private_file(folder.path / "missing" / "page.html", "x");
  ASSERT_FALSE(created);
  EXPECT_EQ(created.error(), std::errc::no_such_file_or_directory);
}

TEST(PrintFile, NamesOfOurs) {
  struct Case {
    const char* name;
    bool ours;
  };
  const Case cases[] = {
      {"velmic-stampa-0123456789abcdef.html", true},
      {"velmic-stampa.html", true},
      {"velmic-stampa-0123456789ABCDEF.html", false},
      {"velmic-stampa-0123456789abcde.html", false},
      {"velmic-stampa-0123456789abcdef0.html", false},
      {"velmic-stampa_0123456789abcdef.html", false},
      {"velmic-stampa-0123456789abcdeg.html", false},
      {"velmic-stampa-0123456789abcdef.htm", false},
      {"lettera.html", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_print_file_name(c.name), c.ours) << c.name;
}

// Start-up removes our old print files only: not the young ones another
// running copy may still be showing, not other names, not links.
TEST(PrintFile, OldFilesAreRemovedAtStart) {
  TempFolder folder;
  const auto now = fs::file_time_type::clock::now();
  const auto old = now - std::chrono::hours(2);
  const fs::path stale = folder.path / "velmic-stampa-00000000000000aa.html";
  const fs::path fixed = folder.path / "velmic-stampa.html";
  const fs::path young = folder.path / "velmic-stampa-00000000000000bb.html";
  const fs::path other = folder.path / "velmic-stampa-notes.html";
  const fs::path target = folder.path / "lettera.txt";
  const fs::path link = folder.path / "velmic-stampa-00000000000000cc.html";
  for (const fs::path& file : {stale, fixed, young, other, target}) write(file, "x");
  fs::create_symlink(target, link);
  for (const fs::path& file : {stale, fixed, other, target}) fs::last_write_time(file, old);

  EXPECT_EQ(remove_old_print_files(folder.path, now - PRINT_FILE_KEEP), 2u);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(fixed));
  EXPECT_TRUE(fs::exists(young));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_text(target), "x");
  EXPECT_EQ(remove_old_print_files(folder.path / "missing", now), 0u);
}

TEST(PrivateFile, FolderIsTheRuntimeFolderWhenThereIsOne) {
  TempFolder folder;
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string before = saved ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", folder.path.c_str(), 1);
  EXPECT_EQ(private_file_folder(), folder.path);
  ::setenv("XDG_RUNTIME_DIR", (folder.path / "missing").c_str(), 1);
  EXPECT_EQ(private_file_folder(), fs::temp_directory_path());
  ::setenv("XDG_RUNTIME_DIR", "relative", 1);
  EXPECT_EQ(private_file_folder(), fs::temp_directory_path());
  if (saved) {
    ::setenv("XDG_RUNTIME_DIR", before.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
}

}  // namespace
}  // namespace Velmic
