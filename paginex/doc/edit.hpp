// Operations on blocks and positions that the editing primitives share, and
// the fragment: a copied stretch of content (its own blocks plus the
// text-box stories they show), the unit of copy and paste. A fragment lives
// in memory only; its blocks are its own copies, its stories share their
// block lists.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "paginex/doc/document.hpp"

namespace paginex_doc::edit {

// (earlier, later); equal positions come back in the order given.
std::pair<Pos, Pos> order(const Pos& a, const Pos& b);

// Every paragraph of the block in document order, tables entered at any
// depth (an explicit stack, no recursion).
void each_para(const Block& block, const std::function<void(const para::Paragraph&)>& visit);
// The same with changeable paragraphs; every block entered is unshared.
void each_para_mut(Block& block, const std::function<void(para::Paragraph&)>& visit);
// Whether the block holds content the walks (16 levels) cannot see.
bool deeper_than_walk(const Block& block, std::size_t depth);

// Whether the block refers to the style id (paragraph, mark or run style).
bool uses_style(const Block& block, std::string_view id, std::size_t depth);
// Renames the style in the block; returns the number of paragraphs changed.
std::size_t restyle_block(Block& block, std::string_view old_id, const std::optional<std::string>& new_id,
                          std::size_t depth);

struct Fragment {
  std::vector<Block> blocks;
  PartMap parts;  // text-box stories by the ids the blocks' shapes hold

  static Fragment from_text(std::string_view text);
  // Adds a piece (a cut) to a collecting fragment, giving its text-box
  // stories ids that are free in this fragment.
  void append_piece(Fragment piece);
  Document to_document() const;
  std::string plain_text() const;
  std::string clipboard_text() const;
  // The linear text and display flag of the fragment's one equation when the
  // fragment holds nothing else but white space.
  std::optional<std::pair<std::string, bool>> sole_equation() const;
};

}  // namespace paginex_doc::edit
