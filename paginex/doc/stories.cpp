// Secondary stories: adding parts under free ids, converting notes, the
// stories counted in statistics, and text boxes as stories (collected for a
// copy, adopted on paste, chained, sized, anchored, pruned). Walks through
// text boxes nested in text boxes are bounded by BoxBudget or by explicit
// depth and count limits.
#include <algorithm>
#include <set>

#include "paginex/doc/edit.hpp"
#include "paginex/doc/internal.hpp"

namespace paginex_doc {

std::expected<std::uint32_t, DocError> Document::try_add_part(PartKind kind, BlockList blocks) {
  std::vector<std::uint32_t> ids;
  ids.reserve(parts->size());
  for (const auto& [id, part] : *parts) ids.push_back(id);
  const auto id = free_id(std::move(ids), 1);
  if (!id) return std::unexpected(DocError::message("no free part id"));
  for (const BlockRef& b : blocks) {
    if (auto ok = check_entering(*b, 0); !ok) return std::unexpected(ok.error());
  }
  repair_list(blocks);
  Part p;
  p.kind = kind;
  p.blocks = std::move(blocks);
  parts.mut().emplace(*id, std::move(p));
  return *id;
}

std::uint32_t Document::add_part(PartKind kind, BlockList blocks) {
  return try_add_part(kind, std::move(blocks)).value_or(0);
}

namespace {

std::optional<std::string> swapped_style(const std::optional<std::string>& s) {
  if (!s) return s;
  if (*s == "FootnoteText") return "EndnoteText";
  if (*s == "EndnoteText") return "FootnoteText";
  if (*s == "FootnoteReference") return "EndnoteReference";
  if (*s == "EndnoteReference") return "FootnoteReference";
  return s;
}

bool refers_to(const para::Paragraph& p, const std::set<std::uint32_t>& ids) {
  return std::any_of(p.objects.begin(), p.objects.end(), [&](const para::InlineObject& o) {
    const auto* n = o.as<para::NoteRef>();
    return n != nullptr && ids.count(n->id) != 0;
  });
}

void convert_paragraph(para::Paragraph& p, const std::set<std::uint32_t>& ids, bool inside) {
  if (!inside && !refers_to(p, ids)) return;
  const auto offsets = p.object_offsets();
  std::vector<std::size_t> noted;
  for (std::size_t k = 0; k < p.objects.size(); ++k) {
    auto* n = p.objects[k].as<para::NoteRef>();
    if (n == nullptr || ids.count(n->id) == 0) continue;
    n->kind = n->kind == para::NoteKind::Footnote ? para::NoteKind::Endnote : para::NoteKind::Footnote;
    if (k < offsets.size()) noted.push_back(offsets[k]);
  }
  std::size_t s = 0;
  for (auto& r : p.runs) {
    const bool covers = std::any_of(noted.begin(), noted.end(), [&](std::size_t o) { return s <= o && o < s + r.len; });
    if (covers) {
      const auto st = swapped_style(r.props.style());
      r.props.set_style(st ? std::optional<std::string_view>(*st) : std::nullopt);
    }
    s += r.len;
  }
  if (inside) {
    const auto ps = swapped_style(p.props.style());
    p.props.set_style(ps ? std::optional<std::string_view>(*ps) : std::nullopt);
    const auto ms = swapped_style(p.mark.style());
    p.mark.set_style(ms ? std::optional<std::string_view>(*ms) : std::nullopt);
  }
  p.normalize();
  p.rev = para::next_rev();
}

bool block_refers(const Block& b, const std::set<std::uint32_t>& ids) {
  bool found = false;
  edit::each_para(b, [&](const para::Paragraph& p) { found = found || refers_to(p, ids); });
  return found;
}

void convert_list(BlockList& l, const std::set<std::uint32_t>& ids, bool inside) {
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (!inside && !block_refers(l[i], ids)) continue;
    edit::each_para_mut(l.make_mut(i), [&](para::Paragraph& p) { convert_paragraph(p, ids, inside); });
  }
}

}  // namespace

