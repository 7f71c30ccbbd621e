// The formula printer: a syntax tree back to canonical formula text without
// the leading "=". Grouping comes only from Paren nodes; the printer adds no
// parentheses of its own, and a blank or sheet quotes only where two pieces
// would otherwise read back as other tokens. Every tree the parser builds
// prints as text that parses to an equal tree. Printing never fails.
#pragma once

#include <string>
#include <string_view>

#include "tabulex/formula/ast.hpp"

namespace tabulex_formula::printer {

std::string print(const ast::Expr& expr);

// Appends the text of `expr` to `out` (the printer's one entry for callers
// that build longer texts).
void write_expr(std::string& out, const ast::Expr& expr);

// The sheet name quoted ('It''s') when it could not stand bare.
std::string quote_sheet(std::string_view name);
bool needs_quotes(std::string_view name);

// The text of a reference with `sep` between its two ends (":", ".:", ":.", ".:.").
void range_a1(std::string& out, const ast::Reference& ref, std::string_view sep);

// Display form (inside formulas, with "@") or file form (always "#This Row").
void write_struct_ref(std::string& out, const ast::StructRef& ref, bool display);
std::string struct_ref_file(const ast::StructRef& ref);

}  // namespace tabulex_formula::printer
