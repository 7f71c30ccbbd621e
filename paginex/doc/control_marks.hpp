// Content-control marks within block lists: inline start and end marks in
// paragraphs and the open and close marks of tables form one sequence per
// list, paired by nesting alone. Copying repairs a fragment's unpaired marks
// (balance_blocks); deleting a range keeps the marks of controls that reach
// outside it; the control ranges of a story answer which control holds a
// position. Lists nested deeper than 16 tables are neither scanned nor
// repaired.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "paginex/doc/block.hpp"
#include "paginex/doc/control.hpp"
#include "paginex/doc/pos.hpp"

namespace paginex_doc::control {

struct ControlEvent {
  enum class Kind : std::uint8_t { Open, Start, End };
  Kind kind = Kind::Start;
  std::size_t block_index = 0;
  std::optional<std::size_t> offset;        // inline marks only
  const ContentControl* control = nullptr;  // Open and Start
};

// The marks of one block list in document order (a table gives at most
// 10,000 End events).
std::vector<ControlEvent> control_events(const BlockList& blocks);

struct EventPairs {
  std::vector<std::tuple<std::size_t, std::size_t, std::size_t>> pairs;  // (start, end, depth), in end order
  std::vector<std::size_t> unmatched;                                    // ascending
};
EventPairs pair_events(const std::vector<ControlEvent>& events);

struct InlineOrphan {
  Path path;
  std::size_t offset = 0;
};
struct BlockOrphan {
  Path path;
  std::size_t index = 0;
  bool opens = false;
};
// Appends the unpaired marks of the list and of the lists in its tables.
void orphans(const BlockList& blocks, std::vector<std::uint32_t>& path, std::size_t depth,
             std::vector<InlineOrphan>& inline_orphans, std::vector<BlockOrphan>& block_orphans);

// Removes every unpaired mark from blocks cut out of a story; blocks without
// orphans are left untouched.
void balance_blocks(std::vector<Block>& blocks);

// Every control record of the list (starts, and the open marks of tables,
// rows and cells), each once.
void walk_controls(const BlockList& blocks, const std::function<void(const ContentControl&)>& visit);

struct ControlRange {
  ContentControl control;
  Pos start;  // the start mark
  Pos end;    // the end mark
  std::size_t depth = 0;

  Pos content_start() const { return Pos{start.story, start.path, start.off + 3}; }
  // content start <= pos <= end, by path and then offset, in the same story.
  bool contains(const Pos& pos) const;
};

// The ranges of a list (pairs of inline marks), then those inside its tables.
void scan(StoryRef story, const BlockList& blocks, std::vector<std::uint32_t>& path, std::size_t depth,
          std::vector<ControlRange>& out);

}  // namespace paginex_doc::control
