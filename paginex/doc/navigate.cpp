// Resolving addresses, listing paragraphs and moving between them.
// Read-only resolvers never copy; the mutable ones first resolve read-only
// (so a bad address changes nothing) and then unshare exactly the blocks on
// the path. The walks enter tables to WALK_DEPTH levels and recurse only that
// deep; each_para and each_para_mut keep an explicit stack.
#include <algorithm>
#include <cassert>
#include <deque>

#include "paginex/doc/document.hpp"
#include "paginex/doc/edit.hpp"
#include "paginex/doc/internal.hpp"

namespace paginex_doc {

namespace {

std::size_t triples(const Path& p) { return p.ix.empty() ? 0 : (p.ix.size() - 1) / 3; }

// The cell list reached by the triples of the path from `list`, or nullptr.
const BlockList* descend(const BlockList* list, const Path& p) {
  const std::size_t n = triples(p);
  for (std::size_t t = 0; t < n && list != nullptr; ++t) {
    const std::uint32_t bi = p.ix[3 * t];
    const std::uint32_t ri = p.ix[3 * t + 1];
    const std::uint32_t ci = p.ix[3 * t + 2];
    if (bi >= list->size()) return nullptr;
    const table::Table* tb = (*list)[bi].table();
    if (tb == nullptr || ri >= tb->rows.size() || ci >= tb->rows[ri].cells.size()) return nullptr;
    list = &tb->rows[ri].cells[ci].blocks;
  }
  return list;
}

}  // namespace

std::vector<StoryRef> Document::story_refs() const {
  std::vector<StoryRef> out{StoryRef::body()};
  for (const auto& [id, part] : *parts) out.push_back(StoryRef::part(id));
  return out;
}

const BlockList* Document::story(StoryRef s) const {
  if (s.is_body()) return &body;
  auto it = parts->find(*s.part_id());
  return it == parts->end() ? nullptr : &it->second.blocks;
}

BlockList* Document::story_list_mut(StoryRef s) {
  if (s.is_body()) return &body;
  if (parts->find(*s.part_id()) == parts->end()) return nullptr;
  return &parts.mut().at(*s.part_id()).blocks;
}

const BlockList* Document::container(StoryRef s, const Path& p) const {
  if (!p.well_formed()) return nullptr;
  return descend(story(s), p);
}

const Block* Document::block(StoryRef s, const Path& p) const {
  const BlockList* l = container(s, p);
  if (l == nullptr || p.last() >= l->size()) return nullptr;
  return &(*l)[p.last()];
}

const para::Paragraph* Document::para(StoryRef s, const Path& p) const {
  const Block* b = block(s, p);
  return b == nullptr ? nullptr : b->para();
}

const table::Table* Document::table(StoryRef s, const Path& p) const {
  const Block* b = block(s, p);
  return b == nullptr ? nullptr : b->table();
}

std::expected<BlockList*, DocError> Document::container_mut(StoryRef s, const Path& p) {
  if (!p.well_formed()) return std::unexpected(DocError::no_paragraph(p));
  const BlockList* l = story(s);
  if (l == nullptr) return std::unexpected(DocError::no_story(s));
  if (descend(l, p) == nullptr) return std::unexpected(DocError::no_paragraph(p));
  BlockList* list = story_list_mut(s);
  const std::size_t n = triples(p);
  for (std::size_t t = 0; t < n; ++t) {
    table::Table* tb = list->make_mut(p.ix[3 * t]).table();
    list = &tb->rows[p.ix[3 * t + 1]].cells[p.ix[3 * t + 2]].blocks;
  }
  return list;
}

std::expected<para::Paragraph*, DocError> Document::para_mut(StoryRef s, const Path& p) {
  if (p.well_formed() && story(s) != nullptr && para(s, p) == nullptr)
    return std::unexpected(DocError::no_paragraph(p));
  auto l = container_mut(s, p);
  if (!l) return std::unexpected(l.error());
  return (*l)->make_mut(p.last()).para();
}

std::expected<table::Table*, DocError> Document::table_mut(StoryRef s, const Path& p) {
  if (p.well_formed() && story(s) != nullptr && table(s, p) == nullptr)
    return std::unexpected(DocError::no_paragraph(p));
  auto l = container_mut(s, p);
  if (!l) return std::unexpected(l.error());
  return (*l)->make_mut(p.last()).table();
}

std::vector<SectionEntry> Document::sections() const {
  std::vector<SectionEntry> out;
  std::size_t i = 0;
  for (const BlockRef& b : body) {
    if (const para::Paragraph* p = b->para(); p != nullptr && p->section) out.push_back({i, p->section.get()});
    ++i;
  }
  out.push_back({body.empty() ? 0 : body.size() - 1, &*last_section});
  return out;
}

std::size_t Document::section_index_of(std::size_t i) const {
  const auto list = sections();
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k].end >= i) return k;
  }
  return 0;
}

