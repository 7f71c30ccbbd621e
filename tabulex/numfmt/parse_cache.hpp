// The calling thread's cache of parsed format codes: formats are parsed once
// per distinct code and shared afterwards, without locks (one map a thread).
#pragma once

#include <string_view>

#include "tabulex/numfmt/number_format.hpp"

namespace tabulex_numfmt::parse_cache {

// At most 64 entries a thread, emptied wholesale when full. Codes longer than
// 256 bytes, a thread that is ending and a re-entrant call bypass the cache.
NumberFormat get(std::string_view code);

}  // namespace tabulex_numfmt::parse_cache
