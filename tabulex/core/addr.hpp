// Cell and range addresses of a sheet and their A1 text. Both types are plain
// values; neither names a sheet. Constructors and parsers keep a RangeRef
// normalised (start row/col <= end row/col); `as_written` and the JSON reader
// take corners exactly as given. No operation enforces the sheet's bounds on
// its inputs: each says what it checks.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace tabulex_core::addr {

inline constexpr uint32_t MAX_ROW = 1'048'575;  // last row index (row 1,048,576)
inline constexpr uint32_t MAX_COL = 16'383;     // last column index (XFD)

// Bijective base-26 letters of a column index, upper case; unbounded (16384 gives XFE).
std::string col_to_letters(uint32_t col);

// One A1 address read from the front of a text, with its "$" markers and what follows.
struct A1Prefix {
  uint32_t col = 0;
  uint32_t row = 0;
  bool col_abs = false;
  bool row_abs = false;
  std::string_view rest;
};

std::optional<A1Prefix> parse_a1_prefix(std::string_view text);

struct CellRef {
  uint32_t row = 0;
  uint32_t col = 0;

  // The whole text must be one address ("$" markers allowed, nothing trimmed).
  static std::optional<CellRef> parse(std::string_view text);
  std::string a1() const;
  // Empty when the move overflows or leaves the sheet.
  std::optional<CellRef> offset(int64_t d_row, int64_t d_col) const;
  CellRef offset_clamped(int64_t d_row, int64_t d_col) const;

  friend constexpr bool operator==(CellRef, CellRef) = default;
  // Row-major: by row, then column.
  friend constexpr std::strong_ordering operator<=>(CellRef, CellRef) = default;
};

class CellRange;

struct RangeRef {
  CellRef start;
  CellRef end;

  constexpr RangeRef() = default;
  // Normalising constructor: the corners may come in any order.
  RangeRef(CellRef a, CellRef b);
  // Corners exactly as given (JSON reading, tests of unnormalised ranges).
  static constexpr RangeRef as_written(CellRef start, CellRef end) {
    RangeRef r;
    r.start = start;
    r.end = end;
    return r;
  }
  static RangeRef rows(uint32_t a, uint32_t b);
  static RangeRef cols(uint32_t a, uint32_t b);
  static RangeRef all();
  static RangeRef cell(CellRef c) { return as_written(c, c); }

  // Trims white space; a cell, a cell pair, whole columns ("A:C") or whole rows ("3:5").
  static std::optional<RangeRef> parse(std::string_view text);
  std::string a1() const;

  std::optional<RangeRef> intersection(const RangeRef& other) const;
  RangeRef union_with(const RangeRef& other) const;
  // Row-major visit; lazy, allocates nothing; empty when end precedes start.
  CellRange iter() const;

  bool contains(CellRef c) const {
    return c.row >= start.row && c.row <= end.row && c.col >= start.col && c.col <= end.col;
  }
  bool is_whole_cols() const { return start.row == 0 && end.row == MAX_ROW; }
  bool is_whole_rows() const { return start.col == 0 && end.col == MAX_COL; }

  friend constexpr bool operator==(const RangeRef&, const RangeRef&) = default;
};

// Forward iterator over the cells of a range in row-major order; the
// default-constructed iterator is the end.
class CellIter {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = CellRef;
  using difference_type = std::ptrdiff_t;
  using pointer = const CellRef*;
  using reference = CellRef;

  CellIter() = default;
  explicit CellIter(const RangeRef& r)
      : range_(r), at_(r.start), done_(r.end.row < r.start.row || r.end.col < r.start.col) {}

  CellRef operator*() const { return at_; }
  CellIter& operator++() {
    if (at_.col < range_.end.col) {
      ++at_.col;
    } else if (at_.row < range_.end.row) {
      ++at_.row;
      at_.col = range_.start.col;
    } else {
      done_ = true;
    }
    return *this;
  }
  CellIter operator++(int) {
    CellIter old = *this;
    ++*this;
    return old;
  }
  friend bool operator==(const CellIter& a, const CellIter& b) {
    return a.done_ == b.done_ && (a.done_ || a.at_ == b.at_);
  }

 private:
  RangeRef range_;
  CellRef at_;
  bool done_ = true;
};

class CellRange {
 public:
  explicit CellRange(const RangeRef& r) : range_(r) {}
  CellIter begin() const { return CellIter(range_); }
  CellIter end() const { return CellIter(); }

 private:
  RangeRef range_;
};

inline CellRange RangeRef::iter() const { return CellRange(*this); }

}  // namespace tabulex_core::addr

template <>
struct std::hash<tabulex_core::addr::CellRef> {
  size_t operator()(tabulex_core::addr::CellRef c) const noexcept {
    return std::hash<uint64_t>{}((uint64_t{c.row} << 32) | c.col);
  }
};
