// The editing primitives of a document. Each one checks everything it can
// fail on before it changes anything (the address, the offsets, the bounds of
// what enters), then changes the document through the mutable resolvers, so
// that only the blocks on the addressed path are copied away from snapshots.
#include "paginex/doc/edit.hpp"

#include <algorithm>

#include "paginex/doc/internal.hpp"

namespace paginex_doc {

std::expected<Pos, DocError> Document::insert_text(const Pos& pos, std::string_view text,
                                                   const props::CharProps& props) {
  auto p = para_mut(pos.story, pos.path);
  if (!p) return std::unexpected(p.error());
  auto n = (*p)->insert_text(pos.off, text, props);
  if (!n) return std::unexpected(n.error());
  return Pos{pos.story, pos.path, pos.off + *n};
}

std::expected<Pos, DocError> Document::insert_object(const Pos& pos, para::InlineObject object,
                                                     const props::CharProps& props) {
  if (auto ok = check_entering(object); !ok) return std::unexpected(ok.error());
  auto p = para_mut(pos.story, pos.path);
  if (!p) return std::unexpected(p.error());
  if (auto ok = (*p)->insert_object(pos.off, std::move(object), props); !ok) return std::unexpected(ok.error());
  return Pos{pos.story, pos.path, pos.off + 3};
}

std::expected<Pos, DocError> Document::split_paragraph(const Pos& pos) {
  auto p = para_mut(pos.story, pos.path);
  if (!p) return std::unexpected(p.error());
  auto tail = (*p)->split_off(pos.off);
  if (!tail) return std::unexpected(tail.error());
  auto l = container_mut(pos.story, pos.path);
  if (!l) return std::unexpected(l.error());
  const std::size_t at = std::min<std::size_t>(pos.path.last() + 1u, (*l)->size());
  (*l)->insert(at, para_block(std::move(*tail)));
  const Path next = pos.path.empty() ? Path{1} : pos.path.with_last(pos.path.last() + 1);
  return Pos{pos.story, next, 0};
}

std::expected<void, DocError> check_range_ends(const Document& d, const Pos& a, const Pos& b, bool offsets) {
  if (a.story != b.story) return std::unexpected(DocError::message("range spans stories"));
  for (const Pos* p : {&a, &b}) {
    const para::Paragraph* pp = d.para_at(*p);
    if (pp == nullptr) return std::unexpected(DocError::no_paragraph(p->path));
    if (offsets && !pp->is_boundary(p->off)) return std::unexpected(DocError::not_char_boundary(p->off));
  }
  return {};
}

std::expected<void, DocError> Document::format_range(const Pos& a, const Pos& b,
                                                     const std::function<void(props::CharProps&)>& patch) {
  const auto [start, end] = edit::order(a, b);
  // A stale end would otherwise format up to the end of the story.
  if (auto ok = check_range_ends(*this, start, end, true); !ok) return ok;
  const std::vector<Path> paths = paths_between(start, end);
  // Every paragraph's byte range is checked before the first is formatted.
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  spans.reserve(paths.size());
  for (const Path& path : paths) {
    const para::Paragraph* p = para(start.story, path);
    if (p == nullptr) return std::unexpected(DocError::no_paragraph(path));
    const std::size_t from = path == start.path ? start.off : 0;
    const std::size_t to = path == end.path ? end.off : p->text.size();
    if (!p->is_boundary(std::min(from, to))) return std::unexpected(DocError::not_char_boundary(std::min(from, to)));
    if (!p->is_boundary(std::max(from, to))) return std::unexpected(DocError::not_char_boundary(std::max(from, to)));
    spans.emplace_back(from, to);
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    para::Paragraph* p = *para_mut(start.story, paths[i]);
    const auto [from, to] = spans[i];
    if (auto ok = p->format(from, to, patch); !ok) return ok;
    if (from == 0 && to == p->text.size()) {
      // The mark takes the range's formatting but never a hyperlink.
      props::CharProps m = p->mark;
      const std::optional<std::string> old_style = m.style();
      patch(m);
      if (m.link()) {
        m.set_link(std::nullopt);
        m.set_style(old_style == std::optional<std::string>("Hyperlink") ? std::nullopt : old_style);
      }
      p->mark = std::move(m);
    }
  }
  return {};
}

std::expected<void, DocError> Document::format_paragraphs(const Pos& a, const Pos& b,
                                                          const std::function<void(props::ParaProps&)>& patch) {
  if (auto ok = check_range_ends(*this, a, b, false); !ok) return ok;
  const std::vector<Path> paths = para_paths_in(a, b);
  for (const Path& path : paths) {
    if (para(a.story, path) == nullptr) return std::unexpected(DocError::no_paragraph(path));
  }
  for (const Path& path : paths) {
    para::Paragraph* p = *para_mut(a.story, path);
    patch(p->props);
    p->rev = para::next_rev();
  }
  return {};
}

std::size_t Document::restyle(std::string_view old_id, const std::optional<std::string>& new_id) {
  std::size_t count = 0;
  auto restyle_list = [&](BlockList& l) {
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (edit::uses_style(l[i], old_id, 0)) count += edit::restyle_block(l.make_mut(i), old_id, new_id, 0);
    }
  };
  restyle_list(body);
  for (const auto& [id, part] : *parts) {
    const bool uses = std::any_of(part.blocks.begin(), part.blocks.end(),
                                  [&](const BlockRef& b) { return edit::uses_style(*b, old_id, 0); });
    if (uses) restyle_list(parts.mut().at(id).blocks);
  }
  return count;
}

