// Chunk upkeep of the block list. A chunk grows to 2 x CHUNK and then splits
// in halves; appending past a full last chunk starts a new one, so a list
// built in order holds chunks of CHUNK blocks; an emptied chunk leaves.
#include "velmic/doc/block_list.hpp"

#include <algorithm>
#include <cassert>

namespace Velmic::doc {

const BlockRef& BlockList::ref(std::size_t i) const {
  const auto [c, s] = locate(i);
  return chunks_[c]->items[s];
}

std::pair<std::size_t, std::size_t> BlockList::locate(std::size_t i) const {
  assert(i < size());
  const std::size_t c = static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), i) - ends_.begin());
  return {c, c == 0 ? i : i - ends_[c - 1]};
}

BlockList::Chunk& BlockList::own(std::size_t c) {
  if (chunks_[c].use_count() > 1) chunks_[c] = std::make_shared<Chunk>(*chunks_[c]);
  return *chunks_[c];
}

void BlockList::recount(std::size_t from) {
  ends_.resize(chunks_.size());
  for (std::size_t c = from; c < chunks_.size(); ++c) {
    ends_[c] = (c == 0 ? 0 : ends_[c - 1]) + chunks_[c]->items.size();
  }
}

void BlockList::set(std::size_t i, Block block) {
  const auto [c, s] = locate(i);
  own(c).items[s] = std::make_shared<const Block>(std::move(block));
}

void BlockList::insert(std::size_t i, Block block) {
  assert(i <= size());
  auto fresh = std::make_shared<const Block>(std::move(block));
  if (chunks_.empty() || (i == size() && chunks_.back()->items.size() >= CHUNK)) {
    chunks_.push_back(std::make_shared<Chunk>(Chunk{{std::move(fresh)}}));
    recount(chunks_.size() - 1);
    return;
  }
  const auto [c, s] = i == size() ? std::pair{chunks_.size() - 1, chunks_.back()->items.size()} : locate(i);
  auto& items = own(c).items;
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(s), std::move(fresh));
  if (items.size() > 2 * CHUNK) {
    auto half = std::make_shared<Chunk>();
    half->items.assign(std::make_move_iterator(items.begin() + CHUNK), std::make_move_iterator(items.end()));
    items.resize(CHUNK);
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c) + 1, std::move(half));
  }
  recount(c);
}

void BlockList::erase(std::size_t i) {
  const auto [c, s] = locate(i);
  if (chunks_[c]->items.size() == 1) {
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
  } else {
    auto& items = own(c).items;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(s));
  }
  recount(c);
}

void BlockList::clear() {
  chunks_.clear();
  ends_.clear();
}

bool same_content(const Page& a, const Page& b) {
  if (a.name != b.name || a.blocks.size() != b.blocks.size()) return false;
  return std::equal(a.blocks.begin(), a.blocks.end(), b.blocks.begin(),
                    [](const Block& x, const Block& y) { return same_content(x, y); });
}

}  // namespace Velmic::doc
