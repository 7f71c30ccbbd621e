// A1 text of cells and ranges in both directions, moves and set operations.
// Parsers never report why text failed: callers word their own errors.
#include "tabulex/core/addr.hpp"

#include <algorithm>
#include <limits>

#include "support/text.hpp"

namespace tabulex_core::addr {
namespace {

constexpr uint64_t MAX_COL_NUMBER = uint64_t{MAX_COL} + 1;
constexpr uint64_t MAX_ROW_NUMBER = uint64_t{MAX_ROW} + 1;

// Reads 1 to 3 ASCII letters as a bijective base-26 column number; the whole text must be letters.
std::optional<uint32_t> column_index(std::string_view letters) {
  if (letters.empty() || letters.size() > 3) return std::nullopt;
  uint64_t n = 0;
  for (char c : letters) {
    if (!support::text::is_alpha(c)) return std::nullopt;
    n = n * 26 + static_cast<uint64_t>(support::text::ascii_upper(c) - 'A' + 1);
  }
  if (n < 1 || n > MAX_COL_NUMBER) return std::nullopt;
  return static_cast<uint32_t>(n - 1);
}

// Unsigned 32-bit decimal: optional "+", one or more digits, nothing else.
std::optional<uint32_t> parse_u32(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  uint64_t n = 0;
  for (char c : s) {
    if (!support::text::is_digit(c)) return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
    if (n > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  }
  return static_cast<uint32_t>(n);
}

std::string_view drop_dollars(std::string_view s) {
  while (!s.empty() && s.front() == '$') s.remove_prefix(1);
  return s;
}

uint32_t clamp_sum(uint32_t base, int64_t delta, uint32_t max) {
  int64_t sum = 0;
  if (__builtin_add_overflow(static_cast<int64_t>(base), delta, &sum)) {
    sum = delta < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return static_cast<uint32_t>(std::clamp<int64_t>(sum, 0, max));
}

std::optional<uint32_t> checked_sum(uint32_t base, int64_t delta, uint32_t max) {
  int64_t sum = 0;
  if (__builtin_add_overflow(static_cast<int64_t>(base), delta, &sum)) return std::nullopt;
  if (sum < 0 || sum > max) return std::nullopt;
  return static_cast<uint32_t>(sum);
}

}  // namespace

std::string col_to_letters(uint32_t col) {
  char buf[8];
  int len = 0;
  uint64_t n = uint64_t{col} + 1;
  for (;;) {
    n -= 1;
    buf[len++] = static_cast<char>('A' + n % 26);
    if (n < 26) break;
    n /= 26;
  }
  std::string out(static_cast<size_t>(len), ' ');
  for (int i = 0; i < len; ++i) out[static_cast<size_t>(i)] = buf[len - 1 - i];
  return out;
}

std::optional<A1Prefix> parse_a1_prefix(std::string_view s) {
  A1Prefix out;
  size_t i = 0;
  if (i < s.size() && s[i] == '$') {
    out.col_abs = true;
    ++i;
  }
  const size_t letters_at = i;
  while (i < s.size() && support::text::is_alpha(s[i])) ++i;
  const auto col = column_index(s.substr(letters_at, i - letters_at));
  if (!col) return std::nullopt;
  out.col = *col;
  if (i < s.size() && s[i] == '$') {
    out.row_abs = true;
    ++i;
  }
  const size_t digits_at = i;
  uint64_t row = 0;
  while (i < s.size() && support::text::is_digit(s[i])) {
    if (i - digits_at >= 7) return std::nullopt;
    row = row * 10 + static_cast<uint64_t>(s[i] - '0');
    ++i;
  }
  if (i == digits_at || row < 1 || row > MAX_ROW_NUMBER) return std::nullopt;
  out.row = static_cast<uint32_t>(row - 1);
  out.rest = s.substr(i);
  return out;
}

std::optional<CellRef> CellRef::parse(std::string_view s) {
  const auto p = parse_a1_prefix(s);
  if (!p || !p->rest.empty()) return std::nullopt;
  return CellRef{p->row, p->col};
}

std::string CellRef::a1() const {
  std::string out = col_to_letters(col);
  out += std::to_string(uint64_t{row} + 1);
  return out;
}

std::optional<CellRef> CellRef::offset(int64_t d_row, int64_t d_col) const {
  const auto r = checked_sum(row, d_row, MAX_ROW);
  const auto c = checked_sum(col, d_col, MAX_COL);
  if (!r || !c) return std::nullopt;
  return CellRef{*r, *c};
}

CellRef CellRef::offset_clamped(int64_t d_row, int64_t d_col) const {
  return CellRef{clamp_sum(row, d_row, MAX_ROW), clamp_sum(col, d_col, MAX_COL)};
}

RangeRef::RangeRef(CellRef a, CellRef b)
    : start{std::min(a.row, b.row), std::min(a.col, b.col)}, end{std::max(a.row, b.row), std::max(a.col, b.col)} {}

RangeRef RangeRef::rows(uint32_t a, uint32_t b) { return as_written({std::min(a, b), 0}, {std::max(a, b), MAX_COL}); }

RangeRef RangeRef::cols(uint32_t a, uint32_t b) { return as_written({0, std::min(a, b)}, {MAX_ROW, std::max(a, b)}); }

RangeRef RangeRef::all() { return as_written({0, 0}, {MAX_ROW, MAX_COL}); }

std::optional<RangeRef> RangeRef::parse(std::string_view s) {
  s = support::text::trim(s);
  const size_t colon = s.find(':');
  if (colon == std::string_view::npos) {
    const auto c = CellRef::parse(s);
    if (!c) return std::nullopt;
    return RangeRef::cell(*c);
  }
  const std::string_view left = s.substr(0, colon);
  const std::string_view right = s.substr(colon + 1);
  const auto a = CellRef::parse(left);
  const auto b = CellRef::parse(right);
  if (a && b) return RangeRef(*a, *b);
  const auto ca = column_index(drop_dollars(left));
  const auto cb = column_index(drop_dollars(right));
  if (ca && cb) return RangeRef::cols(*ca, *cb);
  const auto ra = parse_u32(drop_dollars(left));
  const auto rb = parse_u32(drop_dollars(right));
  if (ra && rb && *ra >= 1 && *rb >= 1 && *ra <= MAX_ROW_NUMBER && *rb <= MAX_ROW_NUMBER) {
    return RangeRef::rows(*ra - 1, *rb - 1);
  }
  return std::nullopt;
}

std::string RangeRef::a1() const {
  if (!is_whole_rows()) {
    if (is_whole_cols()) return col_to_letters(start.col) + ":" + col_to_letters(end.col);
    if (start == end) return start.a1();
  } else if (!is_whole_cols()) {
    return std::to_string(uint64_t{start.row} + 1) + ":" + std::to_string(uint64_t{end.row} + 1);
  }
  return start.a1() + ":" + end.a1();
}

std::optional<RangeRef> RangeRef::intersection(const RangeRef& o) const {
  if (start.row > o.end.row || o.start.row > end.row || start.col > o.end.col || o.start.col > end.col) {
    return std::nullopt;
  }
  return as_written({std::max(start.row, o.start.row), std::max(start.col, o.start.col)},
                    {std::min(end.row, o.end.row), std::min(end.col, o.end.col)});
}

RangeRef RangeRef::union_with(const RangeRef& o) const {
  return as_written({std::min(start.row, o.start.row), std::min(start.col, o.start.col)},
                    {std::max(end.row, o.end.row), std::max(end.col, o.end.col)});
}

}  // namespace tabulex_core::addr
