// Per-anchor spill areas and their row-block index. A lookup reads one block;
// a walk over a range visits each area once, from the map when there are
// fewer areas than blocks in the range, else from the blocks.
#include "tabulex/model/spill_store.hpp"

#include <algorithm>
#include <cassert>

namespace tabulex_model::sheet {

const SpillArea* SpillStore::area(CellRef anchor) const {
  auto it = areas_.find(anchor);
  return it == areas_.end() ? nullptr : &it->second;
}

std::optional<CellRef> SpillStore::anchor_at(CellRef at) const {
  if (!index_) return std::nullopt;
  const std::size_t block = at.row >> BLOCK_SHIFT;
  if (block >= index_->size()) return std::nullopt;
  for (const Entry& e : (*index_)[block])
    if (e.range.contains(at)) return e.anchor;
  return std::nullopt;
}

const Value* SpillStore::value_at(CellRef at) const {
  const std::optional<CellRef> anchor = anchor_at(at);
  if (!anchor || *anchor == at) return nullptr;
  return &areas_.find(*anchor)->second.at(at);
}

bool SpillStore::any_value_in(const RangeRef& range) const {
  bool found = false;
  for_each_meeting(range, [&](const CellRef& anchor, const SpillArea& a) {
    // An area meeting the range only at its anchor holds no spilled value there.
    if (found) return;
    const auto common = a.range.intersection(range);
    found = !(common->start == anchor && common->end == anchor);
  });
  return found;
}

std::vector<CellRef> SpillStore::meeting(const RangeRef& range) const {
  std::vector<CellRef> out;
  if (areas_.empty()) return out;
  const std::size_t first = range.start.row >> BLOCK_SHIFT;
  const std::size_t last = std::min<std::size_t>(range.end.row >> BLOCK_SHIFT, index_->size() - 1);
  if (first > last) return out;
  if (areas_.size() <= last - first + 1) {
    for (const auto& [anchor, a] : areas_)
      if (a.range.intersection(range)) out.push_back(anchor);
    return out;
  }
  for (std::size_t b = first; b <= last; ++b)
    for (const Entry& e : (*index_)[b]) {
      if (!e.range.intersection(range)) continue;
      // Reported from the first block where area and range meet.
      const std::uint32_t top = std::max(e.range.start.row, range.start.row);
      if ((top >> BLOCK_SHIFT) == b) out.push_back(e.anchor);
    }
  return out;
}

SpillStore::Index& SpillStore::index_mut() {
  if (!index_) {
    index_ = std::make_shared<Index>();
  } else if (index_.use_count() > 1) {
    index_ = std::make_shared<Index>(*index_);
  }
  return *index_;
}

void SpillStore::place(CellRef anchor, const RangeRef& range, std::shared_ptr<const Array> array) {
  assert(array && range.start == anchor);
  assert(std::uint64_t{range.end.row} - range.start.row + 1 == array->rows());
  assert(std::uint64_t{range.end.col} - range.start.col + 1 == array->cols());
  remove(anchor);
  Index& index = index_mut();
  const std::size_t last = range.end.row >> BLOCK_SHIFT;
  if (index.size() <= last) index.resize(last + 1);
  for (std::size_t b = range.start.row >> BLOCK_SHIFT; b <= last; ++b) index[b].push_back({range, anchor});
  areas_.insert_or_assign(anchor, SpillArea{range, std::move(array)});
}

std::optional<RangeRef> SpillStore::remove(CellRef anchor) {
  auto it = areas_.find(anchor);
  if (it == areas_.end()) return std::nullopt;
  const RangeRef range = it->second.range;
  areas_.erase(it);
  Index& index = index_mut();
  for (std::size_t b = range.start.row >> BLOCK_SHIFT; b <= (range.end.row >> BLOCK_SHIFT); ++b)
    std::erase_if(index[b], [&](const Entry& e) { return e.anchor == anchor; });
  // Trailing empty blocks are dropped so that an emptied store holds nothing.
  while (!index.empty() && index.back().empty()) index.pop_back();
  return range;
}

void SpillStore::clear() {
  areas_.clear();
  index_.reset();
}

bool operator==(const SpillStore& a, const SpillStore& b) {
  return std::equal(a.areas_.begin(), a.areas_.end(), b.areas_.begin(), b.areas_.end(),
                    [](const auto& x, const auto& y) {
                      if (x.first != y.first || x.second.range != y.second.range) return false;
                      if (x.second.array == y.second.array) return true;
                      const auto& p = x.second.array->data();
                      const auto& q = y.second.array->data();
                      return std::equal(p.begin() + 1, p.end(), q.begin() + 1, q.end());
                    });
}

}  // namespace tabulex_model::sheet
