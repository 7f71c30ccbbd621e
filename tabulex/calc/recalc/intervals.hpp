// An index of closed row intervals with payloads, rebuilt lazily: settled
// items sit sorted under a max-tree of last rows; items added since the last
// rebuild wait in a small ordered set and removed ones are flagged dead, so
// queries stay exact between rebuilds and a rebuild happens only past the
// thresholds (32 pending, or more than max(32, half) dead).
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

namespace tabulex_calc::recalc {

template <class T>
class Intervals {
 public:
  struct Item {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    T payload{};
    friend auto operator<=>(const Item&, const Item&) = default;
    friend bool operator==(const Item&, const Item&) = default;
  };

  void add(const Item& item) {
    if (auto i = find(item)) {
      if (dead_[*i]) {
        dead_[*i] = false;
        --dead_count_;
      }
      return;
    }
    pending_.insert(item);
  }

  void remove(const Item& item) {
    if (auto i = find(item)) {
      if (!dead_[*i]) {
        dead_[*i] = true;
        ++dead_count_;
      }
      return;
    }
    pending_.erase(item);
  }

  // Compacts when past the thresholds; answers whether the index is empty.
  bool settle() {
    const std::size_t n = items_.size();
    if (pending_.size() > 32 || dead_count_ > std::max<std::size_t>(32, n / 2)) {
      std::vector<Item> fresh;
      fresh.reserve(n - dead_count_ + pending_.size());
      for (std::size_t i = 0; i < n; ++i)
        if (!dead_[i]) fresh.push_back(items_[i]);
      fresh.insert(fresh.end(), pending_.begin(), pending_.end());
      std::stable_sort(fresh.begin(), fresh.end());
      fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
      items_ = std::move(fresh);
      dead_.assign(items_.size(), false);
      dead_count_ = 0;
      pending_.clear();
      build_tree();
      return items_.empty();
    }
    return dead_count_ == items_.size() && pending_.empty();
  }

  template <class F>
  void query(std::uint32_t first, std::uint32_t last, F&& visit) const {
    for (const Item& it : pending_)
      if (it.first <= last && it.last >= first) visit(it.payload);
    if (items_.empty()) return;
    const std::size_t limit =
        static_cast<std::size_t>(std::upper_bound(items_.begin(), items_.end(), last,
                                                  [](std::uint32_t v, const Item& it) { return v < it.first; }) -
                                 items_.begin());
    if (limit == 0) return;
    walk(first, limit, visit);
  }

  std::size_t settled_count() const { return items_.size(); }
  std::size_t pending_count() const { return pending_.size(); }
  std::size_t dead_count() const { return dead_count_; }

 private:
  std::optional<std::size_t> find(const Item& item) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), item);
    if (it == items_.end() || !(*it == item)) return std::nullopt;
    return static_cast<std::size_t>(it - items_.begin());
  }

  void build_tree() {
    std::size_t m = 1;
    while (m < items_.size()) m <<= 1;
    m_ = m;
    tree_.assign(2 * m, 0);
    for (std::size_t i = 0; i < items_.size(); ++i) tree_[m + i] = items_[i].last;
    for (std::size_t k = m - 1; k >= 1; --k) tree_[k] = std::max(tree_[2 * k], tree_[2 * k + 1]);
  }

  // Iterative descent (node, first position, width) so no recursion is needed.
  template <class F>
  void walk(std::uint32_t first, std::size_t limit, F&& visit) const {
    struct Frame {
      std::size_t node, lo, width;
    };
    // At most one pending right sibling per level: 64 levels bound the stack.
    std::array<Frame, 130> stack;
    std::size_t top = 0;
    stack[top++] = {1, 0, m_};
    while (top > 0) {
      const Frame f = stack[--top];
      if (f.node >= 2 * m_ || f.lo >= limit) continue;
      if (tree_[f.node] < first) continue;
      if (f.width == 1) {
        if (f.lo < items_.size() && !dead_[f.lo] && items_[f.lo].last >= first) visit(items_[f.lo].payload);
        continue;
      }
      const std::size_t half = f.width / 2;
      if (f.lo + half < limit) stack[top++] = {2 * f.node + 1, f.lo + half, half};
      stack[top++] = {2 * f.node, f.lo, half};
    }
  }

  std::vector<Item> items_;
  std::vector<bool> dead_;
  std::vector<std::uint32_t> tree_;
  std::size_t dead_count_ = 0;
  std::size_t m_ = 1;
  std::set<Item> pending_;
};

}  // namespace tabulex_calc::recalc
