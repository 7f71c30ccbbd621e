// The blocks of a page as shared values, and the page itself. Each block is
// a shared_ptr<const Block>, never changed once made; the pointers sit in
// chunks of up to 2 x CHUNK, and a chunk is shared between copies of a list
// until one of them changes it. Copying a list (an undo snapshot) takes one
// reference per chunk; a change copies the one chunk it touches when a copy
// shares it and makes one new block, so a block no edit touched stays the
// same object in every copy. Finding block i is a binary search over the
// chunks. A list and its copies belong to one thread.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "velmic/doc/blocks.hpp"

namespace Velmic::doc {

using BlockRef = std::shared_ptr<const Block>;

class BlockList {
  struct Chunk {
    std::vector<BlockRef> items;  // never empty while listed
  };

 public:
  static constexpr std::size_t CHUNK = 64;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Block;
    using difference_type = std::ptrdiff_t;
    using pointer = const Block*;
    using reference = const Block&;

    Iterator() = default;
    const Block& operator*() const { return *(*chunks_)[chunk_]->items[slot_]; }
    const Block* operator->() const { return &**this; }
    Iterator& operator++() {
      if (++slot_ == (*chunks_)[chunk_]->items.size()) {
        ++chunk_;
        slot_ = 0;
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.chunk_ == b.chunk_ && a.slot_ == b.slot_; }

   private:
    friend class BlockList;
    Iterator(const std::vector<std::shared_ptr<Chunk>>* chunks, std::size_t chunk) : chunks_(chunks), chunk_(chunk) {}
    const std::vector<std::shared_ptr<Chunk>>* chunks_ = nullptr;
    std::size_t chunk_ = 0;
    std::size_t slot_ = 0;
  };

  std::size_t size() const { return ends_.empty() ? 0 : ends_.back(); }
  bool empty() const { return ends_.empty(); }
  // Block `i` (< size()).
  const Block& operator[](std::size_t i) const { return *ref(i); }
  const Block& back() const { return (*this)[size() - 1]; }
  // The shared block at `i` (< size()): one object for every copy of the
  // list until this list replaces it.
  const BlockRef& ref(std::size_t i) const;
  Iterator begin() const { return Iterator(&chunks_, 0); }
  Iterator end() const { return Iterator(&chunks_, chunks_.size()); }

  // Block `i` (< size()) becomes `block`.
  void set(std::size_t i, Block block);
  // `block` goes before position `i` (<= size()).
  void insert(std::size_t i, Block block);
  void push_back(Block block) { insert(size(), std::move(block)); }
  // Removes block `i` (< size()).
  void erase(std::size_t i);
  void clear();

  // Replaces block `i` (< size()) by a copy that `change` edits; every copy
  // of the list keeps the block as it was.
  template <class F>
  void edit(std::size_t i, F&& change) {
    Block copy = (*this)[i];
    std::forward<F>(change)(copy);
    set(i, std::move(copy));
  }
  // As `edit`, for a block holding a T; false, and nothing changed, for a
  // block of another kind.
  template <class T, class F>
  bool edit_as(std::size_t i, F&& change) {
    const T* held = std::get_if<T>(&(*this)[i]);
    if (!held) return false;
    T copy = *held;
    std::forward<F>(change)(copy);
    set(i, Block(std::move(copy)));
    return true;
  }

 private:
  std::vector<std::shared_ptr<Chunk>> chunks_;
  std::vector<std::size_t> ends_;  // ends_[c]: the blocks of chunks 0..c together

  // Chunk and slot of block `i` (< size()).
  std::pair<std::size_t, std::size_t> locate(std::size_t i) const;
  // Chunk `c`, copied first when another list shares it.
  Chunk& own(std::size_t c);
  void recount(std::size_t from);
};

struct Page {
  std::string name;
  BlockList blocks;
};

// Equal content, ids aside (what a save and reopen keeps).
bool same_content(const Page& a, const Page& b);

}  // namespace Velmic::doc
