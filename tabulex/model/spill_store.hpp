// The spilled array results of one sheet, kept once per anchor: the anchor's
// area and the whole array, shared with the pass that computed it. Areas never
// overlap (placement refuses a blocked area), so a cell lies in at most one.
// A cell finds its area through an index of 64-row blocks, each listing the
// areas that meet it; the index is shared between copies and copied on the
// first change, so copying a sheet costs one reference here. The anchor's own
// value is its cell's: the store answers only for the other cells of an area.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/core/value.hpp"

namespace tabulex_model::sheet {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_core::value::Array;
using tabulex_core::value::Value;

struct SpillArea {
  RangeRef range;
  // Exactly the area's shape; element (0, 0) is the anchor's and is not read.
  std::shared_ptr<const Array> array;

  // The value at `at`, which must lie inside the area.
  const Value& at(CellRef c) const { return array->at(c.row - range.start.row, c.col - range.start.col); }
};

class SpillStore {
 public:
  bool empty() const { return areas_.empty(); }
  // Every area, by anchor.
  const std::map<CellRef, SpillArea>& areas() const { return areas_; }
  const SpillArea* area(CellRef anchor) const;
  // The anchor whose area holds `at`, the anchor itself included.
  std::optional<CellRef> anchor_at(CellRef at) const;
  // The spilled value at `at`; nullptr outside every area and at an anchor.
  const Value* value_at(CellRef at) const;
  // Whether a spilled value (an anchor aside) lies in `range`.
  bool any_value_in(const RangeRef& range) const;

  // Calls f(anchor, area) once for each area meeting `range`, in no set order.
  template <class F>
  void for_each_meeting(const RangeRef& range, F&& f) const {
    for (const CellRef& anchor : meeting(range)) f(anchor, areas_.find(anchor)->second);
  }
  // Calls f(at, value) for each spilled value in `range`, an anchor aside;
  // area by area, each in row-major order.
  template <class F>
  void for_each_value(const RangeRef& range, F&& f) const {
    for_each_meeting(range, [&](const CellRef& anchor, const SpillArea& a) {
      const auto common = a.range.intersection(range);
      for (std::uint64_t r = common->start.row; r <= common->end.row; ++r)
        for (std::uint64_t c = common->start.col; c <= common->end.col; ++c) {
          const CellRef at{static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)};
          if (at != anchor) f(at, a.at(at));
        }
    });
  }

  // Records the array spilled from `anchor` over `range`, which starts at the
  // anchor, has the array's shape and overlaps no other area. Replaces the
  // anchor's earlier area.
  void place(CellRef anchor, const RangeRef& range, std::shared_ptr<const Array> array);
  // Drops the anchor's area and answers it.
  std::optional<RangeRef> remove(CellRef anchor);
  void clear();

  // Same areas holding the same values (anchor elements aside).
  friend bool operator==(const SpillStore& a, const SpillStore& b);

 private:
  struct Entry {
    RangeRef range;
    CellRef anchor;
  };
  // Block b lists the areas meeting rows 64b to 64b+63.
  using Index = std::vector<std::vector<Entry>>;
  static constexpr std::uint32_t BLOCK_SHIFT = 6;

  std::vector<CellRef> meeting(const RangeRef& range) const;
  Index& index_mut();

  std::map<CellRef, SpillArea> areas_;
  std::shared_ptr<Index> index_;
};

}  // namespace tabulex_model::sheet
