// The record of one row or column that differs from the sheet's defaults. A
// line without a record has the default size, is visible, ungrouped and has no
// style of its own; a record equal to the default means the same as none.
//
// LineMap keeps the records in chunks of 1024 lines held through shared
// pointers, so copying a sheet shares them and the first change after a copy
// copies only the chunk it touches: a million row records cost one copy, not
// one per edit and undo step. It reads like std::map; `update` is the writer
// that never leaves a record holding only defaults behind. Copying a map
// invalidates the mutable iterators of the original.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "tabulex/model/style.hpp"

namespace tabulex_model::features {

struct LineInfo {
  std::optional<float> size;  // in 1/96 inch; absent: the sheet's default
  bool hidden = false;
  std::uint8_t outline = 0;
  bool collapsed = false;
  std::optional<style::StyleId> style;
  bool custom = false;  // the size was set explicitly; the geometry ignores it

  // All fields at their defaults: the same as no record.
  bool is_default() const { return !size && !hidden && outline == 0 && !collapsed && !style && !custom; }

  // A NaN size equals nothing, as floats do.
  friend bool operator==(const LineInfo&, const LineInfo&) = default;
};

// Line number (row or column) to its record, ascending.
class LineMap {
  using Chunk = std::map<std::uint32_t, LineInfo>;
  static constexpr unsigned SHIFT = 10;
  static std::uint32_t chunk_of(std::uint32_t line) { return line >> SHIFT; }

 public:
  using key_type = std::uint32_t;
  using mapped_type = LineInfo;
  using value_type = Chunk::value_type;
  using size_type = std::size_t;

  template <bool Const>
  class Iter {
    using Owner = std::conditional_t<Const, const LineMap, LineMap>;
    using Inner = std::conditional_t<Const, Chunk::const_iterator, Chunk::iterator>;
    using ChunkRef = std::conditional_t<Const, const Chunk*, Chunk*>;

   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = LineMap::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const value_type&, value_type&>;
    using pointer = std::conditional_t<Const, const value_type*, value_type*>;

    Iter() = default;
    // A mutable iterator converts to a constant one.
    template <bool C = Const, class = std::enable_if_t<C>>
    Iter(const Iter<false>& other)  // NOLINT(google-explicit-constructor)
        : owner_(other.owner_), map_(other.map_), chunk_(other.chunk_), inner_(other.inner_), end_(other.end_) {}

    reference operator*() const { return *inner_; }
    pointer operator->() const { return &*inner_; }
    Iter& operator++() {
      if (++inner_ == map_->end()) enter(owner_->next_chunk(chunk_), true);
      return *this;
    }
    Iter operator++(int) {
      Iter old = *this;
      ++*this;
      return old;
    }
    Iter& operator--() {
      if (end_ || inner_ == map_->begin()) {
        enter(owner_->prev_chunk(end_ ? std::nullopt : std::optional(chunk_)), false);
        --inner_;
      } else {
        --inner_;
      }
      return *this;
    }
    Iter operator--(int) {
      Iter old = *this;
      --*this;
      return old;
    }
    friend bool operator==(const Iter& a, const Iter& b) {
      if (a.end_ || b.end_) return a.end_ == b.end_;
      return a.chunk_ == b.chunk_ && a.inner_ == b.inner_;
    }

   private:
    friend class LineMap;
    template <bool>
    friend class Iter;
    Iter(Owner* owner, std::optional<std::uint32_t> chunk, bool first) : owner_(owner) { enter(chunk, first); }
    Iter(Owner* owner, std::uint32_t chunk, Inner inner)
        : owner_(owner), map_(&owner->chunk_for_iter(chunk)), chunk_(chunk), inner_(inner), end_(false) {}
    void enter(std::optional<std::uint32_t> chunk, bool first) {
      end_ = !chunk;
      if (end_) return;
      chunk_ = *chunk;
      map_ = &owner_->chunk_for_iter(chunk_);
      inner_ = first ? map_->begin() : map_->end();
    }

