// Empty row lists for the groups whose functions are not built yet. A group
// that lands removes its line here and defines its own list in its folder.
#include "tabulex/functions/groups.hpp"

namespace tabulex_functions {
std::vector<FnSpec> dynamic::specs() { return {}; }
}  // namespace tabulex_functions