section::SectionProps& Document::section_mut(std::size_t i) {
  const auto list = sections();
  std::size_t k = 0;
  while (k < list.size() && list[k].end < i) ++k;
  if (k >= list.size() - 1) return last_section.mut();
  const std::size_t end = list[k].end;
  if (end < body.size() && body[end].is_para() && body[end].para()->section) {
    return *body.make_mut(end).para()->section;
  }
  return last_section.mut();
}

// ---- Walks ----

void walk(const BlockList& blocks, std::vector<std::uint32_t>& prefix, std::vector<Path>& out, std::size_t depth) {
  if (depth > WALK_DEPTH) return;
  std::uint32_t i = 0;
  for (const BlockRef& b : blocks) {
    prefix.push_back(i);
    if (b->is_para()) {
      out.emplace_back(prefix);
    } else {
      const table::Table& t = *b->table();
      for (std::uint32_t r = 0; r < t.rows.size(); ++r) {
        for (std::uint32_t c = 0; c < t.rows[r].cells.size(); ++c) {
          prefix.push_back(r);
          prefix.push_back(c);
          walk(t.rows[r].cells[c].blocks, prefix, out, depth + 1);
          prefix.resize(prefix.size() - 2);
        }
      }
    }
    prefix.pop_back();
    ++i;
  }
}

namespace {

// -1: p is before q on their common length, 1: after, 0: equal there.
int cmp_common(const std::vector<std::uint32_t>& p, const std::vector<std::uint32_t>& q) {
  const std::size_t n = std::min(p.size(), q.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
  }
  return 0;
}

}  // namespace

void walk_between(const BlockList& blocks, std::vector<std::uint32_t>& prefix, std::vector<Path>& out,
                  std::size_t depth, const Path& start, const Path& end) {
  if (depth > WALK_DEPTH) return;
  std::uint32_t i = 0;
  for (const BlockRef& b : blocks) {
    prefix.push_back(i++);
    if (cmp_common(prefix, end.ix) > 0) {
      prefix.pop_back();
      return;
    }
    if (cmp_common(prefix, start.ix) < 0) {
      prefix.pop_back();
      continue;
    }
    if (b->is_para()) {
      if (start.ix <= prefix && prefix <= end.ix) out.emplace_back(prefix);
    } else {
      const table::Table& t = *b->table();
      for (std::uint32_t r = 0; r < t.rows.size(); ++r) {
        for (std::uint32_t c = 0; c < t.rows[r].cells.size(); ++c) {
          prefix.push_back(r);
          prefix.push_back(c);
          if (cmp_common(prefix, start.ix) >= 0 && cmp_common(prefix, end.ix) <= 0) {
            walk_between(t.rows[r].cells[c].blocks, prefix, out, depth + 1, start, end);
          }
          prefix.resize(prefix.size() - 2);
        }
      }
    }
    prefix.pop_back();
  }
}

std::vector<Path> Document::para_paths(StoryRef s) const {
  std::vector<Path> out;
  const BlockList* l = story(s);
  if (l == nullptr) return out;
  std::vector<std::uint32_t> prefix;
  walk(*l, prefix, out, 0);
  return out;
}

std::vector<Path> Document::paths_between(const Pos& a, const Pos& b) const {
  const auto [start, end] = edit::order(a, b);
  std::vector<Path> out;
  if (start.story != end.story) return out;
  const BlockList* l = story(start.story);
  if (l == nullptr) return out;
  std::vector<std::uint32_t> prefix;
  walk_between(*l, prefix, out, 0, start.path, end.path);
  return out;
}

std::vector<Path> Document::para_paths_in(const Pos& a, const Pos& b) const {
  std::vector<Path> out = paths_between(a, b);
  const Pos& later = edit::order(a, b).second;
  const Pos& earlier = edit::order(a, b).first;
  if (later.off == 0 && earlier.path != later.path && out.size() >= 2 && out.back() == later.path) out.pop_back();
  return out;
}

// ---- Neighbours ----
// The neighbour of a paragraph is found from its own place: the blocks after
// (before) it in its list, then the following (preceding) cells of its
// table, then the blocks after (before) that table, and so on outwards. Only
// the paragraphs the walk lists are found (cells at most WALK_DEPTH deep).

