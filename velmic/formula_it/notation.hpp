// Translation between the engine's formula notation (English names, "," between
// arguments, decimal point, TRUE/FALSE) and the Italian one (Italian names, ";"
// between arguments, decimal comma, VERO/FALSO). The English notation is the
// engine's own, so every operation returns its input unchanged for `En`.
// String constants and quoted sheet names are never touched. The rows of an
// array constant, ";" in the engine, are written "|" in the Italian notation,
// so that a formula shown in Italian and committed unchanged keeps its shape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "velmic/formula_it/funcs.hpp"
#include "velmic/formula_it/lang.hpp"

namespace Velmic::formula_it {

// The Italian notation's separator between the rows of an array constant.
inline constexpr char32_t IT_ARRAY_ROW = U'|';

enum class Direction { ToInterface, ToEngine };

// A formula ("=" first) in the other notation; any other text is returned as it is.
std::string translate(std::string_view text, Direction direction);

// What the user typed, in the engine's notation.
std::string to_engine(std::string_view typed, Lang lang);
// A cell's edit text, in the notation of `lang`.
std::string from_engine(std::string_view engine, Lang lang);
// A number as the engine displays it, with the separators of `lang`.
std::string localize_number(std::string_view shown, Lang lang);

// A cell or range reference in a formula; `start` and `end` are byte offsets
// of the whole reference, sheet prefix included.
struct Ref {
  std::optional<std::string> sheet;
  std::size_t start = 0;
  std::size_t end = 0;
  tabulex_core::addr::RangeRef range;
  friend bool operator==(const Ref&, const Ref&) = default;
};

// One cell address at character index `at` of `chars`: the address and the
// index after its last digit.
std::optional<std::pair<tabulex_core::addr::CellRef, std::size_t>> parse_cell(const std::u32string& chars,
                                                                              std::size_t at);
// The cell and range references of a formula, left to right.
std::vector<Ref> references(std::string_view formula);
// One 0xRRGGBB colour per reference: one per distinct sheet and range.
std::vector<std::uint32_t> ref_colors(const std::vector<Ref>& refs);

struct OpenFunction {
  const Func* func = nullptr;
  std::size_t arg = 0;
};
// The function whose parenthesis is still open at the end of the text, with
// the 0-based index of the argument being written.
std::optional<OpenFunction> open_function(std::string_view formula, Lang lang);
// "SOMMA(num1; [num2]; ...)" or "SUM(num1, [num2], ...)".
std::string signature(const Func& func, Lang lang);

}  // namespace Velmic::formula_it
