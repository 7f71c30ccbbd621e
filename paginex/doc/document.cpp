// Construction of documents, the repair of the block-list rules and the
// checks on content entering a document. Every walk here keeps an explicit
// stack: nesting comes from input.
#include "paginex/doc/document.hpp"
#include "paginex/doc/internal.hpp"

#include <algorithm>
#include <cmath>

namespace paginex_doc {

namespace {
constexpr std::string_view PART_KIND_NAMES[] = {"header", "footer", "footnote", "endnote", "comment", "textBox"};
}  // namespace

std::string_view part_kind_name(PartKind k) { return PART_KIND_NAMES[static_cast<std::size_t>(k)]; }

std::array<float, 4> TextBody::insets_pt() const {
  if (!inset) return {7.2f, 3.6f, 7.2f, 3.6f};
  std::array<float, 4> out{};
  for (std::size_t i = 0; i < 4; ++i)
    out[i] = static_cast<float>(std::min<std::uint32_t>((*inset)[i], 20116800)) / 12700.0f;
  return out;
}

Document::Document() : last_section(section::SectionProps::letter()), styles(styles::StyleSheet::builtin()) {
  body.push_back(para_block(para::Paragraph()));
}

Document Document::from_text(std::string_view text) {
  Document d;
  std::vector<BlockRef> blocks;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    std::string_view piece = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    while (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    blocks.push_back(para_block(para::Paragraph::with_text(piece, props::CharProps{})));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  d.body = BlockList(std::move(blocks));
  d.ensure_nonempty();
  return d;
}

namespace {

bool list_needs_paragraph(const BlockList& l) { return l.empty() || l.back().is_table(); }

// Whether any cell list inside the table, at any depth, breaks the rule.
bool table_needs_repair(const Block& table) {
  std::vector<const Block*> stack{&table};
  while (!stack.empty()) {
    const table::Table* t = stack.back()->table();
    stack.pop_back();
    for (const auto& row : t->rows) {
      for (const auto& cell : row.cells) {
        if (list_needs_paragraph(cell.blocks)) return true;
        for (const BlockRef& b : cell.blocks) {
          if (b->is_table()) stack.push_back(b.get());
        }
      }
    }
  }
  return false;
}

}  // namespace

void repair_list(BlockList& top) {
  std::vector<BlockList*> stack{&top};
  while (!stack.empty()) {
    BlockList* l = stack.back();
    stack.pop_back();
    if (list_needs_paragraph(*l)) l->push_back(para_block(para::Paragraph()));
    for (std::size_t i = 0; i < l->size(); ++i) {
      if (!(*l)[i].is_table() || !table_needs_repair((*l)[i])) continue;
      for (auto& row : l->make_mut(i).table()->rows) {
        for (auto& cell : row.cells) stack.push_back(&cell.blocks);
      }
    }
  }
}

void Document::ensure_nonempty() {
  repair_list(body);
  // Parts are looked at before any is unshared, so that a document whose
  // parts keep the rules keeps sharing its part map.
  bool parts_ok = true;
  for (const auto& [id, part] : *parts) {
    bool ok = !list_needs_paragraph(part.blocks);
    for (std::size_t i = 0; ok && i < part.blocks.size(); ++i) {
      if (part.blocks[i].is_table() && table_needs_repair(part.blocks[i])) ok = false;
    }
    if (!ok) {
      parts_ok = false;
      break;
    }
  }
  if (!parts_ok) {
    for (auto& [id, part] : parts.mut()) repair_list(part.blocks);
  }
}

std::size_t table_depth(const Block& block) {
  std::size_t deepest = 0;
  std::vector<std::pair<const Block*, std::size_t>> stack{{&block, 0}};
  while (!stack.empty()) {
    const auto [b, d] = stack.back();
    stack.pop_back();
    const table::Table* t = b->table();
    if (t == nullptr) continue;
    deepest = std::max(deepest, d + 1);
    for (const auto& row : t->rows) {
      for (const auto& cell : row.cells) {
        for (const BlockRef& c : cell.blocks) {
          if (c->is_table()) stack.emplace_back(c.get(), d + 1);
        }
      }
    }
  }
  return deepest;
}

std::expected<void, DocError> check_entering(const para::InlineObject& object) {
  if (object.group_depth() > MAX_GROUP_DEPTH) {
    return std::unexpected(DocError::message("groups nest deeper than 32 levels"));
  }
  return {};
}

std::expected<void, DocError> check_entering(const Block& block, std::size_t list_depth) {
  if (list_depth + table_depth(block) > MAX_NESTING) {
    return std::unexpected(DocError::message("tables nest deeper than 16 levels"));
  }
  std::vector<const Block*> stack{&block};
  while (!stack.empty()) {
    const Block* b = stack.back();
    stack.pop_back();
    if (const para::Paragraph* p = b->para()) {
      for (const auto& o : p->objects) {
        if (auto ok = check_entering(o); !ok) return ok;
      }
      continue;
    }
    const table::Table& t = *b->table();
    if (!std::all_of(t.grid.begin(), t.grid.end(), [](float w) { return std::isfinite(w); })) {
      return std::unexpected(DocError::message("a table column width is not a finite number"));
    }
    for (const auto& row : t.rows) {
      for (const auto& cell : row.cells) {
        for (const BlockRef& c : cell.blocks) stack.push_back(c.get());
      }
    }
  }
  return {};
}

}  // namespace paginex_doc

namespace paginex_doc {

BlockRef repaired(BlockRef block) {
  if (!block->is_table() || !table_needs_repair(*block)) return block;
  BlockList one{std::move(block)};
  for (auto& row : one.make_mut(0).table()->rows) {
    for (auto& cell : row.cells) repair_list(cell.blocks);
  }
  return one.ref(0);
}

}  // namespace paginex_doc
