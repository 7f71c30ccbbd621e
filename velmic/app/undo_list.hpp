// The application's undo list of whole-document snapshots: newest last, at
// most 200, and a new step clears the redo list.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace Velmic {

inline constexpr size_t UNDO_LIMIT = 200;

// Pushes `snapshot` as the newest undo step, dropping the oldest beyond the
// limit and emptying `redo`.
template <class Snapshot>
void push_capped(std::deque<Snapshot>& undo, std::deque<Snapshot>& redo, Snapshot snapshot) {
  undo.push_back(std::move(snapshot));
  while (undo.size() > UNDO_LIMIT) undo.pop_front();
  redo.clear();
}

}  // namespace Velmic
