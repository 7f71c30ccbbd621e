// Copy and paste. A fragment owns copies of its blocks and shares the block
// lists of the text-box stories it carries. Pasting checks the position, the
// offset and the nesting of what enters before it adopts a text box or
// splits a paragraph, so a refused paste leaves no trace.
#include <algorithm>

#include "paginex/doc/control_marks.hpp"
#include "paginex/doc/edit.hpp"
#include "paginex/doc/internal.hpp"
#include "support/text.hpp"
#include "support/utf8.hpp"

namespace paginex_doc {

namespace {

// A copy of the paragraph cut to [v, u) (offsets floored to characters, so
// that an offset inside a character never leaves the whole paragraph).
para::Paragraph trimmed(const para::Paragraph& src, std::optional<std::size_t> v, std::optional<std::size_t> u) {
  para::Paragraph p = src;
  const std::size_t hi = u ? para::floor_boundary(p.text, *u) : p.text.size();
  (void)p.remove(hi, p.text.size());
  const std::size_t lo = v ? para::floor_boundary(p.text, *v) : 0;
  (void)p.remove(0, lo);
  return p;
}

std::vector<const Block*> pointers(const std::vector<Block>& blocks) {
  std::vector<const Block*> out;
  for (const Block& b : blocks) out.push_back(&b);
  return out;
}

}  // namespace

edit::Fragment Document::copy_range(const Pos& a, const Pos& b) const {
  const auto [start, end] = edit::order(a, b);
  edit::Fragment f;
  if (start.story == end.story) {
    const bool same_list = start.path.size() == end.path.size() && !start.path.empty() &&
                           std::equal(start.path.ix.begin(), start.path.ix.end() - 1, end.path.ix.begin());
    if (same_list) {
      const BlockList* list = container(start.story, start.path);
      const std::size_t ia = start.path.last();
      const std::size_t ib = end.path.last();
      for (std::size_t i = ia; list != nullptr && i <= ib && i < list->size(); ++i) {
        const Block& blk = (*list)[i];
        if (blk.is_table()) {
          f.blocks.push_back(blk);
          continue;
        }
        const para::Paragraph& src = *blk.para();
        para::Paragraph p = trimmed(src, i == ia ? std::optional(start.off) : std::nullopt,
                                    i == ib ? std::optional(end.off) : std::nullopt);
        if (i == ib && end.off < src.text.size()) p.section.reset();
        f.blocks.emplace_back(std::move(p));
      }
    } else {
      for (const Path& path : paths_between(start, end)) {
        const para::Paragraph* src = para(start.story, path);
        if (src == nullptr) continue;
        para::Paragraph p = trimmed(*src, path == start.path ? std::optional(start.off) : std::nullopt,
                                    path == end.path ? std::optional(end.off) : std::nullopt);
        p.section.reset();
        f.blocks.emplace_back(std::move(p));
      }
    }
  }
  control::balance_blocks(f.blocks);
  f.parts = text_box_parts(pointers(f.blocks));
  return f;
}

edit::Fragment Document::body_fragment() const {
  edit::Fragment f;
  f.blocks.reserve(body.size());
  for (const BlockRef& b : body) f.blocks.push_back(*b);
  f.parts = text_box_parts(pointers(f.blocks));
  return f;
}

std::expected<Pos, DocError> Document::insert_fragment(const Pos& at, const edit::Fragment& fragment) {
  if (fragment.blocks.empty()) return at;
  Pos pos = at;
  if (pos.path.empty()) pos.path = Path{0};
  const para::Paragraph* target = para_at(pos);
  if (target == nullptr) return std::unexpected(DocError::no_paragraph(at.path));
  if (!target->is_boundary(pos.off)) return std::unexpected(DocError::not_char_boundary(pos.off));
  for (const Block& b : fragment.blocks) {
    if (auto ok = check_entering(b, list_depth_of(pos.path)); !ok) return std::unexpected(ok.error());
  }
  std::vector<Block> blocks = fragment.blocks;
  adopt_text_boxes(blocks, fragment.parts);

  if (blocks.size() == 1 && blocks[0].is_para()) {
    para::Paragraph f = std::move(*blocks[0].para());
    f.section.reset();
    const std::size_t added = f.text.size();
    para::Paragraph* p = *para_mut(pos.story, pos.path);
    para::Paragraph tail = std::move(*p->split_off(pos.off));
    p->append(std::move(f));
    p->append(std::move(tail));
    return Pos{pos.story, pos.path, pos.off + added};
  }

  const Pos t = *split_paragraph(pos);
  const std::size_t k = pos.path.last();
  std::size_t next = k + 1;
  Block first = std::move(blocks.front());
  std::optional<Block> last;
  if (blocks.size() >= 2) last = std::move(blocks.back());
  const std::size_t middle_end = blocks.size() >= 2 ? blocks.size() - 1 : 1;
  auto insert_at = [&](std::size_t i, Block b) {
    BlockList* list = *container_mut(pos.story, pos.path);
    list->insert(i, repaired(std::make_shared<Block>(std::move(b))));
  };
  if (first.is_table()) {
    insert_at(k + 1, std::move(first));
    next = k + 2;
  } else {
    para::Paragraph f1 = std::move(*first.para());
    f1.section.reset();
    para::Paragraph* p = *para_mut(pos.story, pos.path);
    const bool own_props = !p->props.is_empty();
    props::ParaProps f1_props = f1.props;
    p->append(std::move(f1));
    if (!own_props) p->props = std::move(f1_props);
  }
  for (std::size_t i = 1; i < middle_end; ++i) insert_at(next++, std::move(blocks[i]));
  const Path d = t.path.with_last(static_cast<std::uint32_t>(next));
  if (!last) return Pos{pos.story, d, 0};
  if (last->is_table()) {
    insert_at(next, std::move(*last));
    return Pos{pos.story, d.with_last(d.last() + 1), 0};
  }
  para::Paragraph l = std::move(*last->para());
  const std::size_t len = l.text.size();
  para::Paragraph* tail = *para_mut(pos.story, d);
  para::Paragraph old_tail = std::move(*tail);
  std::unique_ptr<section::SectionProps> tail_break = std::move(old_tail.section);
  *tail = std::move(l);
  tail->append(std::move(old_tail));
  tail->section = std::move(tail_break);
  return Pos{pos.story, d, len};
}

}  // namespace paginex_doc