    Owner* owner_ = nullptr;
    // The chunk's map: held through a shared pointer, so it stays put while
    // other chunks come and go.
    ChunkRef map_ = nullptr;
    std::uint32_t chunk_ = 0;
    Inner inner_{};
    bool end_ = true;
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  LineMap() = default;
  LineMap(std::initializer_list<value_type> items) {
    for (const auto& item : items) insert_or_assign(item.first, item.second);
  }

  size_type size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() {
    dir_.clear();
    count_ = 0;
  }

  const_iterator begin() const { return {this, first_chunk(), true}; }
  const_iterator end() const { return end_of(this); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  iterator begin() { return {this, first_chunk(), true}; }
  iterator end() { return end_of(this); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end_of(this)); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }

  // The record of `line`, or null; never copies a chunk.
  const LineInfo* find_record(std::uint32_t line) const {
    const auto* m = chunk_ptr(chunk_of(line));
    if (!m) return nullptr;
    auto it = m->find(line);
    return it == m->end() ? nullptr : &it->second;
  }
  // Applies `change` to the record of `line` (a default one when absent) and
  // stores the result, or removes the record when the result holds only
  // defaults. Copies at most the one chunk of `line`.
  template <class Change>
  void update(std::uint32_t line, Change&& change) {
    const auto* old = find_record(line);
    LineInfo next = old ? *old : LineInfo{};
    change(next);
    if (old && *old == next) return;
    if (next.is_default()) {
      erase(line);
    } else {
      insert_or_assign(line, std::move(next));
    }
  }

  const_iterator find(std::uint32_t line) const {
    const auto* m = chunk_ptr(chunk_of(line));
    if (!m) return end();
    auto it = m->find(line);
    if (it == m->end()) return end();
    return {this, chunk_of(line), it};
  }
  iterator find(std::uint32_t line) {
    if (!find_record(line)) return end();
    auto& m = unique_chunk(chunk_of(line));
    return {this, chunk_of(line), m.find(line)};
  }
  bool contains(std::uint32_t line) const { return find_record(line) != nullptr; }
  size_type count(std::uint32_t line) const { return contains(line) ? 1 : 0; }
  const LineInfo& at(std::uint32_t line) const {
    const auto* rec = find_record(line);
    if (!rec) throw std::out_of_range("LineMap::at");
    return *rec;
  }
  LineInfo& at(std::uint32_t line) {
    if (!find_record(line)) throw std::out_of_range("LineMap::at");
    return unique_chunk(chunk_of(line)).at(line);
  }
  LineInfo& operator[](std::uint32_t line) {
    auto& m = unique_chunk(chunk_of(line));
    const auto before = m.size();
    auto& rec = m[line];
    count_ += m.size() - before;
    return rec;
  }
  const_iterator lower_bound(std::uint32_t line) const { return bound(this, line, false); }
  const_iterator upper_bound(std::uint32_t line) const { return bound(this, line, true); }
  iterator lower_bound(std::uint32_t line) { return bound(this, line, false); }
  iterator upper_bound(std::uint32_t line) { return bound(this, line, true); }

