// POSIX file access: open/read/write/fsync/rename with EINTR retried. The
// temporary name comes from mkstemp in the target's folder, so it never
// collides with another file and the rename stays on one file system.
#include "tabulex/engine/files/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace tabulex_engine::io {
namespace {

constexpr std::string_view TOO_LARGE = "files larger than 2 GB aren't supported";

std::string sys_error(const std::string& path, int err) {
  return fmt::format("{}: {}", path, std::generic_category().message(err));
}

// Closes the descriptor it holds on every path out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() {
    const int f = fd;
    fd = -1;
    return f;
  }
};

std::expected<void, int> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::string folder_of(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::expected<std::string, std::string> read_file(const std::string& path, std::uint64_t limit) {
  Fd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) return std::unexpected(sys_error(path, errno));
  struct stat st{};
  if (::fstat(f.fd, &st) != 0) return std::unexpected(sys_error(path, errno));
  if (S_ISDIR(st.st_mode)) return std::unexpected(sys_error(path, EISDIR));
  if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > limit) {
    return std::unexpected(std::string(TOO_LARGE));
  }
  std::string out;
  if (S_ISREG(st.st_mode)) out.reserve(static_cast<std::size_t>(st.st_size));
  // One byte past the cap is asked for, so a file that is over it is seen
  // whatever its metadata said.
  std::vector<char> buf(1 << 16);
  for (;;) {
    const ssize_t n = ::read(f.fd, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(sys_error(path, errno));
    }
    if (n == 0) break;
    if (out.size() + static_cast<std::size_t>(n) > limit) return std::unexpected(std::string(TOO_LARGE));
    out.append(buf.data(), static_cast<std::size_t>(n));
  }
  return out;
}

std::expected<void, std::string> write_file(const std::string& path, std::string_view bytes) {
  std::string tmp = folder_of(path) + "/.";
  tmp += std::filesystem::path(path).filename().string();
  tmp += ".XXXXXX.txtmp";
  Fd f{::mkstemps(tmp.data(), 6)};
  if (f.fd < 0) return std::unexpected(sys_error(path, errno));
  const auto fail = [&](int err) {
    if (f.fd >= 0) ::close(f.release());
    ::unlink(tmp.c_str());
    return std::unexpected(sys_error(path, err));
  };
  // Keep the target's permission bits when it exists; a new file gets the
  // usual 0666 under the umask instead of mkstemp's 0600.
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0) {
    ::fchmod(f.fd, st.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(f.fd, 0666 & ~mask);
  }
  if (auto w = write_all(f.fd, bytes); !w) return fail(w.error());
  if (::fsync(f.fd) != 0) return fail(errno);
  if (::close(f.release()) != 0) return fail(errno);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno);
  // The rename itself reaches the disk with the folder's entry.
  Fd dir{::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
  return {};
}

std::optional<std::string> source_dir(std::string_view path) {
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(std::filesystem::path(path), ec);
  if (ec) return std::nullopt;
  const std::filesystem::path parent = abs.parent_path();
  if (parent.empty() || parent == abs) return std::nullopt;
  return parent.string();
}

}  // namespace tabulex_engine::io
