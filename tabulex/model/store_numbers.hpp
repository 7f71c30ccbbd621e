// The number column of a band: one double a cell, beside the cells, so that
// totals over many rows stream 8 bytes a cell instead of the whole cell. A
// cell holding a plain number other than NaN is coded as that number; every
// other cell as one of two NaN codes, never a stored number since NaN numbers
// are coded as `LOOK` themselves: `SKIP` for cells with nothing to add, compute
// or report (text, logical, array, nothing), `LOOK` for cells a total must read
// (formulas, errors, NaN numbers). The columns' storage comes from one pool,
// so that the columns of bands built one after another lie side by side and
// a total streams them as it would one array.
#pragma once

#include <bit>
#include <cstdint>
#include <memory_resource>
#include <vector>

#include "tabulex/model/cell.hpp"

namespace tabulex_model::store::numbers {

inline constexpr std::uint64_t SKIP_BITS = 0x7ff8'5c1b'0000'0001;
inline constexpr std::uint64_t LOOK_BITS = 0x7ff8'5c1b'0000'0002;

inline double code_of(const cell::Cell& c) {
  if (!c.formula) {
    if (c.value.is_number()) {
      const double x = c.value.as_number();
      if (x == x) return x;
    } else if (!c.value.is_error()) {
      return std::bit_cast<double>(SKIP_BITS);
    }
  }
  return std::bit_cast<double>(LOOK_BITS);
}

inline bool is_number(double code) { return code == code; }
inline bool is_skip(double code) { return std::bit_cast<std::uint64_t>(code) == SKIP_BITS; }

// Shared by every thread's bands; it lives as long as the program, so that a
// band destroyed late (a static) still has its storage to give back.
std::pmr::memory_resource* column_pool();

// A vector of codes drawn from the pool, copies included (a standard copy
// would take the default resource).
class Column : public std::pmr::vector<double> {
 public:
  Column() : std::pmr::vector<double>(column_pool()) {}
  Column(const Column& other) : std::pmr::vector<double>(other, column_pool()) {}
  Column(Column&&) noexcept = default;
  Column& operator=(const Column&) = default;
  Column& operator=(Column&&) = default;
  // Gives the storage back to the pool.
  void release() {
    clear();
    shrink_to_fit();
  }
};

}  // namespace tabulex_model::store::numbers
