// References of a formula for highlighting and go to: plain A1 cells and
// ranges, optionally after a bare or quoted sheet name. Whole rows and
// columns, names and structured references are not looked for; a text that
// does not read as a reference is skipped, never reported.
#include <algorithm>
#include <array>

#include "support/text.hpp"
#include "velmic/formula_it/notation.hpp"
#include "velmic/formula_it/unicode.hpp"

namespace Velmic::formula_it {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

namespace {

constexpr std::array<std::uint32_t, 7> PALETTE = {0x1F6FD0, 0x2E8B57, 0x8E44AD, 0xD35400, 0xC0392B, 0x16A085, 0xB7950B};

bool ascii_letter(char32_t c) { return c < 0x80 && support::text::is_alpha(static_cast<char>(c)); }
bool ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace

std::optional<std::pair<CellRef, std::size_t>> parse_cell(const std::u32string& chars, std::size_t at) {
  const std::size_t n = chars.size();
  std::size_t i = at;
  if (i < n && chars[i] == U'$') ++i;
  std::string text;
  while (i < n && ascii_letter(chars[i])) {
    if (text.size() == 3) return std::nullopt;
    text += static_cast<char>(chars[i++]);
  }
  if (text.empty() || i == n) return std::nullopt;
  if (chars[i] == U'$') ++i;
  const std::size_t digits = text.size();
  while (i < n && ascii_digit(chars[i])) text += static_cast<char>(chars[i++]);
  if (text.size() == digits) return std::nullopt;
  if (i < n) {
    const char32_t next = chars[i];
    if (is_letter(next) || is_digit(next) || next == U'!' || next == U'(' || next == U'.' || next == U'_') {
      return std::nullopt;
    }
  }
  const auto cell = CellRef::parse(text);
  if (!cell) return std::nullopt;
  return std::pair{*cell, i};
}

std::vector<Ref> references(std::string_view formula) {
  std::vector<Ref> refs;
  if (!formula.starts_with('=')) return refs;
  const Chars chars = decode(formula);
  const std::u32string& cps = chars.cps;
  const std::size_t n = cps.size();
  std::size_t i = 0;
  while (i < n) {
    const char32_t c = cps[i];
    if (c == U'"') {
      const std::size_t close = cps.find(U'"', i + 1);
      i = close == std::u32string::npos ? n : close + 1;
      continue;
    }
    if (i > 0) {
      const char32_t before = cps[i - 1];
      if (is_letter(before) || is_digit(before) || before == U'.' || before == U'_' || before == U'$') {
        ++i;
        continue;
      }
    }
    std::optional<std::string> sheet;
    std::size_t cell_at = i;
    std::size_t resume = i + 1;
    if (c == U'\'') {
      // A quoted sheet name; a doubled apostrophe inside it is one apostrophe.
      std::u32string name;
      std::size_t j = i + 1;
      while (j < n) {
        if (cps[j] == U'\'') {
          if (j + 1 < n && cps[j + 1] == U'\'') {
            name += U'\'';
            j += 2;
            continue;
          }
          break;
        }
        name += cps[j++];
      }
      if (j >= n || j + 1 >= n || cps[j + 1] != U'!') {
        i = std::min(j + 1, n);
        continue;
      }
      sheet = encode(name);
      cell_at = j + 2;
      resume = cell_at;
    } else if (is_letter(c) || c == U'_') {
      std::size_t end = i;
      while (end < n && is_ident(cps[end])) ++end;
      if (end < n && cps[end] == U'!') {
        sheet = encode(std::u32string_view(cps).substr(i, end - i));
        cell_at = end + 1;
      }
      resume = end;
    }
    const auto first = parse_cell(cps, cell_at);
    if (!first) {
      i = std::max(resume, i + 1);
      continue;
    }
    RangeRef range = RangeRef::cell(first->first);
    std::size_t end = first->second;
    if (end < n && cps[end] == U':') {
      if (const auto second = parse_cell(cps, end + 1)) {
        range = RangeRef(first->first, second->first);
        end = second->second;
      }
    }
    refs.push_back(Ref{std::move(sheet), chars.offsets[i], chars.offsets[end], range});
    i = end;
  }
  return refs;
}

std::vector<std::uint32_t> ref_colors(const std::vector<Ref>& refs) {
  using Key = std::pair<std::optional<std::string>, RangeRef>;
  std::vector<Key> keys;
  std::vector<std::uint32_t> colors;
  colors.reserve(refs.size());
  for (const Ref& ref : refs) {
    Key key{ref.sheet ? std::optional(to_lower(*ref.sheet)) : std::nullopt, ref.range};
    auto at = std::find(keys.begin(), keys.end(), key);
    if (at == keys.end()) at = keys.insert(keys.end(), std::move(key));
    colors.push_back(PALETTE[static_cast<std::size_t>(at - keys.begin()) % PALETTE.size()]);
  }
  return colors;
}

}  // namespace Velmic::formula_it