std::expected<void, DocError> Document::insert_block(StoryRef s, const Path& p, BlockRef block) {
  const BlockList* l = container(s, p);
  if (l == nullptr)
    return std::unexpected(p.well_formed() && story(s) == nullptr ? DocError::no_story(s) : DocError::no_paragraph(p));
  if (p.last() > l->size()) return std::unexpected(DocError::no_paragraph(p));
  if (auto ok = check_entering(*block, list_depth_of(p)); !ok) return ok;
  BlockList* list = *container_mut(s, p);
  list->insert(p.last(), repaired(std::move(block)));
  // A list never ends with a table.
  if (list->back().is_table()) list->push_back(para_block(para::Paragraph()));
  return {};
}

std::expected<BlockRef, DocError> Document::remove_block(StoryRef s, const Path& p) {
  const BlockList* l = container(s, p);
  if (l == nullptr)
    return std::unexpected(p.well_formed() && story(s) == nullptr ? DocError::no_story(s) : DocError::no_paragraph(p));
  if (p.last() >= l->size()) return std::unexpected(DocError::no_paragraph(p));
  BlockList* list = *container_mut(s, p);
  BlockRef out = list->take(p.last());
  if (list->empty() || list->back().is_table()) list->push_back(para_block(para::Paragraph()));
  // An undo snapshot that shares the block keeps its own.
  if (out.use_count() != 1) out = std::make_shared<Block>(*out);
  return out;
}

std::expected<void, DocError> Document::set_story(StoryRef s, BlockList blocks) {
  if (story(s) == nullptr) return std::unexpected(DocError::no_story(s));
  for (const BlockRef& b : blocks) {
    if (auto ok = check_entering(*b, 0); !ok) return ok;
  }
  repair_list(blocks);
  *story_list_mut(s) = std::move(blocks);
  return {};
}

bool Document::remove_section_break(std::size_t i) {
  if (i >= body.size() || !body[i].is_para() || !body[i].para()->section) return false;
  std::unique_ptr<section::SectionProps> removed = std::move(body.make_mut(i).para()->section);
  section_mut(i).absorb(*removed);
  return true;
}

void Document::normalize_runs() {
  auto all = [](BlockList& l) {
    for (std::size_t i = 0; i < l.size(); ++i)
      edit::each_para_mut(l.make_mut(i), [](para::Paragraph& p) { p.normalize(); });
  };
  all(body);
  if (!parts->empty()) {
    for (auto& [id, part] : parts.mut()) all(part.blocks);
  }
}

}  // namespace paginex_doc

namespace paginex_doc::edit {

namespace {

bool para_uses(const para::Paragraph& p, std::string_view id) {
  if (p.props.style() == std::optional<std::string>(id) || p.mark.style() == std::optional<std::string>(id))
    return true;
  return std::any_of(p.runs.begin(), p.runs.end(),
                     [&](const para::Run& r) { return r.props.style() == std::optional<std::string>(id); });
}

}  // namespace

bool uses_style(const Block& block, std::string_view id, std::size_t depth) {
  if (const para::Paragraph* p = block.para()) return para_uses(*p, id);
  if (depth >= WALK_DEPTH) return false;
  for (const auto& row : block.table()->rows) {
    for (const auto& cell : row.cells) {
      for (const BlockRef& b : cell.blocks) {
        if (uses_style(*b, id, depth + 1)) return true;
      }
    }
  }
  return false;
}

std::size_t restyle_block(Block& block, std::string_view old_id, const std::optional<std::string>& new_id,
                          std::size_t depth) {
  if (para::Paragraph* p = block.para()) {
    bool changed = false;
    const std::optional<std::string> old(old_id);
    const auto to = new_id ? std::optional<std::string_view>(*new_id) : std::nullopt;
    if (p->props.style() == old) {
      p->props.set_style(to);
      changed = true;
    }
    if (p->mark.style() == old) {
      p->mark.set_style(to);
      changed = true;
    }
    for (auto& r : p->runs) {
      if (r.props.style() == old) {
        r.props.set_style(to);
        changed = true;
      }
    }
    if (!changed) return 0;
    p->normalize();
    p->rev = para::next_rev();
    return 1;
  }
  if (depth > WALK_DEPTH - 1) return 0;
  std::size_t count = 0;
  for (auto& row : block.table()->rows) {
    for (auto& cell : row.cells) {
      for (std::size_t i = 0; i < cell.blocks.size(); ++i) {
        if (uses_style(cell.blocks[i], old_id, depth + 1)) {
          count += restyle_block(cell.blocks.make_mut(i), old_id, new_id, depth + 1);
        }
      }
    }
  }
  return count;
}

}  // namespace paginex_doc::edit
