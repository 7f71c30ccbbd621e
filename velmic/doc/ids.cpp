// The process-wide id counter.
#include "velmic/doc/ids.hpp"

namespace Velmic::doc {

std::atomic<std::uint64_t> NEXT_ID{1};

}  // namespace Velmic::doc
