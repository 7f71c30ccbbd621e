// Document-wide bookkeeping of objects: walks over every object (and through
// the text boxes shapes show, under a BoxBudget), drawing-object ids, media
// names, bookmarks, editing-permission ranges, custom properties and the one
// rule for new numeric ids.
#include <algorithm>

#include <fmt/format.h>

#include "paginex/doc/document.hpp"
#include "paginex/doc/edit.hpp"
#include "support/ascii_fold.hpp"

namespace paginex_doc {

bool BoxBudget::enter(std::uint32_t id) {
  if (std::find(stack.begin(), stack.end(), id) != stack.end()) return false;
  if (stack.size() >= 4) return false;
  if (stack.empty()) {
    nested = 0;
  } else {
    if (nested >= 64) return false;
    ++nested;
  }
  ++total;
  stack.push_back(id);
  return true;
}

namespace {
using support::ascii_fold::equal_ignoring_case;
}  // namespace

bool PermRange::everyone() const { return equal_ignoring_case(group, "everyone"); }

std::optional<std::uint32_t> free_id(std::vector<std::uint32_t> ids, std::uint32_t start) {
  constexpr std::uint32_t MAX = 0xFFFFFFFFu;
  if (ids.empty()) return start;
  const std::uint32_t m = *std::max_element(ids.begin(), ids.end());
  if (m < MAX) return std::max(m + 1, start);
  std::erase_if(ids, [&](std::uint32_t id) { return id < start; });
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::uint32_t want = start;
  for (std::uint32_t id : ids) {
    if (id != want) return want;
    if (want == MAX) return std::nullopt;
    ++want;
  }
  return want;
}

namespace {

bool block_has(const Block& b, const std::function<bool(const para::InlineObject&)>& test) {
  bool found = false;
  edit::each_para(b, [&](const para::Paragraph& p) {
    if (!found) found = std::any_of(p.objects.begin(), p.objects.end(), test);
  });
  return found;
}

// Calls visit on every paragraph of the list, unsharing only the blocks (at
// any depth) that `wanted` accepts.
void mutate_where(BlockList& top, const std::function<bool(const Block&)>& wanted,
                  const std::function<void(para::Paragraph&)>& visit) {
  std::vector<BlockList*> stack{&top};
  while (!stack.empty()) {
    BlockList* l = stack.back();
    stack.pop_back();
    for (std::size_t i = 0; i < l->size(); ++i) {
      if (!wanted((*l)[i])) continue;
      Block& b = l->make_mut(i);
      if (para::Paragraph* p = b.para()) {
        visit(*p);
        continue;
      }
      for (auto& row : b.table()->rows) {
        for (auto& cell : row.cells) stack.push_back(&cell.blocks);
      }
    }
  }
}

}  // namespace

void Document::objects_mut(const std::function<bool(const para::InlineObject&)>& test,
                           const std::function<void(para::InlineObject&)>& action) {
  const auto wanted = [&](const Block& b) { return block_has(b, test); };
  const auto visit = [&](para::Paragraph& p) {
    if (!std::any_of(p.objects.begin(), p.objects.end(), test)) return;
    for (auto& o : p.objects) {
      if (test(o)) action(o);
    }
    p.rev = para::next_rev();
  };
  mutate_where(body, wanted, visit);
  for (const auto& [id, part] : *parts) {
    if (std::any_of(part.blocks.begin(), part.blocks.end(), [&](const BlockRef& b) { return wanted(*b); })) {
      mutate_where(parts.mut().at(id).blocks, wanted, visit);
    }
  }
}

void Document::walk_objects(const BlockList& blocks, BoxBudget& budget, const Visit& visit) const {
  for (const BlockRef& b : blocks) {
    edit::each_para(*b, [&](const para::Paragraph& p) {
      for (std::size_t i = 0; i < p.objects.size(); ++i) {
        if (!visit(p, i)) continue;
        for (std::uint32_t id : p.objects[i].text_boxes()) {
          auto it = parts->find(id);
          if (it == parts->end() || it->second.kind != PartKind::TextBox || !budget.enter(id)) continue;
          // The budget bounds this descent: at most four boxes open at once.
          walk_objects(it->second.blocks, budget, visit);
          budget.leave();
        }
      }
    });
  }
}

void Document::objects_in_reading_order_by_block(
    const std::function<bool(std::size_t, const para::Paragraph&, std::size_t)>& visit) const {
  BoxBudget budget;
  for (std::size_t b = 0; b < body.size(); ++b) {
    BlockList one{body.ref(b)};
    walk_objects(one, budget, [&](const para::Paragraph& p, std::size_t i) { return visit(b, p, i); });
  }
}

std::optional<std::uint32_t> Document::next_shape_id() const {
  std::vector<std::uint32_t> ids;
  auto collect = [&](const BlockList& l) {
    for (const BlockRef& b : l) {
      edit::each_para(*b, [&](const para::Paragraph& p) {
        for (const auto& o : p.objects) {
          if (o.kind() == para::ObjectKind::Shape) ids.push_back(o.shape_id());
          if (const auto* g = o.as<para::Group>()) {
            for (const auto& c : g->children) {
              if (c.obj->kind() == para::ObjectKind::Shape) ids.push_back(c.obj->shape_id());
            }
          }
        }
      });
    }
  };
  collect(body);
  for (const auto& [id, part] : *parts) collect(part.blocks);
  return free_id(std::move(ids), 1);
}

std::string Document::add_media(std::string bytes, std::string_view ext) {
  if (auto name = media->find_bytes(bytes)) return *name;
  std::size_t n = media->size() + 1;
  std::string name = fmt::format("image{}.{}", n, ext);
  while (media->contains(name)) name = fmt::format("image{}.{}", ++n, ext);
  media.mut().insert(name, std::make_shared<std::string>(std::move(bytes)));
  return name;
}

std::vector<std::pair<std::string, Pos>> Document::bookmarks() const {
  std::vector<std::pair<std::string, Pos>> out;
  for (const Path& path : para_paths(StoryRef::body())) {
    const para::Paragraph* p = para(StoryRef::body(), path);
    if (p == nullptr || p->objects.empty()) continue;
    const auto offsets = p->object_offsets();
    for (std::size_t k = 0; k < offsets.size() && k < p->objects.size(); ++k) {
      if (const auto* b = p->objects[k].as<para::BookmarkStart>()) {
        out.emplace_back(b->name, Pos{StoryRef::body(), path, offsets[k]});
      }
    }
  }
  return out;
}

std::vector<PermRange> Document::perm_ranges() const {
  std::vector<PermRange> out;
  for (StoryRef s : story_refs()) {
    std::vector<std::size_t> open;  // indexes into out
    for (const Path& path : para_paths(s)) {
      const para::Paragraph* p = para(s, path);
      if (p == nullptr || p->objects.empty()) continue;
      const auto offsets = p->object_offsets();
      for (std::size_t k = 0; k < offsets.size() && k < p->objects.size(); ++k) {
        if (const auto* ps = p->objects[k].as<para::PermStart>()) {
          const Pos at{s, path, offsets[k] + 3};
          out.push_back(PermRange{ps->group, ps->editor, at, at, ps->id});
          open.push_back(out.size() - 1);
        } else if (const auto* pe = p->objects[k].as<para::PermEnd>()) {
          for (std::size_t j = open.size(); j-- > 0;) {
            if (out[open[j]].id == pe->id) {
              out[open[j]].end = Pos{s, path, offsets[k]};
              open.erase(open.begin() + static_cast<std::ptrdiff_t>(j));
              break;
            }
          }
        }
      }
    }
    if (!open.empty()) {
      const Pos end = end_of(s);
      for (std::size_t j : open) out[j].end = end;
    }
  }
  return out;
}

void Document::set_custom_prop(std::string_view name, std::string_view value) {
  auto& props = custom_props.mut();
  for (auto& p : props) {
    if (equal_ignoring_case(p.name, name)) {
      p.kind = "lpwstr";
      p.value = std::string(value);
      return;
    }
  }
  props.push_back(CustomProp{std::string(name), "lpwstr", std::string(value)});
}

bool Document::remove_custom_prop(std::string_view name) {
  const auto& props = *custom_props;
  if (std::none_of(props.begin(), props.end(), [&](const CustomProp& p) { return equal_ignoring_case(p.name, name); })) {
    return false;
  }
  std::erase_if(custom_props.mut(), [&](const CustomProp& p) { return equal_ignoring_case(p.name, name); });
  return true;
}

bool Document::story_has_controls(StoryRef s) const {
  const BlockList* l = story(s);
  if (l == nullptr) return false;
  bool found = false;
  for (const BlockRef& b : *l) {
    edit::each_para(*b, [&](const para::Paragraph& p) {
      if (found) return;
      found = std::any_of(p.objects.begin(), p.objects.end(),
                          [](const para::InlineObject& o) { return o.kind() == para::ObjectKind::ControlStart; });
    });
    if (found) return true;
  }
  return false;
}

}  // namespace paginex_doc
