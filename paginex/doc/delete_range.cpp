// Deleting everything between two positions of one story. Both ends are
// checked before anything changes, and every later step works on offsets
// already known to be valid, so a deletion never stops half-way.
// Content-control marks whose partner lies outside the range survive it;
// paragraphs merge only within one block list, or where whole tables went.
#include <algorithm>

#include "paginex/doc/edit.hpp"
#include "paginex/doc/internal.hpp"

namespace paginex_doc {

namespace {

using Mark = std::pair<Path, std::size_t>;

bool has_control_marks(const para::Paragraph& p) {
  return std::any_of(p.objects.begin(), p.objects.end(), [](const para::InlineObject& o) {
    return o.kind() == para::ObjectKind::ControlStart || o.kind() == para::ObjectKind::ControlEnd;
  });
}

// The character formatting of the run that covers `off`, or the mark.
props::CharProps covering_props(const para::Paragraph& p, std::size_t off) {
  std::size_t s = 0;
  for (const auto& r : p.runs) {
    if (s <= off && off < s + r.len) return r.props;
    s += r.len;
  }
  return p.mark;
}

}  // namespace

std::expected<Pos, DocError> Document::delete_range(const Pos& a, const Pos& b) {
  const auto [start, end] = edit::order(a, b);
  if (start.story != end.story) return std::unexpected(DocError::message("range spans stories"));
  if (start == end) return start;
  if (auto ok = check_range_ends(*this, start, end, true); !ok) return std::unexpected(ok.error());
  const std::vector<Path> paths = paths_between(start, end);

  // ---- The control marks that must survive ----
  std::vector<Mark> keep;
  const bool any_marks = std::any_of(paths.begin(), paths.end(), [&](const Path& p) {
    const para::Paragraph* pp = para(start.story, p);
    return pp != nullptr && has_control_marks(*pp);
  });
  if (any_marks) {
    const auto inside = [&](const Path& p, std::size_t u) {
      return std::tie(p, u) >= std::tie(start.path, start.off) && (p < end.path || (p == end.path && u + 3 <= end.off));
    };
    std::vector<Mark> reported;
    for (const auto& r : control_ranges(start.story)) {
      reported.emplace_back(r.start.path, r.start.off);
      reported.emplace_back(r.end.path, r.end.off);
      const bool si = inside(r.start.path, r.start.off);
      const bool ei = inside(r.end.path, r.end.off);
      if (si && !ei) keep.emplace_back(r.start.path, r.start.off);
      if (ei && !si) keep.emplace_back(r.end.path, r.end.off);
    }
    for (const Path& path : paths) {
      const para::Paragraph* p = para(start.story, path);
      if (p == nullptr || !has_control_marks(*p)) continue;
      const auto offsets = p->object_offsets();
      for (std::size_t k = 0; k < offsets.size() && k < p->objects.size(); ++k) {
        const auto kind = p->objects[k].kind();
        if (kind != para::ObjectKind::ControlStart && kind != para::ObjectKind::ControlEnd) continue;
        const std::size_t u = offsets[k];
        if (!inside(path, u) || std::find(reported.begin(), reported.end(), Mark(path, u)) != reported.end()) continue;
        // A marker paired with a table's control mark stays.
        const BlockList* list = container(start.story, path);
        const auto events = control::control_events(*list);
        const auto pairs = control::pair_events(events);
        for (const auto& [s, e, d] : pairs.pairs) {
          const control::ControlEvent& es = events[s];
          const control::ControlEvent& ee = events[e];
          const bool mine_s = es.offset && es.block_index == path.last() && *es.offset == u;
          const bool mine_e = ee.offset && ee.block_index == path.last() && *ee.offset == u;
          const bool other_block_level =
              mine_s ? !ee.offset : (mine_e ? es.kind == control::ControlEvent::Kind::Open : false);
          if ((mine_s || mine_e) && other_block_level) keep.emplace_back(path, u);
        }
      }
    }
    std::stable_sort(keep.begin(), keep.end());
    keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
  }
  const auto kept = [&](const Path& path) {
    std::vector<std::size_t> out;
    for (const auto& [p, u] : keep) {
      if (p == path) out.push_back(u);
    }
    return out;
  };

  // ---- Case 1: one paragraph ----
  if (start.path == end.path) {
    para::Paragraph* p = *para_mut(start.story, start.path);
    if (auto ok = p->delete_except(start.off, end.off, kept(start.path)); !ok) return std::unexpected(ok.error());
    return start;
  }

  const bool same_list = start.path.size() == end.path.size() &&
                         std::equal(start.path.ix.begin(), start.path.ix.end() - 1, end.path.ix.begin());
  // ---- Case 2: paragraphs of one block list ----
  if (same_list) {
    const std::size_t ia = start.path.last();
    const std::size_t ib = end.path.last();
    std::vector<std::pair<para::InlineObject, props::CharProps>> carried;
    for (const auto& [path, u] : keep) {
      if (path == start.path || path == end.path) continue;
      const para::Paragraph* p = para(start.story, path);
      if (const para::InlineObject* o = p == nullptr ? nullptr : p->object_at(u))
        carried.emplace_back(*o, covering_props(*p, u));
    }
    {
      para::Paragraph* first = *para_mut(start.story, start.path);
      if (auto ok = first->delete_except(start.off, first->text.size(), kept(start.path)); !ok)
        return std::unexpected(ok.error());
      for (auto& [o, cp] : carried) {
        if (auto ok = first->insert_object(first->text.size(), std::move(o), cp); !ok)
          return std::unexpected(ok.error());
      }
    }
    para::Paragraph tail;
    {
      para::Paragraph* last = *para_mut(end.story, end.path);
      if (auto ok = last->delete_except(0, end.off, kept(end.path)); !ok) return std::unexpected(ok.error());
      tail = *last;
    }
    BlockList* list = *container_mut(start.story, start.path);
    std::vector<section::SectionProps> breaks;
    for (std::size_t i = ia + 1; i < ib; ++i) {
      if (const para::Paragraph* p = (*list)[i].para(); p != nullptr && p->section) breaks.push_back(*p->section);
    }
    list->erase(ia + 1, ib + 1);
    para::Paragraph& merged = *list->make_mut(ia).para();
    std::unique_ptr<section::SectionProps> tail_break = std::move(tail.section);
    std::unique_ptr<section::SectionProps> former = std::move(merged.section);
    merged.append(std::move(tail));
    merged.section = std::move(tail_break);
    if (start.story.is_body() && start.path.size() == 1) {
      section::SectionProps& s = section_mut(ia);
      for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) s.absorb(*it);
      if (former) s.absorb(*former);
    }
    return start;
  }