std::size_t Document::convert_notes(bool footnotes, bool endnotes) {
  std::set<std::uint32_t> ids;
  for (const auto& [id, part] : *parts) {
    if ((footnotes && part.kind == PartKind::Footnote) || (endnotes && part.kind == PartKind::Endnote)) ids.insert(id);
  }
  if (ids.empty()) return 0;
  convert_list(body, ids, false);
  for (auto& [id, part] : parts.mut()) {
    const bool inside = ids.count(id) != 0;
    if (inside) part.kind = part.kind == PartKind::Footnote ? PartKind::Endnote : PartKind::Footnote;
    convert_list(part.blocks, ids, inside);
  }
  return ids.size();
}

section::NoteOptions Document::note_options(const section::SectionProps& s, bool endnotes) const {
  using section::NotePos;
  const section::NoteProps n = endnotes ? s.endnote_pr() : s.footnote_pr();
  const section::NoteProps d = endnotes ? settings->endnote_pr() : settings->footnote_pr();
  section::NoteOptions o;
  const std::optional<NotePos> pos = n.pos ? n.pos : d.pos;
  if (endnotes) {
    o.pos = pos && (*pos == NotePos::SectEnd || *pos == NotePos::DocEnd) ? *pos : NotePos::DocEnd;
  } else {
    o.pos = pos && (*pos == NotePos::PageBottom || *pos == NotePos::BeneathText) ? *pos : NotePos::PageBottom;
  }
  o.num_fmt = n.num_fmt ? *n.num_fmt : (endnotes ? settings->endnote_format() : settings->footnote_format());
  const std::uint32_t start = n.num_start ? *n.num_start : d.num_start.value_or(1);
  o.num_start = std::clamp<std::uint32_t>(start == 0 ? 1 : start, 1, 32767);
  o.num_restart = n.num_restart ? *n.num_restart : d.num_restart.value_or(section::NoteRestart::Continuous);
  return o;
}

std::vector<StoryRef> Document::counted_stories() const {
  return reachable({StoryRef::body()}, [](const para::InlineObject& o) {
    std::vector<std::pair<std::uint32_t, std::vector<PartKind>>> out;
    if (const auto* n = o.as<para::NoteRef>()) out.push_back({n->id, {PartKind::Footnote, PartKind::Endnote}});
    for (std::uint32_t id : o.text_boxes()) out.push_back({id, {PartKind::TextBox}});
    return out;
  });
}

namespace {

void push_box_ids(const Block& b, std::vector<std::uint32_t>& stack) {
  edit::each_para(b, [&](const para::Paragraph& p) {
    for (const auto& o : p.objects) {
      for (std::uint32_t id : o.text_boxes()) stack.push_back(id);
    }
  });
}

bool shows_boxes(const Block& b) {
  bool found = false;
  edit::each_para(b, [&](const para::Paragraph& p) {
    for (const auto& o : p.objects) found = found || !o.text_boxes().empty();
  });
  return found;
}

}  // namespace

PartMap Document::text_box_parts(const std::vector<const Block*>& blocks) const {
  PartMap out;
  std::vector<std::uint32_t> todo;
  for (const Block* b : blocks) push_box_ids(*b, todo);
  // The to-do list is a stack, so ids pushed first come off last; each part
  // is collected once, so cycles end.
  std::reverse(todo.begin(), todo.end());
  while (!todo.empty()) {
    const std::uint32_t id = todo.back();
    todo.pop_back();
    if (out.count(id) != 0) continue;
    auto it = parts->find(id);
    if (it == parts->end() || it->second.kind != PartKind::TextBox) continue;
    std::vector<std::uint32_t> inner;
    for (const BlockRef& b : it->second.blocks) push_box_ids(*b, inner);
    todo.insert(todo.end(), inner.rbegin(), inner.rend());
    out.emplace(id, it->second);
  }
  return out;
}

