// Exclusive, owner-only file creation. POSIX: open(2) with O_CREAT|O_EXCL,
// which refuses any existing name including a link, plus O_NOFOLLOW, mode
// 0600. Windows: CreateFileW with CREATE_NEW, which likewise refuses any
// existing name, and a protected ACL granting the owner alone.
#include "velmic/app/private_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#include <sddl.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Velmic {

namespace fs = std::filesystem;

#ifdef _WIN32

namespace {

std::error_code last_error() { return {static_cast<int>(GetLastError()), std::system_category()}; }

}  // namespace

std::expected<void, std::error_code> create_private_file(const fs::path& file, std::string_view bytes) {
  // Owner full access, nothing inherited from the folder.
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;OW)", SDDL_REVISION_1, &descriptor,
                                                            nullptr)) {
    return std::unexpected(last_error());
  }
  SECURITY_ATTRIBUTES attributes{static_cast<DWORD>(sizeof(SECURITY_ATTRIBUTES)), descriptor, FALSE};
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  const std::error_code created = handle == INVALID_HANDLE_VALUE ? last_error() : std::error_code{};
  LocalFree(descriptor);
  if (handle == INVALID_HANDLE_VALUE) {
    const auto code = static_cast<DWORD>(created.value());
    if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) {
      return std::unexpected(std::make_error_code(std::errc::file_exists));
    }
    return std::unexpected(created);
  }
  std::error_code failed;
  while (!bytes.empty() && !failed) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
      failed = last_error();
      break;
    }
    bytes.remove_prefix(written);
  }
  CloseHandle(handle);
  if (failed) {
    DeleteFileW(file.c_str());
    return std::unexpected(failed);
  }
  return {};
}

// The temporary folder is the user's own profile folder: what matches our
// names there is ours, but a link still is not removed as a file.
bool owned_regular_file(const fs::path& file) {
  std::error_code ec;
  return fs::symlink_status(file, ec).type() == fs::file_type::regular;
}

#else

std::expected<void, std::error_code> create_private_file(const fs::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return std::unexpected(std::error_code(errno, std::generic_category()));
  std::error_code failed;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      failed = std::error_code(errno, std::generic_category());
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  if (::close(fd) != 0 && !failed) failed = std::error_code(errno, std::generic_category());
  if (failed) {
    ::unlink(file.c_str());
    return std::unexpected(failed);
  }
  return {};
}

bool owned_regular_file(const fs::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

#endif

std::expected<fs::path, std::error_code> private_file_folder() {
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    const fs::path folder = runtime;
    if (folder.is_absolute() && fs::is_directory(folder, ec)) return folder;
  }
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) return std::unexpected(ec);
  return temp;
}

}  // namespace Velmic
