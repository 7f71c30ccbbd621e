// Content-control events, pairing, orphan repair and ranges. Recursion over
// cell lists is bounded by the 16-level scan limit.
#include "paginex/doc/control_marks.hpp"

#include <algorithm>

#include "paginex/doc/document.hpp"
#include "paginex/doc/edit.hpp"

namespace paginex_doc::control {

namespace {

constexpr std::size_t MAX_DEPTH = 16;
constexpr std::uint32_t MAX_TABLE_ENDS = 10000;

bool has_marks(const para::Paragraph& p) {
  return std::any_of(p.objects.begin(), p.objects.end(), [](const para::InlineObject& o) {
    return o.kind() == para::ObjectKind::ControlStart || o.kind() == para::ObjectKind::ControlEnd;
  });
}

template <class Get>
std::vector<ControlEvent> events_of(std::size_t n, Get&& get) {
  std::vector<ControlEvent> out;
  for (std::size_t i = 0; i < n; ++i) {
    const Block& b = get(i);
    if (const table::Table* t = b.table()) {
      for (const auto& c : t->controls.open) out.push_back({ControlEvent::Kind::Open, i, std::nullopt, &c});
      const std::uint32_t ends = std::min(t->controls.close, MAX_TABLE_ENDS);
      for (std::uint32_t k = 0; k < ends; ++k) out.push_back({ControlEvent::Kind::End, i, std::nullopt, nullptr});
      continue;
    }
    const para::Paragraph& p = *b.para();
    if (!has_marks(p)) continue;
    const auto offsets = p.object_offsets();
    for (std::size_t k = 0; k < offsets.size() && k < p.objects.size(); ++k) {
      if (const auto* s = p.objects[k].as<para::ControlStart>()) {
        out.push_back({ControlEvent::Kind::Start, i, offsets[k], &*s->control});
      } else if (p.objects[k].kind() == para::ObjectKind::ControlEnd) {
        out.push_back({ControlEvent::Kind::End, i, offsets[k], nullptr});
      }
    }
  }
  return out;
}

// Calls fn(cell blocks) for every cell of every table among the first n
// blocks, with the cell's (table, row, cell) indexes pushed on the path.
template <class Get, class Fn>
void each_cell_list(std::size_t n, Get&& get, std::vector<std::uint32_t>& path, Fn&& fn) {
  for (std::size_t i = 0; i < n; ++i) {
    const table::Table* t = get(i).table();
    if (t == nullptr) continue;
    for (std::size_t r = 0; r < t->rows.size(); ++r) {
      for (std::size_t c = 0; c < t->rows[r].cells.size(); ++c) {
        path.push_back(static_cast<std::uint32_t>(i));
        path.push_back(static_cast<std::uint32_t>(r));
        path.push_back(static_cast<std::uint32_t>(c));
        fn(t->rows[r].cells[c].blocks);
        path.resize(path.size() - 3);
      }
    }
  }
}

Path joined(const std::vector<std::uint32_t>& prefix, std::size_t index) {
  Path p(prefix);
  p.ix.push_back(static_cast<std::uint32_t>(std::min<std::size_t>(index, 0xFFFFFFFFu)));
  return p;
}

void orphans_top(const std::vector<ControlEvent>& events, std::vector<std::uint32_t>& path,
                 std::vector<InlineOrphan>& io, std::vector<BlockOrphan>& bo) {
  const EventPairs pairs = pair_events(events);
  for (std::size_t u : pairs.unmatched) {
    const ControlEvent& e = events[u];
    const Path p = joined(path, e.block_index);
    if (e.offset) {
      io.push_back({p, *e.offset});
    } else if (e.kind == ControlEvent::Kind::End) {
      bo.push_back({p, 0, false});
    } else {
      std::size_t k = 0;
      for (std::size_t j = 0; j < u; ++j) {
        if (events[j].kind == ControlEvent::Kind::Open && events[j].block_index == e.block_index) ++k;
      }
      bo.push_back({p, k, true});
    }
  }
}

}  // namespace

std::vector<ControlEvent> control_events(const BlockList& blocks) {
  return events_of(blocks.size(), [&](std::size_t i) -> const Block& { return blocks[i]; });
}

EventPairs pair_events(const std::vector<ControlEvent>& events) {
  EventPairs out;
  std::vector<std::size_t> stack;
  for (std::size_t j = 0; j < events.size(); ++j) {
    if (events[j].kind != ControlEvent::Kind::End) {
      stack.push_back(j);
      continue;
    }
    if (stack.empty()) {
      out.unmatched.push_back(j);
      continue;
    }
    const std::size_t s = stack.back();
    stack.pop_back();
    out.pairs.emplace_back(s, j, stack.size());
  }
  out.unmatched.insert(out.unmatched.end(), stack.begin(), stack.end());
  std::sort(out.unmatched.begin(), out.unmatched.end());
  return out;
}

void orphans(const BlockList& blocks, std::vector<std::uint32_t>& path, std::size_t depth,
             std::vector<InlineOrphan>& io, std::vector<BlockOrphan>& bo) {
  if (depth > MAX_DEPTH) return;
  orphans_top(control_events(blocks), path, io, bo);
  each_cell_list(
      blocks.size(), [&](std::size_t i) -> const Block& { return blocks[i]; }, path,
      [&](const BlockList& cell) { orphans(cell, path, depth + 1, io, bo); });
}

void balance_blocks(std::vector<Block>& blocks) {
  // One read-only scan first: a fragment without orphans is not copied.
  std::vector<InlineOrphan> io;
  std::vector<BlockOrphan> bo;
  std::vector<std::uint32_t> path;
  const auto get = [&](std::size_t i) -> const Block& { return blocks[i]; };
  orphans_top(events_of(blocks.size(), get), path, io, bo);
  each_cell_list(blocks.size(), get, path, [&](const BlockList& cell) { orphans(cell, path, 1, io, bo); });
  if (io.empty() && bo.empty()) return;
  std::vector<BlockRef> refs;
  refs.reserve(blocks.size());
  for (Block& b : blocks) refs.push_back(std::make_shared<Block>(std::move(b)));
  Document scratch;
  scratch.body = BlockList(std::move(refs));
  scratch.remove_orphans(StoryRef::body(), std::move(io), std::move(bo));
  for (std::size_t i = 0; i < blocks.size(); ++i) blocks[i] = scratch.body[i];
}

namespace {

void walk_controls_at(const BlockList& blocks, const std::function<void(const ContentControl&)>& visit,
                      std::size_t depth) {
  if (depth > MAX_DEPTH) return;
  for (const BlockRef& b : blocks) {
    if (const para::Paragraph* p = b->para()) {
      for (const auto& o : p->objects) {
        if (const auto* s = o.as<para::ControlStart>()) visit(*s->control);
      }
      continue;
    }
    const table::Table& t = *b->table();
    for (const auto& c : t.controls.open) visit(c);
    for (const auto& row : t.rows) {
      for (const auto& c : row.controls.open) visit(c);
      for (const auto& cell : row.cells) {
        for (const auto& c : cell.controls.open) visit(c);
        walk_controls_at(cell.blocks, visit, depth + 1);
      }
    }
  }
}

}  // namespace

void walk_controls(const BlockList& blocks, const std::function<void(const ContentControl&)>& visit) {
  walk_controls_at(blocks, visit, 0);
}

bool ControlRange::contains(const Pos& pos) const {
  if (pos.story != start.story) return false;
  const auto key = [](const Pos& p) { return std::tie(p.path, p.off); };
  const Pos cs = content_start();
  return key(cs) <= key(pos) && key(pos) <= key(end);
}

void scan(StoryRef story, const BlockList& blocks, std::vector<std::uint32_t>& path, std::size_t depth,
          std::vector<ControlRange>& out) {
  if (depth > MAX_DEPTH) return;
  const auto events = control_events(blocks);
  if (!events.empty()) {
    for (const auto& [s, e, d] : pair_events(events).pairs) {
      const ControlEvent& a = events[s];
      const ControlEvent& b = events[e];
      if (a.kind != ControlEvent::Kind::Start || b.kind != ControlEvent::Kind::End || !b.offset) continue;
      out.push_back(ControlRange{*a.control, Pos{story, joined(path, a.block_index), *a.offset},
                                 Pos{story, joined(path, b.block_index), *b.offset}, d});
    }
  }
  each_cell_list(
      blocks.size(), [&](std::size_t i) -> const Block& { return blocks[i]; }, path,
      [&](const BlockList& cell) { scan(story, cell, path, depth + 1, out); });
}

}  // namespace paginex_doc::control

