// What a sheet holds at one address: a value, an optional shared formula and a
// style id. Formula records are shared between cells, bands and snapshots and
// are never changed once shared: to change one, build a new record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/formula/reach.hpp"
#include "tabulex/model/style.hpp"

namespace tabulex_formula::ast {
struct Expr;
}

namespace tabulex_model::cell {

using tabulex_core::addr::RangeRef;
using tabulex_core::value::Value;
using tabulex_formula::ast::Expr;

struct Formula {
  // Without the leading "="; the printer's text when the formula was built
  // from text that parses or from a tree, as read for formulas read from JSON.
  std::string text;
  // The tree made when the formula was built; absent when the text did not
  // parse and for every formula read from JSON.
  std::shared_ptr<const Expr> parsed;
  // The block of an array formula, stored in its top-left cell.
  std::optional<RangeRef> array;

  Formula() = default;
  // Drops one leading "=", parses the rest and keeps the printer's text and
  // the tree; text that does not parse is kept as given, without a tree.
  explicit Formula(std::string_view typed);
  static Formula from_expr(Expr expr);
  // As stored in a file: nothing removed, nothing parsed.
  static Formula stored(std::string text, std::optional<RangeRef> array = std::nullopt);

  // A private, changeable copy of the tree, or a fresh parse of the text;
  // callers include the formula language's ast header to use it.
  std::optional<Expr> expr() const;
  // The shared tree itself, or a fresh parse only the caller holds.
  std::shared_ptr<const Expr> expr_arc() const;

  // How far the tree's references reach, when it is known for the tree held
  // now: the builders above record it, so structural edits can pass over the
  // formula without reading its tree; a tree put into `parsed` by hand has
  // none until the record is built again.
  const tabulex_formula::adjust::Reach* reach() const { return parsed && reach_tree_ == parsed ? &reach_ : nullptr; }

  // Compares text, then trees (by structure, both absent counts as equal),
  // then array ranges.
  friend bool operator==(const Formula& a, const Formula& b);

 private:
  void note_reach();

  // The tree the reach was taken from, held so that no later tree can take
  // its address.
  std::shared_ptr<const Expr> reach_tree_;
  tabulex_formula::adjust::Reach reach_;
};

struct Cell {
  Value value;
  std::shared_ptr<const Formula> formula;
  style::StyleId style = 0;

  // A formula cell: Empty value, style 0.
  static Cell with_formula(Formula formula);
  static Cell of(Value value, style::StyleId style = 0) { return Cell{std::move(value), nullptr, style}; }

  // Empty value, no formula and style 0: the store keeps no such cell.
  bool holds_nothing() const { return value.is_empty() && !formula && style == 0; }
  // The content as the user would type it: "=" and the formula text, a text
  // value as it is, otherwise the value's display text.
  std::string input_text() const;

  friend bool operator==(const Cell& a, const Cell& b);
};

// A picture placed in a cell: encoded bytes, media type, alternative text.
struct CellPicture {
  std::vector<std::uint8_t> data;
  std::string mime;
  std::string alt;
  friend bool operator==(const CellPicture&, const CellPicture&) = default;
};

}  // namespace tabulex_model::cell