  // ---- Case 3: the ends lie in different block lists ----
  const para::Paragraph* end_para = para_at(end);
  const bool ends_at_end = end.off == end_para->text.size();
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
    const para::Paragraph* p = para(start.story, *it);
    const std::size_t from = *it == start.path ? start.off : 0;
    const std::size_t to = *it == end.path ? end.off : p->text.size();
    para::Paragraph* pm = *para_mut(start.story, *it);
    if (auto ok = pm->delete_except(from, to, kept(*it)); !ok) return std::unexpected(ok.error());
  }
  std::size_t common = 0;
  while (common < start.path.size() && common < end.path.size() && start.path.ix[common] == end.path.ix[common])
    ++common;
  const std::size_t d = common / 3 * 3;
  const std::size_t ka = start.path.ix[d];
  const std::size_t kb = end.path.ix[d];
  if (kb <= ka) return start;
  const std::vector<std::uint32_t> prefix(start.path.ix.begin(),
                                          start.path.ix.begin() + static_cast<std::ptrdiff_t>(d));
  const std::size_t list_depth = d / 3;
  const BlockList* k_list = container(start.story, Path([&] {
                                        auto v = prefix;
                                        v.push_back(static_cast<std::uint32_t>(ka));
                                        return v;
                                      }()));
  const auto block_path = [&](std::size_t i) {
    auto v = prefix;
    v.push_back(static_cast<std::uint32_t>(i));
    return Path(std::move(v));
  };
  std::size_t lo = ka + 1;
  if (start.path.size() > d + 1 && start.off == 0 && !edit::deeper_than_walk((*k_list)[ka], list_depth) &&
      edge_para_in((*k_list)[ka], block_path(ka), list_depth, true) == std::optional<Path>(start.path)) {
    lo = ka;
  }
  std::size_t hi = kb - 1;
  if (end.path.size() > d + 1 && ends_at_end && !edit::deeper_than_walk((*k_list)[kb], list_depth) &&
      edge_para_in((*k_list)[kb], block_path(kb), list_depth, false) == std::optional<Path>(end.path)) {
    hi = kb;
  }
  std::size_t removed = 0;
  if (hi >= lo) {
    BlockList* list = *container_mut(start.story, block_path(ka));
    for (std::size_t i = std::min(hi, list->size() - 1) + 1; i-- > lo;) {
      if ((*list)[i].is_table()) {
        list->take(i);
        ++removed;
      }
    }
    if (removed > 0 && (list->empty() || list->back().is_table())) list->push_back(para_block(para::Paragraph()));
  }
  if (removed == 0) return start;
  const Pos new_start = lo == ka ? Pos{start.story, block_path(ka), 0} : start;
  const std::size_t end_index = hi == kb - 1 ? kb - std::min(kb, removed) : kb + 1 - std::min(kb + 1, removed);
  const Pos new_end{start.story, block_path(end_index), 0};
  if (new_start.path.size() == d + 1 && para_at(new_start) != nullptr && new_end.path.size() == d + 1 &&
      para_at(new_end) != nullptr && !(new_end.path < new_start.path)) {
    return delete_range(new_start, new_end);
  }
  if (para_at(new_start) != nullptr) return new_start;
  return clamp(new_start);
}

}  // namespace paginex_doc
