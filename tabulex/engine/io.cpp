// File services. The temporary file of a save gets a unique name in the
// target's own folder (so the rename stays on one file system and two saves
// never share it) and is synced before the rename, so a crash or a full disk
// leaves either the old file or the new one, never a torn one.
#include "tabulex/engine/io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "support/utf8.hpp"

namespace tabulex_engine::io {

namespace {

EngineError sys_error(const std::string& path, int err) {
  return EngineError::message(fmt::format("{}: {}", path, std::strerror(err)));
}

}  // namespace

std::optional<FileKind> kind_from_path(std::string_view path) {
  const auto slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string_view raw = name.substr(dot + 1);
  if (raw.empty() || !support::utf8::is_valid(raw)) return std::nullopt;
  std::string ext(raw);
  for (auto& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ext == "xlsx" || ext == "xlsm" || ext == "xltx" || ext == "xltm") return FileKind::Xlsx;
  if (ext == "xls" || ext == "xlt") return FileKind::Xls;
  if (ext == "xlsb") return FileKind::Xlsb;
  if (ext == "ods") return FileKind::Ods;
  if (ext == "csv") return FileKind::Csv;
  if (ext == "tsv" || ext == "tab" || ext == "txt") return FileKind::Tsv;
  if (ext == "json" || ext == "txjson") return FileKind::Json;
  if (ext == "htm" || ext == "html") return FileKind::Html;
  return std::nullopt;
}

namespace {

// Whole-file read into any byte container, shared by the two public forms.
template <class Bytes>
[[nodiscard]] Result<Bytes> read_all(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(sys_error(path, errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return std::unexpected(sys_error(path, err));
  }
  if (static_cast<std::uint64_t>(st.st_size) > READ_LIMIT) {
    ::close(fd);
    return std::unexpected(EngineError::message("files larger than 2 GB aren't supported"));
  }
  // Read to the end rather than to the size seen first: a pipe reports no
  // size and a file may grow while read; the cap holds for both.
  Bytes bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return std::unexpected(sys_error(path, err));
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > READ_LIMIT) {
      ::close(fd);
      return std::unexpected(EngineError::message("files larger than 2 GB aren't supported"));
    }
    bytes.insert(bytes.end(), buf, buf + n);
  }
  ::close(fd);
  return bytes;
}

}  // namespace

Result<std::vector<std::uint8_t>> read_file(const std::string& path) {
  return read_all<std::vector<std::uint8_t>>(path);
}

Result<std::string> read_file_text(const std::string& path) { return read_all<std::string>(path); }

Result<void> write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return write_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<void> write_file(const std::string& path, std::string_view bytes) {
  std::string tmp = path + ".txtmp.XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return std::unexpected(sys_error(path, errno));
  const auto fail = [&](int err) -> Result<void> {
    ::close(fd);
    ::unlink(tmp.c_str());
    return std::unexpected(sys_error(path, err));
  };
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // mkstemp creates the file readable by its owner only: keep the replaced
  // file's permissions, or give a new file the usual ones.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return std::unexpected(sys_error(path, err));
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return std::unexpected(sys_error(path, err));
  }
  // The rename itself is durable once the folder is flushed.
  const auto dir = std::filesystem::path(path).parent_path();
  const int dir_fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return {};
}

std::optional<std::string> source_dir(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  const auto abs = std::filesystem::absolute(std::filesystem::path(path), ec);
  if (ec || !abs.has_parent_path()) return std::nullopt;
  return abs.parent_path().string();
}

}  // namespace tabulex_engine::io
