// Readable values in test failure messages.
#pragma once

#include <ostream>

#include "tabulex/core/value.hpp"

namespace tabulex_core::value {

inline void PrintTo(const Value& v, std::ostream* os) { *os << kind_name(v.kind()) << "(" << v.display() << ")"; }

}  // namespace tabulex_core::value