namespace paginex_doc {

std::size_t Document::remove_orphans(StoryRef s, std::vector<control::InlineOrphan> io,
                                     std::vector<control::BlockOrphan> bo) {
  std::size_t count = 0;
  std::stable_sort(io.begin(), io.end(), [](const auto& a, const auto& b) {
    return std::tie(a.path, a.offset) < std::tie(b.path, b.offset);
  });
  for (auto it = io.rbegin(); it != io.rend(); ++it) {
    if (para(s, it->path) == nullptr) continue;
    auto p = para_mut(s, it->path);
    if (p && (*p)->remove(it->offset, it->offset + 3)) ++count;
  }
  std::stable_sort(bo.begin(), bo.end(), [](const auto& a, const auto& b) {
    if (a.path != b.path) return a.path < b.path;
    return a.index > b.index;
  });
  for (const auto& o : bo) {
    if (table(s, o.path) == nullptr) continue;
    auto t = table_mut(s, o.path);
    if (!t) continue;
    auto& wrap = (*t)->controls;
    if (o.opens && o.index < wrap.open.size()) {
      wrap.open.erase(wrap.open.begin() + static_cast<std::ptrdiff_t>(o.index));
      ++count;
    } else if (!o.opens && wrap.close > 0) {
      --wrap.close;
      ++count;
    }
  }
  return count;
}

std::vector<control::ControlRange> Document::control_ranges(StoryRef s) const {
  std::vector<control::ControlRange> out;
  const BlockList* l = story(s);
  if (l == nullptr) return out;
  std::vector<std::uint32_t> path;
  control::scan(s, *l, path, 0, out);
  return out;
}

std::optional<control::ControlRange> Document::control_at(const Pos& pos) const {
  const para::Paragraph* p = para_at(pos);
  if (p == nullptr) return std::nullopt;
  const bool marks_here = std::any_of(p->objects.begin(), p->objects.end(), [](const para::InlineObject& o) {
    return o.kind() == para::ObjectKind::ControlStart || o.kind() == para::ObjectKind::ControlEnd;
  });
  // A story without controls costs one pass over its objects.
  if (!marks_here && !story_has_controls(pos.story)) return std::nullopt;
  std::optional<control::ControlRange> best;
  for (auto& r : control_ranges(pos.story)) {
    if (!r.contains(pos)) continue;
    if (!best || std::tie(best->start.path, best->start.off) <= std::tie(r.start.path, r.start.off))
      best = std::move(r);
  }
  return best;
}

Pos Document::typing_pos(const Pos& pos) const {
  const para::Paragraph* p = para_at(pos);
  if (p == nullptr) return pos;
  const auto block_start_at = [&](std::size_t off) {
    const auto* o = p->object_at(off);
    const auto* s = o == nullptr ? nullptr : o->as<para::ControlStart>();
    return s != nullptr && s->control->block();
  };
  if (pos.off % 3 == 0) {
    bool all = true;
    for (std::size_t off = 0; off <= pos.off && all; off += 3) all = block_start_at(off);
    if (all) {
      Pos out = pos;
      while (block_start_at(out.off)) out.off += 3;
      return out;
    }
  }
  const auto end_at = [&](std::size_t off) {
    const auto* o = p->object_at(off);
    return o != nullptr && o->kind() == para::ObjectKind::ControlEnd;
  };
  if (pos.off == p->text.size() && pos.off >= 3 && end_at(pos.off - 3)) {
    const auto ranges = control_ranges(pos.story);
    Pos out = pos;
    while (out.off >= 3 && end_at(out.off - 3)) {
      const bool block_end = std::any_of(ranges.begin(), ranges.end(), [&](const control::ControlRange& r) {
        return r.end.path == pos.path && r.end.off == out.off - 3 && r.control.block();
      });
      if (!block_end) break;
      out.off -= 3;
      if (out.off < 3) break;
    }
    return out;
  }
  return pos;
}

control::ContentControl* Document::control_mut(const Pos& pos) {
  if (para_at(pos) == nullptr) return nullptr;
  auto p = para_mut(pos.story, pos.path);
  if (!p) return nullptr;
  (*p)->rev = para::next_rev();
  para::InlineObject* o = (*p)->object_at_mut(pos.off);
  auto* s = o == nullptr ? nullptr : o->as<para::ControlStart>();
  return s == nullptr ? nullptr : &*s->control;
}

std::string Document::control_text(const control::ControlRange& range) const {
  const Pos from = range.content_start();
  const Pos& to = range.end;
  std::string out;
  for (const Path& path : paths_between(from, to)) {
    const para::Paragraph* p = para(from.story, path);
    if (p == nullptr) continue;
    if (!out.empty()) out.push_back('\n');
    const std::size_t a = path == from.path ? from.off : 0;
    const std::size_t b = path == to.path ? to.off : p->text.size();
    if (a >= b || !p->is_boundary(a) || !p->is_boundary(b)) continue;
    std::size_t k = p->objects_before(a);
    std::size_t i = a;
    while (i < b) {
      if (p->text.compare(i, 3, para::OBJ) == 0) {
        if (k < p->objects.size()) out += p->objects[k].plain_text();
        ++k;
        i += 3;
      } else {
        out.push_back(p->text[i++]);
      }
    }
  }
  return out;
}

std::size_t Document::fillable_controls() const {
  std::size_t n = 0;
  for (StoryRef s : story_refs()) {
    for (const auto& r : control_ranges(s)) {
      const auto lock = r.control.lock();
      if (lock == control::ControlLock::Unlocked || lock == control::ControlLock::SdtLocked) ++n;
    }
  }
  return n;
}

}  // namespace paginex_doc
