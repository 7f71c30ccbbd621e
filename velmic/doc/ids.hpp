// Run-time identities of paragraphs, figures and word-processing blocks. They
// are never saved: a block read from a file takes a fresh one, and copies
// (snapshots) keep theirs, so an id names one block for the life of the process.
#pragma once

#include <atomic>
#include <cstdint>

namespace Velmic::doc {

// Starts at 1; every taker gets the current value and advances it.
extern std::atomic<std::uint64_t> NEXT_ID;

inline std::uint64_t take_id() { return NEXT_ID.fetch_add(1, std::memory_order_relaxed); }

}  // namespace Velmic::doc
