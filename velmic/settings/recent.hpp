// The recent-files list: newest first, each path once, at most ten.
#pragma once

#include <string>
#include <vector>

namespace Velmic::settings {

// Puts `path` first, dropping its earlier entry and anything past the tenth.
void add_recent(std::vector<std::string>& recent, std::string path);

}  // namespace Velmic::settings
