// A list of shared blocks (a story's content, a table cell's, a glossary
// entry's), copy-on-write at two levels: the blocks are held in chunks that
// are themselves shared, so a copy of a list costs one reference per chunk
// (a 20,000-block body copies some 300), and a change copies only the chunk
// it touches and the block it changes. Invariants: no chunk is empty, no
// chunk holds more than 2 * CHUNK blocks, starts_[k] is the index of chunk
// k's first block, and a chunk or block is changed in place only while this
// list is its one holder.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace paginex_doc {

class Block;
using BlockRef = std::shared_ptr<const Block>;

class BlockList {
 public:
  static constexpr std::size_t CHUNK = 64;

  BlockList() = default;
  BlockList(std::initializer_list<BlockRef> blocks);
  explicit BlockList(std::vector<BlockRef> blocks);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Read access never copies. `i` must be below size().
  const BlockRef& ref(std::size_t i) const;
  const Block& operator[](std::size_t i) const { return *ref(i); }
  const Block& front() const { return (*this)[0]; }
  const Block& back() const { return (*this)[size_ - 1]; }

  // Exclusive access to block i: its chunk and then the block itself are
  // copied first when anything else holds them.
  Block& make_mut(std::size_t i);

  void insert(std::size_t i, BlockRef block);
  void insert(std::size_t i, std::vector<BlockRef> blocks);
  void push_back(BlockRef block) { insert(size_, std::move(block)); }
  void replace(std::size_t i, BlockRef block);
  // Takes block i out of the list.
  BlockRef take(std::size_t i);
  // Removes blocks [first, last).
  void erase(std::size_t first, std::size_t last);
  void clear();

  std::vector<BlockRef> to_vector() const;

  // Whether block i is the very block `other` holds at j (no copy between).
  bool same_block(std::size_t i, const BlockList& other, std::size_t j) const { return ref(i) == other.ref(j); }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = BlockRef;
    using difference_type = std::ptrdiff_t;
    using pointer = const BlockRef*;
    using reference = const BlockRef&;
    const_iterator() = default;
    reference operator*() const { return (*list_->chunks_[k_])[j_]; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      if (++j_ == list_->chunks_[k_]->size()) {
        ++k_;
        j_ = 0;
      }
      return *this;
    }
    const_iterator operator++(int) {
      auto t = *this;
      ++*this;
      return t;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.k_ == b.k_ && a.j_ == b.j_; }

   private:
    friend class BlockList;
    const_iterator(const BlockList* l, std::size_t k, std::size_t j) : list_(l), k_(k), j_(j) {}
    const BlockList* list_ = nullptr;
    std::size_t k_ = 0;
    std::size_t j_ = 0;
  };
  const_iterator begin() const { return const_iterator(this, 0, 0); }
  const_iterator end() const { return const_iterator(this, chunks_.size(), 0); }

  // By value: same length, blocks equal one by one.
  friend bool operator==(const BlockList& a, const BlockList& b);

 private:
  using Chunk = std::vector<BlockRef>;
  std::pair<std::size_t, std::size_t> locate(std::size_t i) const;
  Chunk& own_chunk(std::size_t k);
  void reindex();
  void split_large(std::size_t k);

  std::vector<std::shared_ptr<const Chunk>> chunks_;
  std::vector<std::size_t> starts_;
  std::size_t size_ = 0;
};

}  // namespace paginex_doc
