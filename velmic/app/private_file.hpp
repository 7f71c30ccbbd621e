// The platform layer for files only this user may read: create a new file
// exclusively, owner-only, never through a symbolic link, and tell our own
// leftovers from files another user planted. POSIX and Windows each have one
// implementation in private_file.cpp; nothing else in the shell calls the
// operating system for this.
#pragma once

#include <expected>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace Velmic {

// Creates `file`, which must not exist, readable and writable by this user
// only, and writes `bytes` to it. An existing name, a link or a dangling link
// included, fails with `std::errc::file_exists` and is left as it was; a
// failed write removes the partial file.
[[nodiscard]] std::expected<void, std::error_code> create_private_file(const std::filesystem::path& file,
                                                                       std::string_view bytes);

// Whether `file` itself (a link is not followed) is a regular file owned by
// this user: only such a file may be removed as one of our leftovers.
bool owned_regular_file(const std::filesystem::path& file);

// The folder for short-lived private files: the user's runtime folder where
// there is one (`XDG_RUNTIME_DIR`, a directory), else the temporary folder.
[[nodiscard]] std::expected<std::filesystem::path, std::error_code> private_file_folder();

}  // namespace Velmic
