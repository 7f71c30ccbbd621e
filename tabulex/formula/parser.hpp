// The formula parser: formula text to syntax tree by precedence climbing. It
// never consults a workbook: a word that is no reference is a name whether or
// not one is defined. Failures carry a message and a byte offset into the
// text after its one leading "=".
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/lexer.hpp"

namespace tabulex_formula::parser {

struct ParseError {
  std::string message;  // what users see
  size_t offset = 0;
  friend bool operator==(const ParseError&, const ParseError&) = default;
};

// Longest formula accepted, in characters (after the leading "=").
inline constexpr size_t MAX_FORMULA_CHARS = 8192;
// Expression levels open at once; the top level counts as the first.
inline constexpr int MAX_DEPTH = 256;
// Arguments of one call.
inline constexpr size_t MAX_ARGS = 255;

// Standard notation.
[[nodiscard]] std::expected<ast::Expr, ParseError> parse(std::string_view text);
// `localized`: decimal comma, ";" between arguments, "\" between array columns.
[[nodiscard]] std::expected<ast::Expr, ParseError> parse_syntax(std::string_view text, bool localized);

// Upper case, file prefixes "_xlfn." and "_xlws." removed, "_xludf." kept in lower case.
std::string normalize_function_name(std::string_view name);

// A whole-row end such as "5" or "$5": (0-based row, absolute).
std::optional<std::pair<uint32_t, bool>> word_is_row(std::string_view text);

// A Range of two plain cells merges into one reference; anything else is a Binary.
ast::Expr combine(ast::BinOp op, ast::Expr&& left, ast::Expr&& right);

// How messages name a token: "`)`", "`,`", "end of formula" or its written form.
std::string describe(const lexer::Tok& tok);

}  // namespace tabulex_formula::parser
