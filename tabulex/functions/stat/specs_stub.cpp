#include "tabulex/functions/groups.hpp"
namespace tabulex_functions {
std::vector<FnSpec> stat::specs() { return {}; }
std::vector<FnSpec> ets::specs() { return {}; }
}
