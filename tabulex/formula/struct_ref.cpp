// Reading the inside of a structured reference: a bare column, an item, "@"
// with a column, or a list of bracketed parts. A single quote escapes the next
// character of a column name; "," and ":" between parts are not told apart.
#include "tabulex/formula/struct_ref.hpp"

#include <optional>
#include <vector>

#include <fmt/format.h>

#include "support/text.hpp"

namespace tabulex_formula::parser {

namespace {

using ast::StructItem;
namespace txt = support::text;

std::string unexpected(std::string_view what) { return fmt::format("unexpected `{}` in structured reference", what); }

std::optional<StructItem> item_keyword(std::string_view s) {
  s = txt::trim(s);
  constexpr StructItem ITEMS[] = {StructItem::All, StructItem::Data, StructItem::Headers, StructItem::Totals,
                                  StructItem::ThisRow};
  for (StructItem item : ITEMS)
    if (txt::iequals_ascii(s, ast::struct_item_text(item))) return item;
  return std::nullopt;
}

// A column name with its quote escapes undone; a bare bracket is an error,
// and so is an empty name, which would print as the whole table ("T[]").
[[nodiscard]] std::expected<std::string, std::string> column_name(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\'') {
      if (i + 1 < s.size()) out += s[++i];
      continue;
    }
    if (c == '[' || c == ']') return std::unexpected(unexpected(s));
    out += c;
  }
  if (out.empty()) return std::unexpected(std::string("empty column name in structured reference"));
  return out;
}

bool plain_trailing_name(std::string_view name) {
  return !name.empty() && name.find_first_of("#',:[]") == std::string_view::npos;
}

}  // namespace

std::expected<ast::StructRef, std::string> parse_struct(std::string_view table, std::string_view text) {
  ast::StructRef out;
  out.table = std::string(table);
  const std::string_view trimmed = txt::trim(text);
  if (trimmed.empty()) return out;

  if (trimmed.front() == '@') {
    out.items.push_back(StructItem::ThisRow);
    std::string_view rest = txt::trim(trimmed.substr(1));
    if (rest.size() > 1 && rest.front() == '[' && rest.back() == ']') rest = rest.substr(1, rest.size() - 2);
    if (rest.empty()) return out;
    auto col = column_name(rest);
    if (!col) return std::unexpected(std::move(col.error()));
    out.first_column = std::move(*col);
    return out;
  }

  if (trimmed.front() != '[') {
    if (auto item = item_keyword(trimmed)) {
      out.items.push_back(*item);
      return out;
    }
    auto col = column_name(text);
    if (!col) return std::unexpected(std::move(col.error()));
    out.first_column = std::move(*col);
    return out;
  }

  std::vector<std::string> parts;
  std::string part;
  std::string between;
  int depth = 0;
  for (size_t i = 0; i < trimmed.size(); ++i) {
    const char c = trimmed[i];
    if (depth == 0) {
      if (c == '[') {
        const std::string_view b = txt::trim(between);
        if (!(b.empty() || b == "," || b == ":")) return std::unexpected(unexpected(b));
        between.clear();
        depth = 1;
      } else if (c == ']') {
        return std::unexpected(unexpected("]"));
      } else {
        between += c;
      }
      continue;
    }
    if (c == '\'') {
      part += c;
      if (i + 1 < trimmed.size()) part += trimmed[++i];
    } else if (c == '[') {
      ++depth;
      part += c;
    } else if (c == ']') {
      if (--depth == 0) {
        parts.push_back(std::move(part));
        part.clear();
      } else {
        part += c;
      }
    } else {
      part += c;
    }
  }
  if (depth > 0) return std::unexpected(std::string("unclosed `[` in structured reference"));

  std::vector<std::string> columns;
  for (const auto& p : parts) {
    if (auto item = item_keyword(p)) {
      out.items.push_back(*item);
      continue;
    }
    auto col = column_name(p);
    if (!col) return std::unexpected(std::move(col.error()));
    columns.push_back(std::move(*col));
  }

  const std::string_view tail = txt::trim(between);
  if (!tail.empty()) {
    // "[#This Row], Amount": a bare column name after the this-row item.
    const std::string_view name = txt::trim(tail.substr(1));
    const bool this_row_only = out.items.size() == 1 && out.items.front() == StructItem::ThisRow;
    if (tail.front() == ',' && plain_trailing_name(name) && this_row_only && columns.empty()) {
      columns.emplace_back(name);
    } else {
      return std::unexpected(unexpected(tail));
    }
  }
  if (columns.size() > 2) return std::unexpected(std::string("a structured reference names at most two columns"));
  if (!columns.empty()) out.first_column = std::move(columns[0]);
  if (columns.size() == 2) out.last_column = std::move(columns[1]);
  return out;
}

}  // namespace tabulex_formula::parser
