// The window title: "• " while the document has unsaved changes, then the
// file name or "Documento senza nome", then " — Velmic".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Velmic {

std::string window_title(bool modified, const std::optional<std::filesystem::path>& path);

}  // namespace Velmic
