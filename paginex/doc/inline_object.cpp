// Queries over inline objects: their plain text, the text boxes they show,
// the rectangles of a group's members and their nesting depth.
#include "paginex/doc/inline_object.hpp"

#include <algorithm>
#include <cmath>

namespace paginex_doc::para {

namespace {

constexpr std::string_view TYPE_NAMES[] = {"image",         "graphic",     "shape",        "group",         "field",
                                           "fieldStart",    "fieldEnd",    "controlStart", "controlEnd",    "noteRef",
                                           "bookmarkStart", "bookmarkEnd", "commentStart", "commentEnd",    "permStart",
                                           "permEnd",       "equation",    "ruby",         "positionalTab", "opaque"};
static_assert(std::size(TYPE_NAMES) == InlineObject::KINDS);

float finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

bool operator==(const Group& a, const Group& b) { return a.m == b.m && a.children == b.children; }

std::string_view InlineObject::type_name(ObjectKind k) { return TYPE_NAMES[static_cast<std::size_t>(k)]; }

std::string InlineObject::plain_text() const {
  switch (kind()) {
    case ObjectKind::Field: return std::get<Field>(v).result;
    case ObjectKind::Equation: return std::get<Equation>(v).m.string_at("linear").value_or("");
    case ObjectKind::Ruby: return std::get<Ruby>(v).m.string_at("base").value_or("");
    case ObjectKind::PositionalTab: return "\t";
    case ObjectKind::Opaque: return std::get<Opaque>(v).m.string_at("text").value_or("");
    default: return {};
  }
}

std::vector<std::uint32_t> InlineObject::text_boxes() const {
  std::vector<std::uint32_t> out;
  if (const auto* s = as<Shape>()) {
    if (s->story) out.push_back(*s->story);
  } else if (const auto* g = as<Group>()) {
    for (const auto& c : g->children) {
      if (const auto* cs = c.obj->as<Shape>(); cs != nullptr && cs->story) out.push_back(*cs->story);
    }
  }
  return out;
}

std::vector<std::optional<std::uint32_t>*> InlineObject::text_box_slots() {
  std::vector<std::optional<std::uint32_t>*> out;
  if (auto* s = as<Shape>()) {
    out.push_back(&s->story);
  } else if (auto* g = as<Group>()) {
    for (auto& c : g->children) {
      if (auto* cs = c.obj->as<Shape>()) out.push_back(&cs->story);
    }
  }
  return out;
}

std::pair<float, float> InlineObject::size() const {
  const raw::Object* m = nullptr;
  if (const auto* i = as<Image>()) m = &i->m;
  if (const auto* g = as<Graphic>()) m = &g->m;
  if (const auto* s = as<Shape>()) m = &s->m;
  if (const auto* g = as<Group>()) m = &g->m;
  if (m == nullptr) return {0.0f, 0.0f};
  return {m->f32_at("w").value_or(0.0f), m->f32_at("h").value_or(0.0f)};
}

std::uint32_t InlineObject::shape_id() const {
  const auto* s = as<Shape>();
  if (s == nullptr) return 0;
  const auto extra = s->m.object_at("extra");
  return extra ? extra->u32_at("id").value_or(0) : 0;
}

std::vector<std::pair<Rect, const InlineObject*>> InlineObject::group_rects(float x, float y, float w, float h) const {
  std::vector<std::pair<Rect, const InlineObject*>> out;
  const auto* g = as<Group>();
  if (g == nullptr) return out;
  w = finite_or_zero(w);
  h = finite_or_zero(h);
  auto scale = [](float outer, std::optional<float> inner) { return inner && *inner > 0.0f ? outer / *inner : 1.0f; };
  const float sx = scale(w, g->m.f32_at("ch_w"));
  const float sy = scale(h, g->m.f32_at("ch_h"));
  const std::size_t n = std::min<std::size_t>(g->children.size(), 1000);
  for (std::size_t i = 0; i < n; ++i) {
    const GroupChild& c = g->children[i];
    if (c.obj->kind() == ObjectKind::Group) continue;
    const auto [cw, ch] = c.obj->size();
    Rect r;
    r.x = finite_or_zero(x + c.m.f32_at("x").value_or(0.0f) * sx);
    r.y = finite_or_zero(y + c.m.f32_at("y").value_or(0.0f) * sy);
    r.w = std::clamp(finite_or_zero(cw * sx), 0.0f, 4000.0f);
    r.h = std::clamp(finite_or_zero(ch * sy), 0.0f, 4000.0f);
    out.emplace_back(r, &*c.obj);
  }
  return out;
}

std::size_t InlineObject::group_depth() const {
  std::size_t deepest = 0;
  std::vector<std::pair<const InlineObject*, std::size_t>> stack{{this, 1}};
  while (!stack.empty()) {
    const auto [o, d] = stack.back();
    stack.pop_back();
    const auto* g = o->as<Group>();
    if (g == nullptr) continue;
    deepest = std::max(deepest, d);
    for (const auto& c : g->children) stack.emplace_back(&*c.obj, d + 1);
  }
  return deepest;
}

}  // namespace paginex_doc::para