namespace {

constexpr std::size_t ADOPT_DEPTH = 8;
constexpr std::size_t ADOPT_BUDGET = 4096;

}  // namespace

void Document::adopt_text_boxes(std::vector<Block>& blocks, const PartMap& carried) {
  if (std::none_of(blocks.begin(), blocks.end(), [](const Block& b) { return shows_boxes(b); })) return;
  std::size_t budget = ADOPT_BUDGET;
  // Each level adopts the boxes its paragraphs show, nested boxes first; the
  // depth is bounded by ADOPT_DEPTH, so the recursion is too.
  std::function<void(std::vector<Block*>&, std::size_t)> adopt = [&](std::vector<Block*>& level, std::size_t depth) {
    for (Block* b : level) {
      edit::each_para_mut(*b, [&](para::Paragraph& p) {
        bool touched = false;
        for (auto& o : p.objects) {
          for (std::optional<std::uint32_t>* slot : o.text_box_slots()) {
            if (!*slot) continue;
            touched = true;
            if (depth >= ADOPT_DEPTH || budget == 0) {
              slot->reset();
              continue;
            }
            const Part* src = nullptr;
            if (auto c = carried.find(**slot); c != carried.end()) {
              src = &c->second;
            } else if (auto q = parts->find(**slot); q != parts->end() && q->second.kind == PartKind::TextBox) {
              src = &q->second;
            }
            if (src == nullptr) {
              slot->reset();
              continue;
            }
            --budget;
            std::vector<Block> copies;
            for (const BlockRef& sb : src->blocks) copies.push_back(*sb);
            std::vector<Block*> inner;
            for (Block& c : copies) {
              if (shows_boxes(c)) inner.push_back(&c);
            }
            if (!inner.empty()) adopt(inner, depth + 1);
            std::vector<BlockRef> refs;
            for (Block& c : copies) refs.push_back(std::make_shared<Block>(std::move(c)));
            const TextBody body = src->body;
            auto id = try_add_part(PartKind::TextBox, BlockList(std::move(refs)));
            if (!id) {
              slot->reset();
              continue;
            }
            TextBody& nb = parts.mut().at(*id).body;
            nb = body;
            nb.next.reset();
            *slot = *id;
          }
        }
        if (touched) p.rev = para::next_rev();
      });
    }
  };
  std::vector<Block*> top;
  for (Block& b : blocks) top.push_back(&b);
  adopt(top, 0);
}

std::vector<std::vector<std::uint32_t>> Document::text_box_chains() const {
  std::map<std::uint32_t, std::uint32_t> pred;  // box -> its predecessor
  for (const auto& [id, part] : *parts) {
    if (part.kind != PartKind::TextBox || !part.body.next || *part.body.next == id) continue;
    auto n = parts->find(*part.body.next);
    if (n == parts->end() || n->second.kind != PartKind::TextBox) continue;
    pred.emplace(*part.body.next, id);
  }
  std::vector<std::vector<std::uint32_t>> out;
  for (const auto& [h, part] : *parts) {
    if (part.kind != PartKind::TextBox || pred.count(h) != 0 || !part.body.next) continue;
    auto pn = pred.find(*part.body.next);
    if (pn == pred.end() || pn->second != h) continue;
    std::vector<std::uint32_t> chain{h, *part.body.next};
    std::set<std::uint32_t> in(chain.begin(), chain.end());
    std::uint32_t cur = chain.back();
    while (chain.size() < 256) {
      const Part& c = parts->at(cur);
      if (!c.body.next) break;
      auto p2 = pred.find(*c.body.next);
      if (p2 == pred.end() || p2->second != cur || in.count(*c.body.next) != 0) break;
      cur = *c.body.next;
      chain.push_back(cur);
      in.insert(cur);
    }
    out.push_back(std::move(chain));
  }
  return out;
}