namespace paginex_doc::edit {

Fragment Fragment::from_text(std::string_view text) {
  Fragment f;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f.blocks.emplace_back(para::Paragraph::with_text(line, props::CharProps{}));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return f;
}

namespace {

void renumber(Block& b, const std::map<std::uint32_t, std::uint32_t>& ids) {
  each_para_mut(b, [&](para::Paragraph& p) {
    bool changed = false;
    for (auto& o : p.objects) {
      for (std::optional<std::uint32_t>* slot : o.text_box_slots()) {
        if (!*slot) continue;
        auto it = ids.find(**slot);
        if (it == ids.end() || it->second == **slot) continue;
        *slot = it->second;
        changed = true;
      }
    }
    if (changed) p.rev = para::next_rev();
  });
}

}  // namespace

void Fragment::append_piece(Fragment piece) {
  if (piece.blocks.empty()) return;
  const Block& tail = piece.blocks.back();
  if (piece.blocks.size() == 1 || tail.is_table() || !tail.para()->text.empty()) {
    para::Paragraph closing;
    if (const para::Paragraph* p = tail.para()) closing.props = p->props;
    piece.blocks.emplace_back(std::move(closing));
  }
  // New ids that are free in this fragment (and stay free as they are
  // handed out), in the order of the piece's own ids.
  std::vector<std::uint32_t> used;
  for (const auto& [id, part] : parts) used.push_back(id);
  std::map<std::uint32_t, std::uint32_t> ids;
  for (const auto& [id, part] : piece.parts) {
    const auto fresh = free_id(used, 1);
    if (!fresh) break;
    ids.emplace(id, *fresh);
    used.push_back(*fresh);
  }
  for (Block& b : piece.blocks) renumber(b, ids);
  for (auto& [id, part] : piece.parts) {
    auto it = ids.find(id);
    if (it == ids.end()) continue;
    for (std::size_t i = 0; i < part.blocks.size(); ++i) {
      bool shows = false;
      each_para(part.blocks[i], [&](const para::Paragraph& p) {
        for (const auto& o : p.objects) shows = shows || !o.text_boxes().empty();
      });
      if (shows) renumber(part.blocks.make_mut(i), ids);
    }
    parts.insert_or_assign(it->second, std::move(part));
  }
  if (blocks.size() >= 2 && blocks.back().is_para() && blocks.back().para()->text.empty()) blocks.pop_back();
  blocks.insert(blocks.end(), std::make_move_iterator(piece.blocks.begin()),
                std::make_move_iterator(piece.blocks.end()));
}

Document Fragment::to_document() const {
  Document d;
  std::vector<BlockRef> refs;
  refs.reserve(blocks.size());
  for (const Block& b : blocks) refs.push_back(std::make_shared<Block>(b));
  d.body = BlockList(std::move(refs));
  d.ensure_nonempty();
  return d;
}

std::string Fragment::plain_text() const { return to_document().story_text(StoryRef::body(), TextMode::Plain); }

std::string Fragment::clipboard_text() const { return to_document().story_text(StoryRef::body(), TextMode::Shown); }

std::optional<std::pair<std::string, bool>> Fragment::sole_equation() const {
  std::optional<std::pair<std::string, bool>> found;
  for (const Block& b : blocks) {
    const para::Paragraph* p = b.para();
    if (p == nullptr) return std::nullopt;
    std::size_t i = 0;
    bool object_seen = false;
    while (i < p->text.size()) {
      if (p->text.compare(i, 3, para::OBJ) == 0) {
        if (object_seen || found || p->objects.empty()) return std::nullopt;
        const auto* eq = p->objects.front().as<para::Equation>();
        if (eq == nullptr) return std::nullopt;
        found = std::pair(eq->m.string_at("linear").value_or(""), eq->m.bool_at("display").value_or(false));
        object_seen = true;
        i += 3;
        continue;
      }
      const char32_t c = support::utf8::decode(p->text, i);
      if (!support::text::is_white_space(c)) return std::nullopt;
    }
  }
  return found;
}

}  // namespace paginex_doc::edit
