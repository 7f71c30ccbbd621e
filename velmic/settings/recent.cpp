// Keeps the recent-files list in order: the newest path first, no repeats.
#include "velmic/settings/recent.hpp"

#include <algorithm>

#include "velmic/settings/settings.hpp"

namespace Velmic::settings {

void add_recent(std::vector<std::string>& recent, std::string path) {
  std::erase(recent, path);
  recent.insert(recent.begin(), std::move(path));
  if (recent.size() > MAX_RECENT) recent.resize(MAX_RECENT);
}

}  // namespace Velmic::settings
