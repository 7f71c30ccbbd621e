// The evaluator's only window on the workbook. A calculation pass implements
// it so that formula cells a formula reads are computed on demand; one-off
// evaluation implements it over stored values only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tabulex/calc/eval/ev.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_calc::eval {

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
  virtual std::optional<RangeRef> used_range(std::size_t sheet) = 0;
  // True: `visit` saw the stored cells' values until it answered false.
  // False: declined; read the range with range_values instead.
  virtual bool visit_range(std::size_t sheet, const RangeRef& range,
                           const std::function<bool(const Value&)>& visit) = 0;
};

}  // namespace tabulex_calc::eval
