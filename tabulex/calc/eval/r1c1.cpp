// Each end is "R" part "C" part; a part is empty (this row or column), [n]
// (relative) or n (absolute, 1-based). Whole-row or whole-column R1C1 text is
// not converted.
#include "tabulex/calc/eval/r1c1.hpp"

#include "tabulex/core/addr.hpp"
#include "tabulex/core/sheet_prefix.hpp"

namespace tabulex_calc::eval {

namespace {

using tabulex_core::value::CellError;

enum class Part : std::uint8_t { Ok, NotR1C1, OutOfRange };

struct Line {
  std::uint32_t index = 0;
  bool absolute = false;
};

Part read_part(std::string_view p, std::uint32_t current, std::uint32_t limit, Line& out) {
  if (p.empty()) {
    out = {current, false};
    return Part::Ok;
  }
  bool relative = false;
  if (p.front() == '[') {
    if (p.back() != ']' || p.size() < 3) return Part::NotR1C1;
    p = p.substr(1, p.size() - 2);
    relative = true;
  }
  bool negative = false;
  if (!p.empty() && (p.front() == '+' || (relative && p.front() == '-'))) {
    negative = p.front() == '-';
    p.remove_prefix(1);
  }
  if (p.empty()) return Part::NotR1C1;
  std::uint64_t n = 0;
  for (char c : p) {
    if (c < '0' || c > '9') return Part::NotR1C1;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
    if (n > 0xFFFFFFFFull) return Part::NotR1C1;
  }
  if (relative) {
    const std::int64_t at =
        std::int64_t{current} + (negative ? -static_cast<std::int64_t>(n) : static_cast<std::int64_t>(n));
    if (at < 0 || at >= limit) return Part::OutOfRange;
    out = {static_cast<std::uint32_t>(at), false};
    return Part::Ok;
  }
  if (n == 0 || n > limit) return Part::OutOfRange;
  out = {static_cast<std::uint32_t>(n - 1), true};
  return Part::Ok;
}

Part convert_end(std::string_view end, std::uint32_t row, std::uint32_t col, std::string& out) {
  std::string up(end);
  for (char& c : up)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  if (up.empty() || up.front() != 'R') return Part::NotR1C1;
  const auto c_at = up.find('C', 1);
  if (c_at == std::string::npos) return Part::NotR1C1;
  Line r, c;
  const Part pr = read_part(std::string_view(up).substr(1, c_at - 1), row, 1'048'576, r);
  const Part pc = read_part(std::string_view(up).substr(c_at + 1), col, 16'384, c);
  if (pr == Part::NotR1C1 || pc == Part::NotR1C1) return Part::NotR1C1;
  if (pr == Part::OutOfRange || pc == Part::OutOfRange) return Part::OutOfRange;
  if (c.absolute) out += '$';
  out += tabulex_core::addr::col_to_letters(c.index);
  if (r.absolute) out += '$';
  out += std::to_string(std::uint64_t{r.index} + 1);
  return Part::Ok;
}

}  // namespace

std::expected<std::optional<std::string>, CellError> r1c1_to_a1(std::string_view text, std::uint32_t row,
                                                                std::uint32_t col) {
  // The sheet prefix is kept as written, quotes and "!" included.
  const std::string_view rest = tabulex_core::addr::split_sheet_prefix(text).rest;
  std::string out(text.substr(0, text.size() - rest.size()));
  Part results[2] = {Part::Ok, Part::Ok};
  if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
    results[0] = convert_end(rest.substr(0, colon), row, col, out);
    out += ':';
    results[1] = convert_end(rest.substr(colon + 1), row, col, out);
  } else {
    results[0] = convert_end(rest, row, col, out);
  }
  for (Part p : results)
    if (p == Part::NotR1C1) return std::optional<std::string>();
  for (Part p : results)
    if (p == Part::OutOfRange) return std::unexpected(CellError::Ref);
  return std::optional<std::string>(std::move(out));
}

}  // namespace tabulex_calc::eval
