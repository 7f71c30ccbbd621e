// Reading with a cap and replacing files safely.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tabulex/engine/files/file_io.hpp"

namespace tabulex_engine::io {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "files_io_XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() { fs::remove_all(path); }
  std::size_t entries() const { return std::distance(fs::directory_iterator(path), fs::directory_iterator()); }
};

TEST(FilesIo, WriteReplacesAndReadsBack) {
  TempDir dir;
  const std::string target = (dir.path / "book.csv").string();
  ASSERT_TRUE(write_file(target, "old"));
  ASSERT_TRUE(write_file(target, "new bytes"));
  EXPECT_EQ(*read_file(target), "new bytes");
  EXPECT_EQ(dir.entries(), 1u);
  // A file that happens to carry the old fixed temporary name is left alone.
  std::ofstream(target + ".txtmp") << "unrelated";
  ASSERT_TRUE(write_file(target, "again"));
  EXPECT_EQ(*read_file(target + ".txtmp"), "unrelated");
}

TEST(FilesIo, FailedWriteKeepsOldFileAndSaysWhy) {
  TempDir dir;
  const std::string missing = (dir.path / "no" / "x.csv").string();
  auto r = write_file(missing, "x");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), missing + ": No such file or directory");
  EXPECT_EQ(dir.entries(), 0u);
  // A target that is a folder: the rename fails and the temporary file goes.
  fs::create_directory(dir.path / "taken");
  r = write_file((dir.path / "taken").string(), "x");
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().starts_with((dir.path / "taken").string() + ": "));
  EXPECT_EQ(dir.entries(), 1u);
}

TEST(FilesIo, ReadErrorsAndCap) {
  TempDir dir;
  const std::string path = (dir.path / "big").string();
  std::ofstream(path) << std::string(100, 'x');
  EXPECT_EQ(read_file(path, 99).error(), "files larger than 2 GB aren't supported");
  EXPECT_EQ(read_file(path, 100)->size(), 100u);
  EXPECT_EQ(read_file((dir.path / "none").string()).error(), (dir.path / "none").string() + ": No such file or directory");
  EXPECT_FALSE(read_file(dir.path.string()));
}

TEST(FilesIo, CapHoldsForPipes) {
  TempDir dir;
  const std::string fifo = (dir.path / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo) << std::string(5000, 'y'); });
  auto r = read_file(fifo, 4096);
  writer.join();
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "files larger than 2 GB aren't supported");
}

TEST(FilesIo, SourceDir) {
  EXPECT_EQ(source_dir(""), std::nullopt);
  EXPECT_EQ(source_dir("/a/b.csv"), "/a");
  EXPECT_EQ(source_dir("b.csv"), fs::current_path().string());
}

}  // namespace
}  // namespace tabulex_engine::io
