// Helpers shared by the document's implementation files; not part of the
// library's interface.
#pragma once

#include <cstddef>

#include "paginex/doc/document.hpp"

namespace paginex_doc {

// The number of (table, row, cell) triples of a path: the depth of the block
// list that holds the addressed block.
inline std::size_t list_depth_of(const Path& p) { return p.ix.empty() ? 0 : (p.ix.size() - 1) / 3; }

// Appends an empty paragraph to the list and to every cell list inside its
// tables, at any depth, that is empty or ends with a table; unshares only
// the tables on the way to such a list.
void repair_list(BlockList& list);

// Checks that both ends of a range lie in one story ("range spans stories")
// and name paragraphs, and, with `offsets`, that each end's offset is a
// character boundary of its paragraph; a range primitive calls it before it
// changes anything.
std::expected<void, DocError> check_range_ends(const Document& d, const Pos& a, const Pos& b, bool offsets);

// Repairs the cell lists inside a block that is about to enter a document,
// so that every list stays non-empty and ends with a paragraph.
BlockRef repaired(BlockRef block);

}  // namespace paginex_doc

namespace paginex_doc {

// The first (or last) paragraph inside a block that the walks list, given
// the block's own path and the depth of the list holding it.
std::optional<Path> edge_para_in(const Block& block, const Path& block_path, std::size_t list_depth, bool first);

}  // namespace paginex_doc
