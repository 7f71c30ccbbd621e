// Whole-file reads and all-or-nothing writes. The temporary file lives in the
// target's folder so the final rename never crosses file systems; it is
// created exclusively (mkstemp) so two saves never share one.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "velmic/doc/native_file.hpp"

namespace Velmic::doc {
namespace {

std::string errno_text() { return std::strerror(errno); }

// Writes everything, retrying short writes and interruptions.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::expected<void, std::string> write_file_atomic(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::string name = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return std::unexpected(fmt::format("{}: {}", dir.string(), errno_text()));
  const bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
  const std::string write_error = written ? std::string() : errno_text();
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(name.c_str());
    return std::unexpected(fmt::format("{}: {}", path.string(), written ? errno_text() : write_error));
  }
  // A new file gets the usual permissions rather than mkstemp's 0600 when
  // there is no old file to take them from.
  std::error_code ec;
  const auto old = std::filesystem::status(path, ec);
  const auto perms = ec || !std::filesystem::exists(old) ? std::filesystem::perms(0644) : old.permissions();
  std::filesystem::permissions(name, perms, ec);
  if (std::rename(name.c_str(), path.c_str()) != 0) {
    const std::string error = errno_text();
    ::unlink(name.c_str());
    return std::unexpected(fmt::format("{}: {}", path.string(), error));
  }
  // The rename itself is durable once the folder is flushed.
  const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return {};
}

std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::unexpected(fmt::format("{}: {}", path.string(), errno_text()));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::unexpected(fmt::format("{}: read error", path.string()));
  return bytes;
}

}  // namespace Velmic::doc