namespace {

std::optional<Path> edge_para(const Block& b, std::vector<std::uint32_t>& path, std::size_t list_depth, bool forward);

// The first (forward) or last paragraph among blocks [from, to) of a list.
std::optional<Path> edge_in_list(const BlockList& l, std::vector<std::uint32_t>& prefix, std::size_t list_depth,
                                 bool forward, std::size_t from, std::size_t to) {
  for (std::size_t n = from; n < to; ++n) {
    const std::size_t i = forward ? n : to - 1 - (n - from);
    prefix.push_back(static_cast<std::uint32_t>(i));
    auto found = edge_para(l[i], prefix, list_depth, forward);
    prefix.pop_back();
    if (found) return found;
  }
  return std::nullopt;
}

// Searches the cells of a table (in a list at `list_depth`) in walk order
// (forward) or against it, taking only the cells that `take` accepts.
template <class Take>
std::optional<Path> edge_in_cells(const table::Table& t, std::vector<std::uint32_t>& prefix, std::size_t list_depth,
                                  bool forward, Take&& take) {
  if (list_depth + 1 > WALK_DEPTH) return std::nullopt;
  const std::size_t rows = t.rows.size();
  for (std::size_t rn = 0; rn < rows; ++rn) {
    const std::size_t r = forward ? rn : rows - 1 - rn;
    const std::size_t cells = t.rows[r].cells.size();
    for (std::size_t cn = 0; cn < cells; ++cn) {
      const std::size_t c = forward ? cn : cells - 1 - cn;
      if (!take(r, c)) continue;
      prefix.push_back(static_cast<std::uint32_t>(r));
      prefix.push_back(static_cast<std::uint32_t>(c));
      const BlockList& l = t.rows[r].cells[c].blocks;
      auto found = edge_in_list(l, prefix, list_depth + 1, forward, 0, l.size());
      prefix.resize(prefix.size() - 2);
      if (found) return found;
    }
  }
  return std::nullopt;
}

std::optional<Path> edge_para(const Block& b, std::vector<std::uint32_t>& path, std::size_t list_depth, bool forward) {
  if (b.is_para()) return Path(path);
  return edge_in_cells(*b.table(), path, list_depth, forward, [](std::size_t, std::size_t) { return true; });
}

}  // namespace

namespace {

std::optional<Path> neighbour(const Document& d, StoryRef s, const Path& p, bool next) {
  if (d.para(s, p) == nullptr || p.empty() || triples(p) > WALK_DEPTH) return std::nullopt;
  std::vector<std::uint32_t> cur = p.ix;
  for (;;) {
    const Path here(cur);
    const BlockList* l = d.container(s, here);
    const std::size_t idx = cur.back();
    const std::size_t depth = triples(here);
    cur.pop_back();  // the prefix of the list
    auto found =
        next ? edge_in_list(*l, cur, depth, true, idx + 1, l->size()) : edge_in_list(*l, cur, depth, false, 0, idx);
    if (found) return found;
    if (cur.empty()) return std::nullopt;
    // Climb to the enclosing cell: the other cells of its table, then the
    // blocks around the table.
    const std::size_t c = cur.back();
    cur.pop_back();
    const std::size_t r = cur.back();
    cur.pop_back();
    const Path table_path(cur);
    const table::Table* t = d.table(s, table_path);
    std::vector<std::uint32_t> tprefix = cur;
    found = edge_in_cells(*t, tprefix, depth - 1, next, [&](std::size_t rr, std::size_t cc) {
      return next ? (rr > r || (rr == r && cc > c)) : (rr < r || (rr == r && cc < c));
    });
    if (found) return found;
  }
}

}  // namespace

std::optional<Path> Document::next_para(StoryRef s, const Path& p) const { return neighbour(*this, s, p, true); }
std::optional<Path> Document::prev_para(StoryRef s, const Path& p) const { return neighbour(*this, s, p, false); }

Pos Document::start_of(StoryRef s) const {
  const BlockList* l = story(s);
  std::vector<std::uint32_t> prefix;
  std::optional<Path> p = l == nullptr ? std::nullopt : edge_in_list(*l, prefix, 0, true, 0, l->size());
  return Pos{s, p.value_or(Path{0}), 0};
}

Pos Document::end_of(StoryRef s) const {
  const BlockList* l = story(s);
  std::vector<std::uint32_t> prefix;
  std::optional<Path> p = l == nullptr ? std::nullopt : edge_in_list(*l, prefix, 0, false, 0, l->size());
  Pos out{s, p.value_or(Path{0}), 0};
  if (const para::Paragraph* para = this->para(s, out.path)) out.off = para->text.size();
  return out;
}

