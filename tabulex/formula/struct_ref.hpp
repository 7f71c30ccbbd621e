// Structured table references: the text between the outer brackets of
// Table[...] read into items and at most two column names. Works on the text
// alone; whether the table and columns exist is the evaluator's business.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "tabulex/formula/ast.hpp"

namespace tabulex_formula::parser {

// `table` is copied unchanged (empty when none was written); failures are a message.
[[nodiscard]] std::expected<ast::StructRef, std::string> parse_struct(std::string_view table, std::string_view text);

}  // namespace tabulex_formula::parser