  std::pair<iterator, bool> insert_or_assign(std::uint32_t line, LineInfo info) {
    auto& m = unique_chunk(chunk_of(line));
    auto [it, added] = m.insert_or_assign(line, std::move(info));
    count_ += added;
    return {iterator(this, chunk_of(line), it), added};
  }
  std::pair<iterator, bool> try_emplace(std::uint32_t line, LineInfo info = {}) {
    auto& m = unique_chunk(chunk_of(line));
    auto [it, added] = m.try_emplace(line, std::move(info));
    count_ += added;
    return {iterator(this, chunk_of(line), it), added};
  }
  std::pair<iterator, bool> emplace(std::uint32_t line, LineInfo info) { return try_emplace(line, std::move(info)); }
  std::pair<iterator, bool> insert(const value_type& item) { return try_emplace(item.first, item.second); }
  size_type erase(std::uint32_t line) {
    if (!find_record(line)) return 0;
    auto& m = unique_chunk(chunk_of(line));
    m.erase(line);
    --count_;
    if (m.empty()) drop_chunk(chunk_of(line));
    return 1;
  }
  iterator erase(const_iterator pos) {
    const std::uint32_t line = pos->first;
    auto next = upper_bound(line);
    const std::optional<std::uint32_t> next_line = next == end() ? std::nullopt : std::optional(next->first);
    erase(line);
    return next_line ? find(*next_line) : end();
  }
  iterator erase(iterator pos) { return erase(const_iterator(pos)); }

  friend bool operator==(const LineMap& a, const LineMap& b) {
    return a.count_ == b.count_ && std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  using Entry = std::pair<std::uint32_t, std::shared_ptr<Chunk>>;

  template <class Owner>
  static Iter<std::is_const_v<Owner>> end_of(Owner* owner) {
    Iter<std::is_const_v<Owner>> it;
    it.owner_ = owner;
    return it;
  }
  template <class Owner>
  static Iter<std::is_const_v<Owner>> bound(Owner* owner, std::uint32_t line, bool upper) {
    const auto c = chunk_of(line);
    if (const auto* m = owner->chunk_ptr(c)) {
      auto it = upper ? m->upper_bound(line) : m->lower_bound(line);
      if (it != m->end()) {
        auto& own = owner->chunk_for_iter(c);
        return {owner, c, upper ? own.upper_bound(line) : own.lower_bound(line)};
      }
    }
    auto next = owner->next_chunk(c);
    return {owner, next, true};
  }

  std::vector<Entry>::const_iterator slot(std::uint32_t chunk) const {
    return std::lower_bound(dir_.begin(), dir_.end(), chunk,
                            [](const Entry& e, std::uint32_t c) { return e.first < c; });
  }
  const Chunk* chunk_ptr(std::uint32_t chunk) const {
    auto it = slot(chunk);
    return it != dir_.end() && it->first == chunk ? it->second.get() : nullptr;
  }
  const Chunk& chunk_for_iter(std::uint32_t chunk) const { return *chunk_ptr(chunk); }
  // Mutable iteration makes each chunk it enters exclusive to this map.
  Chunk& chunk_for_iter(std::uint32_t chunk) { return unique_chunk(chunk); }
  Chunk& unique_chunk(std::uint32_t chunk) {
    auto it = dir_.begin() + (slot(chunk) - dir_.cbegin());
    if (it == dir_.end() || it->first != chunk) it = dir_.insert(it, Entry{chunk, std::make_shared<Chunk>()});
    if (it->second.use_count() > 1) it->second = std::make_shared<Chunk>(*it->second);
    return *it->second;
  }
  void drop_chunk(std::uint32_t chunk) {
    auto it = slot(chunk);
    if (it != dir_.end() && it->first == chunk) dir_.erase(it);
  }
  std::optional<std::uint32_t> first_chunk() const {
    return dir_.empty() ? std::nullopt : std::optional(dir_.front().first);
  }
  std::optional<std::uint32_t> next_chunk(std::uint32_t chunk) const {
    auto it =
        std::upper_bound(dir_.begin(), dir_.end(), chunk, [](std::uint32_t c, const Entry& e) { return c < e.first; });
    return it == dir_.end() ? std::nullopt : std::optional(it->first);
  }
  std::optional<std::uint32_t> prev_chunk(std::optional<std::uint32_t> chunk) const {
    if (!chunk) return dir_.back().first;
    auto it = slot(*chunk);
    return std::prev(it)->first;
  }

  std::vector<Entry> dir_;  // ascending chunk number, no empty chunk
  std::size_t count_ = 0;
};

}  // namespace tabulex_model::features
