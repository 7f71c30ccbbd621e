// A minimal PNG writer for frames read back from the window: 8-bit RGBA, one
// zlib stream, no filtering.
#pragma once

#include <filesystem>

#include "velmic/ui/renderer.hpp"

namespace Velmic::smoke {

bool write_png(const std::filesystem::path& file, const ui::Image& image);

}  // namespace Velmic::smoke