Pos Document::clamp(const Pos& pos) const {
  if (const para::Paragraph* p = para(pos.story, pos.path)) {
    return Pos{pos.story, pos.path, para::floor_boundary(p->text, pos.off)};
  }
  const StoryRef s = story(pos.story) == nullptr ? StoryRef::body() : pos.story;
  const std::vector<Path> paths = para_paths(s);
  Path chosen{0};
  if (!paths.empty()) {
    auto it = std::upper_bound(paths.begin(), paths.end(), pos.path);
    chosen = it == paths.begin() ? paths.front() : *(it - 1);
  }
  const para::Paragraph* p = para(s, chosen);
  return Pos{s, chosen, p == nullptr ? 0 : para::floor_boundary(p->text, pos.off)};
}

std::vector<StoryRef> Document::reachable(const std::vector<StoryRef>& roots, const Refs& refs) const {
  std::vector<StoryRef> out = roots;
  std::set<StoryRef> seen(roots.begin(), roots.end());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const BlockList* l = story(out[i]);
    if (l == nullptr) continue;
    std::vector<std::pair<std::uint32_t, std::vector<PartKind>>> found;
    for (const BlockRef& b : *l) {
      edit::each_para(*b, [&](const para::Paragraph& p) {
        for (const auto& o : p.objects) {
          auto r = refs(o);
          found.insert(found.end(), std::make_move_iterator(r.begin()), std::make_move_iterator(r.end()));
        }
      });
    }
    for (const auto& [id, kinds] : found) {
      auto it = parts->find(id);
      if (it == parts->end() || std::find(kinds.begin(), kinds.end(), it->second.kind) == kinds.end()) continue;
      if (seen.insert(StoryRef::part(id)).second) out.push_back(StoryRef::part(id));
    }
  }
  return out;
}

}  // namespace paginex_doc

namespace paginex_doc::edit {

std::pair<Pos, Pos> order(const Pos& a, const Pos& b) {
  if (b < a) return {b, a};
  return {a, b};
}

namespace {

template <class BlockT, class Visit, class Push>
void each_para_impl(BlockT& block, Visit&& visit, Push&& push_cells) {
  std::vector<BlockT*> stack{&block};
  while (!stack.empty()) {
    BlockT* b = stack.back();
    stack.pop_back();
    if (auto* p = b->para()) {
      visit(*p);
    } else {
      push_cells(*b, stack);
    }
  }
}

}  // namespace

void each_para(const Block& block, const std::function<void(const para::Paragraph&)>& visit) {
  each_para_impl(block, visit, [](const Block& b, std::vector<const Block*>& stack) {
    const table::Table& t = *b.table();
    for (auto r = t.rows.rbegin(); r != t.rows.rend(); ++r) {
      for (auto c = r->cells.rbegin(); c != r->cells.rend(); ++c) {
        for (std::size_t i = c->blocks.size(); i-- > 0;) stack.push_back(&c->blocks[i]);
      }
    }
  });
}

void each_para_mut(Block& block, const std::function<void(para::Paragraph&)>& visit) {
  each_para_impl(block, visit, [](Block& b, std::vector<Block*>& stack) {
    table::Table& t = *b.table();
    for (auto r = t.rows.rbegin(); r != t.rows.rend(); ++r) {
      for (auto c = r->cells.rbegin(); c != r->cells.rend(); ++c) {
        for (std::size_t i = c->blocks.size(); i-- > 0;) stack.push_back(&c->blocks.make_mut(i));
      }
    }
  });
}

bool deeper_than_walk(const Block& block, std::size_t depth) {
  std::vector<std::pair<const Block*, std::size_t>> stack{{&block, depth}};
  while (!stack.empty()) {
    const auto [b, d] = stack.back();
    stack.pop_back();
    const table::Table* t = b->table();
    if (t == nullptr) continue;
    if (d >= WALK_DEPTH) {
      for (const auto& row : t->rows) {
        if (!row.cells.empty()) return true;
      }
      continue;
    }
    for (const auto& row : t->rows) {
      for (const auto& cell : row.cells) {
        for (const BlockRef& c : cell.blocks) stack.emplace_back(c.get(), d + 1);
      }
    }
  }
  return false;
}

}  // namespace paginex_doc::edit

namespace paginex_doc {

std::optional<Path> edge_para_in(const Block& block, const Path& block_path, std::size_t list_depth, bool first) {
  std::vector<std::uint32_t> prefix = block_path.ix;
  return edge_para(block, prefix, list_depth, first);
}

}  // namespace paginex_doc
