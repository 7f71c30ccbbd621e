// Builds the window title from the changed flag and the document's path.
#include "velmic/app/title.hpp"

#include <fmt/format.h>

#include "velmic/i18n/tr.hpp"

namespace Velmic {

std::string window_title(bool modified, const std::optional<std::filesystem::path>& path) {
  const std::string name =
      path && !path->filename().empty() ? path->filename().string() : std::string(i18n::tr("Documento senza nome"));
  return fmt::format("{}{} — Velmic", modified ? "• " : "", name);
}

}  // namespace Velmic
