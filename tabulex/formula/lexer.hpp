// The formula lexer: cuts formula text into tokens, in the standard notation
// (decimal point, "," between arguments) or the localized one (decimal comma,
// ";" between arguments, "\" between array columns). It decides only the shape
// of each piece; what a word means is the parser's business.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/core/cell_error.hpp"
#include "tabulex/formula/ast.hpp"

namespace tabulex_formula::lexer {

enum class TokKind : uint8_t {
  Number,
  Text,
  Bool,
  Error,
  Word,
  Sheet,
  Func,
  Struct,
  Op,
  LParen,
  RParen,
  LBrace,
  RBrace,
  Comma,
  Semicolon,
  Colon,
  Trim,
  Space,
  Eof
};

// One token's kind and payload. Only the fields of its kind are meaningful:
// Number `number`; Bool `boolean`; Error `error`; Trim `trim`; Text, Word,
// Func, Struct and Op `text`; Sheet `text` and the optional `second` name.
struct Tok {
  TokKind kind = TokKind::Eof;
  double number = 0;
  bool boolean = false;
  tabulex_core::value::CellError error = tabulex_core::value::CellError::Null;
  ast::TrimMode trim = ast::TrimMode::Leading;
  std::string text;
  std::optional<std::string> second;

  friend bool operator==(const Tok& a, const Tok& b);
};

// The token's written form, as messages name it: Number(2.0), Word("A1"),
// Sheet("Jan", Some("Mar")), Trim(Leading), LParen.
std::string to_string(const Tok& tok);

struct Span {
  size_t start = 0;
  size_t end = 0;  // exclusive
  friend bool operator==(const Span&, const Span&) = default;
};

struct Token {
  Tok tok;
  Span span;
  friend bool operator==(const Token&, const Token&) = default;
};

struct LexError {
  std::string message;
  size_t offset = 0;
  friend bool operator==(const LexError&, const LexError&) = default;
};

// Tokens of `text` (a formula without its "="), always ending with Eof.
[[nodiscard]] std::expected<std::vector<Token>, LexError> tokenize_locale(std::string_view text, bool localized);

// The same into `out` (cleared first), so a caller can reuse its storage.
std::optional<LexError> tokenize_into(std::string_view text, bool localized, std::vector<Token>& out);

// A Unicode letter or number, or one of "$", ".", "?", "_", "\".
bool is_word_char(char32_t ch);

// Can stand on one side of ":": a column (A, $A), a cell (A1, $A$1) or a row (5, $5).
bool is_range_end(std::string_view text);

}  // namespace tabulex_formula::lexer
