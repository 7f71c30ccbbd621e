// The chunked block list. Chunks are located by binary search over their
// start indexes; structural changes rebuild that index (one entry per chunk).
#include "paginex/doc/block_list.hpp"

#include <algorithm>
#include <cassert>

#include "paginex/doc/block.hpp"

namespace paginex_doc {

BlockList::BlockList(std::initializer_list<BlockRef> blocks) : BlockList(std::vector<BlockRef>(blocks)) {}

BlockList::BlockList(std::vector<BlockRef> blocks) { insert(0, std::move(blocks)); }

std::pair<std::size_t, std::size_t> BlockList::locate(std::size_t i) const {
  assert(i < size_);
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), i);
  const auto k = static_cast<std::size_t>(it - starts_.begin()) - 1;
  return {k, i - starts_[k]};
}

const BlockRef& BlockList::ref(std::size_t i) const {
  const auto [k, j] = locate(i);
  return (*chunks_[k])[j];
}

BlockList::Chunk& BlockList::own_chunk(std::size_t k) {
  if (chunks_[k].use_count() != 1) chunks_[k] = std::make_shared<Chunk>(*chunks_[k]);
  // Chunks are always made non-const (make_shared<Chunk>), so the sole
  // holder may change one.
  return const_cast<Chunk&>(*chunks_[k]);
}

Block& BlockList::make_mut(std::size_t i) {
  const auto [k, j] = locate(i);
  BlockRef& r = own_chunk(k)[j];
  if (r.use_count() != 1) r = std::make_shared<Block>(*r);
  // Blocks are made by Block::make / para_block, never as const objects.
  return const_cast<Block&>(*r);
}

void BlockList::reindex() {
  starts_.resize(chunks_.size());
  std::size_t n = 0;
  for (std::size_t k = 0; k < chunks_.size(); ++k) {
    starts_[k] = n;
    n += chunks_[k]->size();
  }
  size_ = n;
}

void BlockList::split_large(std::size_t k) {
  if (chunks_[k]->size() <= 2 * CHUNK) return;
  const Chunk whole = *chunks_[k];
  std::vector<std::shared_ptr<const Chunk>> pieces;
  for (std::size_t p = 0; p < whole.size(); p += CHUNK) {
    const std::size_t e = std::min(whole.size(), p + CHUNK);
    pieces.push_back(std::make_shared<Chunk>(whole.begin() + static_cast<std::ptrdiff_t>(p),
                                             whole.begin() + static_cast<std::ptrdiff_t>(e)));
  }
  chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(k));
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(k), pieces.begin(), pieces.end());
}

void BlockList::insert(std::size_t i, BlockRef block) {
  assert(i <= size_ && block);
  std::vector<BlockRef> one;
  one.push_back(std::move(block));
  insert(i, std::move(one));
}

void BlockList::insert(std::size_t i, std::vector<BlockRef> blocks) {
  assert(i <= size_);
  if (blocks.empty()) return;
  std::size_t k = 0;
  std::size_t j = 0;
  if (chunks_.empty()) {
    chunks_.push_back(std::make_shared<Chunk>());
  } else if (i == size_) {
    k = chunks_.size() - 1;
    j = chunks_[k]->size();
  } else {
    std::tie(k, j) = locate(i);
  }
  Chunk& c = own_chunk(k);
  c.insert(c.begin() + static_cast<std::ptrdiff_t>(j), std::make_move_iterator(blocks.begin()),
           std::make_move_iterator(blocks.end()));
  split_large(k);
  reindex();
}

void BlockList::replace(std::size_t i, BlockRef block) {
  assert(block);
  const auto [k, j] = locate(i);
  own_chunk(k)[j] = std::move(block);
}

BlockRef BlockList::take(std::size_t i) {
  const auto [k, j] = locate(i);
  Chunk& c = own_chunk(k);
  BlockRef out = std::move(c[j]);
  c.erase(c.begin() + static_cast<std::ptrdiff_t>(j));
  if (c.empty()) chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(k));
  reindex();
  return out;
}

void BlockList::erase(std::size_t first, std::size_t last) {
  assert(first <= last && last <= size_);
  if (first == last) return;
  // Walk the chunks that overlap [first, last), from the last one back, so
  // that the earlier chunks keep their positions.
  const std::size_t k_first = locate(first).first;
  const std::size_t k_last = locate(last - 1).first;
  for (std::size_t k = k_last + 1; k-- > k_first;) {
    const std::size_t s = starts_[k];
    const std::size_t e = s + chunks_[k]->size();
    const std::size_t a = std::max(first, s) - s;
    const std::size_t b = std::min(last, e) - s;
    if (a == 0 && b == e - s) {
      chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    Chunk& c = own_chunk(k);
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(a), c.begin() + static_cast<std::ptrdiff_t>(b));
  }
  reindex();
}

void BlockList::clear() {
  chunks_.clear();
  starts_.clear();
  size_ = 0;
}

std::vector<BlockRef> BlockList::to_vector() const {
  std::vector<BlockRef> out;
  out.reserve(size_);
  for (const auto& c : chunks_) out.insert(out.end(), c->begin(), c->end());
  return out;
}

bool operator==(const BlockList& a, const BlockList& b) {
  if (a.size_ != b.size_) return false;
  auto ia = a.begin();
  for (const BlockRef& rb : b) {
    const BlockRef& ra = *ia;
    if (ra != rb && !(*ra == *rb)) return false;
    ++ia;
  }
  return true;
}

}  // namespace paginex_doc
