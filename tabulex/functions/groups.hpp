// The row lists of the function groups, joined by the registry in this order.
// Each group lives in its own folder and defines its own list there.
#pragma once

#include <vector>

#include "tabulex/functions/registry.hpp"

namespace tabulex_functions {
namespace math {
std::vector<FnSpec> specs();
}
namespace stat {
std::vector<FnSpec> specs();
}
namespace ets {
std::vector<FnSpec> specs();
}
namespace text {
std::vector<FnSpec> specs();
}
namespace date {
std::vector<FnSpec> specs();
}
// The lookup group cannot share the name of the function `lookup`.
namespace lookups {
std::vector<FnSpec> specs();
}
namespace dynamic {
std::vector<FnSpec> specs();
}
namespace financial {
std::vector<FnSpec> specs();
}
namespace info {
std::vector<FnSpec> specs();
}
namespace engineering {
std::vector<FnSpec> specs();
}
namespace database {
std::vector<FnSpec> specs();
}
}  // namespace tabulex_functions
