// Rendering of one format section into text. The renderers work on magnitudes
// or serials the caller has already chosen a section for; the caller adds a
// minus sign afterwards, guided by `Out::is_zero`.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tabulex/numfmt/parse.hpp"

namespace tabulex_numfmt::render {

struct Out {
  std::string text;                                      // without the fill character
  std::optional<std::pair<char32_t, std::size_t>> fill;  // character, byte position in text
  bool is_zero = false;                                  // every digit shown is zero (number sections only)

  // Inserts text at the front, keeping the fill at the same character.
  void prepend(std::string_view s);
};

// One entry per token: what Digit, Point, Exp, Slash and Denom tokens show,
// text put before a token, and (fractions only) replacements of literals.
// Renderers borrow the calling thread's Work so that its strings and lists
// keep their capacity from one value to the next.
struct Work {
  std::vector<std::string> pieces;
  std::vector<std::string> prefixes;  // one spare entry past the last token
  std::vector<std::optional<std::string>> overrides;
  // Placeholder positions of the regions of the section being rendered.
  std::vector<std::size_t> int_pos, frac_pos, exp_pos, num_pos, den_pos;

  // Empties every entry for a section of n tokens.
  void reset(std::size_t n);
};

// The calling thread's Work, reset for n tokens. Not re-entrant: one
// rendering at a time per thread, which the renderers guarantee.
Work& thread_work(std::size_t n);

using Toks = std::vector<parse::Tok>;

// The magnitude (not negative) through a Number section.
Out render_number(const parse::Section& section, double magnitude);

// Positions of the Digit tokens in [start, end).
std::vector<std::size_t> digit_indices(const Toks& toks, std::size_t start, std::size_t end);
void digit_indices_into(const Toks& toks, std::size_t start, std::size_t end, std::vector<std::size_t>& out);

// Spreads a digit text over placeholders, right to left; the leftmost takes
// every digit left over.
void fill_int(const Toks& toks, const std::vector<std::size_t>& positions, std::string_view digits, bool grouping,
              bool force_zero, std::vector<std::string>& pieces);

// Blanks [start, end): spaces when visible, nothing otherwise.
void blank_range(const Toks& toks, std::size_t start, std::size_t end, bool visible, std::vector<std::string>& pieces,
                 std::vector<std::optional<std::string>>& overrides);

// Joins prefixes, pieces and literals in token order.
Out assemble(const Toks& toks, const Work& work);

// The fraction path of render_number, given the scaled magnitude.
Out render_fraction(const parse::Section& section, double x);

// A serial of 0 or more through a Date section; nothing when it cannot be shown.
std::optional<Out> render_date(const parse::Section& section, double serial, bool date1904);

Out render_text(const parse::Section& section, std::string_view text);
Out render_general(const parse::Section& section, double magnitude, std::size_t width);

}  // namespace tabulex_numfmt::render