std::optional<std::vector<std::uint32_t>> Document::text_box_chain(std::uint32_t id) const {
  for (auto& chain : text_box_chains()) {
    if (std::find(chain.begin(), chain.end(), id) != chain.end()) return chain;
  }
  return std::nullopt;
}

std::map<std::uint32_t, std::pair<float, float>> Document::text_box_sizes(const std::set<std::uint32_t>& wanted) const {
  std::map<std::uint32_t, std::pair<float, float>> out;
  auto visit = [&](const BlockList& l) {
    for (const BlockRef& b : l) {
      edit::each_para(*b, [&](const para::Paragraph& p) {
        for (const auto& o : p.objects) {
          if (const auto* s = o.as<para::Shape>(); s != nullptr && s->story && wanted.count(*s->story) != 0) {
            out.emplace(*s->story, o.size());
          } else if (o.kind() == para::ObjectKind::Group) {
            const auto [w, h] = o.size();
            for (const auto& [rect, child] : o.group_rects(0, 0, w, h)) {
              const auto* cs = child->as<para::Shape>();
              if (cs != nullptr && cs->story && wanted.count(*cs->story) != 0)
                out.emplace(*cs->story, std::pair(rect.w, rect.h));
            }
          }
        }
      });
    }
  };
  visit(body);
  for (const auto& [id, part] : *parts) visit(part.blocks);
  return out;
}

std::optional<Pos> Document::text_box_anchor(std::uint32_t id) const {
  for (StoryRef s : story_refs()) {
    if (s.part_id() == id) continue;
    for (const Path& path : para_paths(s)) {
      const para::Paragraph* p = para(s, path);
      if (p == nullptr || p->objects.empty()) continue;
      const auto offsets = p->object_offsets();
      for (std::size_t k = 0; k < offsets.size() && k < p->objects.size(); ++k) {
        const auto boxes = p->objects[k].text_boxes();
        if (std::find(boxes.begin(), boxes.end(), id) != boxes.end()) return Pos{s, path, offsets[k] + 3};
      }
    }
  }
  return std::nullopt;
}

std::size_t Document::prune_text_boxes() {
  std::vector<StoryRef> roots{StoryRef::body()};
  bool any_box = false;
  for (const auto& [id, part] : *parts) {
    if (part.kind == PartKind::TextBox) {
      any_box = true;
    } else {
      roots.push_back(StoryRef::part(id));
    }
  }
  if (!any_box) return 0;
  const auto reached = reachable(roots, [](const para::InlineObject& o) {
    std::vector<std::pair<std::uint32_t, std::vector<PartKind>>> out;
    for (std::uint32_t id : o.text_boxes()) out.push_back({id, {PartKind::TextBox}});
    return out;
  });
  const std::set<StoryRef> keep(reached.begin(), reached.end());
  std::vector<std::uint32_t> drop;
  for (const auto& [id, part] : *parts) {
    if (part.kind == PartKind::TextBox && keep.count(StoryRef::part(id)) == 0) drop.push_back(id);
  }
  if (drop.empty()) return 0;
  PartMap& m = parts.mut();
  for (std::uint32_t id : drop) m.erase(id);
  for (auto& [id, part] : m) {
    if (part.body.next && m.count(*part.body.next) == 0) part.body.next.reset();
  }
  return drop.size();
}

std::vector<std::uint32_t> Document::notes_in_text_box(std::uint32_t id) const {
  std::vector<std::uint32_t> out;
  auto it = parts->find(id);
  if (it == parts->end() || it->second.kind != PartKind::TextBox) return out;
  BoxBudget budget;
  budget.enter(id);
  walk_objects(it->second.blocks, budget, [&](const para::Paragraph& p, std::size_t i) {
    if (const auto* n = p.objects[i].as<para::NoteRef>()) out.push_back(n->id);
    return true;
  });
  budget.leave();
  return out;
}

}  // namespace paginex_doc
