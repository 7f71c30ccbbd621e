// The engine's small file services: the kind of a workbook file by its
// name, whole-file reading with a size cap, and safe writing that never
// leaves a half-written target (a failed write keeps the old file).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/engine/error.hpp"
#include "tabulex/engine/file_kind.hpp"

namespace tabulex_engine::io {

inline constexpr std::uint64_t READ_LIMIT = 2'147'483'648;  // 2 GiB, accepted

std::optional<FileKind> kind_from_path(std::string_view path);
[[nodiscard]] Result<std::vector<std::uint8_t>> read_file(const std::string& path);
[[nodiscard]] Result<std::string> read_file_text(const std::string& path);
// Writes a unique temporary file beside the target, flushes it to disk and
// renames it over the target (keeping the old file's permissions) and flushes
// the folder; on any failure the temporary file is removed.
[[nodiscard]] Result<void> write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);
[[nodiscard]] Result<void> write_file(const std::string& path, std::string_view bytes);
std::optional<std::string> source_dir(std::string_view path);

}  // namespace tabulex_engine::io
