// The evaluator's only window on the workbook. A calculation pass implements
// it so that formula cells a formula reads are computed on demand; one-off
// evaluation implements it over stored values only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "tabulex/calc/eval/ev.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_calc::eval {

// Running totals of a range's numbers; `count` saturates. `error` is the first
// error value met when the walk was asked to stop at one.
struct RangeTotals {
  double sum = 0;
  std::uint64_t count = 0;
  std::optional<Value> error;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual const tabulex_model::workbook::Workbook& workbook() const = 0;
  virtual Value cell_value(std::size_t sheet, std::uint32_t row, std::uint32_t col) = 0;
  virtual double now_serial() = 0;
  virtual double random() = 0;
  virtual void note_volatile() = 0;
  virtual std::optional<RangeRef> spill_range(std::size_t sheet, std::uint32_t row, std::uint32_t col) = 0;
  // rows x columns values in row-major order.
  virtual std::vector<Value> range_values(std::size_t sheet, const RangeRef& range) = 0;
  // The range as one shared array, handed again to later reads of the same
  // unchanged range, so that lookups over it neither copy it per call nor
  // lose the index they built; nothing when the host keeps no such copy.
  virtual std::shared_ptr<const tabulex_core::value::Array> shared_range(std::size_t, const RangeRef&) {
    return nullptr;
  }
  virtual std::optional<RangeRef> used_range(std::size_t sheet) = 0;
  // True: the numbers among the range's stored cells were added to `totals`
  // in row-major order, up to the first error when `stop_at_error`.
  // False: declined, `totals` untouched; read the range with range_values.
  virtual bool total_range(std::size_t sheet, const RangeRef& range, bool stop_at_error, RangeTotals& totals) = 0;
};

}  // namespace tabulex_calc::eval
