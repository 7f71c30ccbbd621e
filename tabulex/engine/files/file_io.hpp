// Whole-file reading with a hard size cap and safe replacement of a file:
// the bytes go to a fresh temporary file in the target's folder, reach the
// disk, and only then take the target's name, so a failed save leaves the old
// file as it was. Errors are message texts naming the path.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace tabulex_engine::io {

// 2 GiB; a file of exactly this size is still read.
inline constexpr std::uint64_t READ_LIMIT = 2'147'483'648ULL;

// Reads at most `limit` bytes and refuses the file when more are there, so a
// file that grows while read, or a pipe, never passes the cap.
std::expected<std::string, std::string> read_file(const std::string& path, std::uint64_t limit = READ_LIMIT);
std::expected<void, std::string> write_file(const std::string& path, std::string_view bytes);
// The absolute folder holding `path`; none for an empty path or one without
// a parent.
std::optional<std::string> source_dir(std::string_view path);

}  // namespace tabulex_engine::io
