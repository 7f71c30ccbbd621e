// The page handed to the browser for printing: a new private file under a
// name no one can guess ("velmic-stampa-" 16 hex digits ".html"), never an
// existing file or a link. The browser reads it after we return, so it stays
// until a later start removes it.
#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace Velmic {

// A print file younger than this may still be loading in a browser opened by
// another running copy of the program, so a start leaves it alone.
inline constexpr std::chrono::minutes PRINT_FILE_KEEP{10};

// Writes `html` to a new print file in `folder`; returns its path.
[[nodiscard]] std::expected<std::filesystem::path, std::error_code> write_print_file(
    const std::filesystem::path& folder, std::string_view html);

// Whether `name` is one of our print files' names, the fixed name earlier
// versions used ("velmic-stampa.html") included.
bool is_print_file_name(std::string_view name);

// Removes from `folder` our print files written before `before`: names of
// ours, regular files (never links) owned by this user. Returns how many.
size_t remove_old_print_files(const std::filesystem::path& folder, std::filesystem::file_time_type before);

// At start: removes the print files of earlier runs from the print folder,
// sparing those younger than `PRINT_FILE_KEEP`.
void remove_old_print_files();

}  // namespace Velmic
