// A block of a story: a paragraph or a table. Blocks are held through shared
// references (BlockRef) and never changed while shared; BlockList::make_mut
// copies one first. Blocks must be made by Block::make or para_block (never
// as const objects), so that the sole holder may change one in place.
#pragma once

#include <memory>
#include <variant>

#include "paginex/doc/block_list.hpp"
#include "paginex/doc/para.hpp"
#include "paginex/doc/table.hpp"

namespace paginex_doc {

class Block {
 public:
  explicit Block(para::Paragraph p) : v(std::move(p)) {}
  explicit Block(table::Table t) : v(std::move(t)) {}

  std::variant<para::Paragraph, table::Table> v;

  static BlockRef make(para::Paragraph p) { return std::make_shared<Block>(std::move(p)); }
  static BlockRef make(table::Table t) { return std::make_shared<Block>(std::move(t)); }

  bool is_para() const { return v.index() == 0; }
  bool is_table() const { return v.index() == 1; }
  const para::Paragraph* para() const { return std::get_if<para::Paragraph>(&v); }
  para::Paragraph* para() { return std::get_if<para::Paragraph>(&v); }
  const table::Table* table() const { return std::get_if<table::Table>(&v); }
  table::Table* table() { return std::get_if<table::Table>(&v); }

  // By value: same variant, members equal (lengths as numbers).
  friend bool operator==(const Block&, const Block&) = default;
};

// Wraps a paragraph into a new shared block.
inline BlockRef para_block(para::Paragraph p) { return Block::make(std::move(p)); }

}  // namespace paginex_doc
