// The exponential-smoothing rows arrive with their module; until then the
// group answers no rows.
#include "tabulex/functions/groups.hpp"
namespace tabulex_functions {
std::vector<FnSpec> ets::specs() { return {}; }
}
