// The sheet prefix of a reference text: "Sheet2!B3", "'Q1 ''24'!B2",
// "A!B!C3". A quoted name runs to its closing quote, a doubled quote inside
// standing for one; any other name runs to the last "!", since neither an
// address nor a defined name holds one. Nothing is trimmed and no name is
// checked against a workbook.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabulex_core::addr {

struct SheetPrefix {
  std::optional<std::string> sheet;  // absent when the text has no "!"
  std::string_view rest;             // after the "!", or the whole text; points into it
};

// A quote that is never closed, or closed somewhere other than just before a
// "!", is no quoting: the name is then everything before the last "!", as written.
SheetPrefix split_sheet_prefix(std::string_view text);

}  // namespace tabulex_core::addr
