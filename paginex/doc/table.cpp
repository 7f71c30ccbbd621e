// Gathering the blocks of merged cells.
#include "paginex/doc/table.hpp"

#include "paginex/doc/block.hpp"

namespace paginex_doc::table {

void take_merged_blocks(BlockList& into, const BlockList& from) {
  for (const BlockRef& b : from) {
    const para::Paragraph* p = b->para();
    if (p == nullptr || !p->text.empty()) into.push_back(b);
  }
}

}  // namespace paginex_doc::table
