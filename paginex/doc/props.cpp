// Setting members of the stand-in paragraph record: each change builds a new
// member list, so records shared with other paragraphs or snapshots stay as
// they were.
#include "paginex/doc/props.hpp"

#include "support/json/number.hpp"

namespace paginex_doc::props {

void Members::set(std::string_view key, std::optional<std::string> value) {
  raw::Object o = p_ ? *p_ : raw::Object{};
  if (value) {
    o.set_sorted(key, std::move(*value));
  } else if (!o.erase(key)) {
    return;
  }
  p_ = o.empty() ? nullptr : std::make_shared<raw::Object>(std::move(o));
}

void Members::set_string(std::string_view key, std::optional<std::string_view> v) {
  if (v) {
    set(key, raw::quoted(*v));
  } else {
    set(key, std::nullopt);
  }
}

void Members::overlay(const Members& patch) {
  if (!patch.p_) return;
  if (!p_) {
    p_ = patch.p_;
    return;
  }
  raw::Object o = *p_;
  for (const auto& m : patch.p_->members()) o.set_sorted(m.key, m.value);
  p_ = std::make_shared<raw::Object>(std::move(o));
}

void Members::assign(raw::Object o) {
  o.sort_by_key();
  p_ = o.empty() ? nullptr : std::make_shared<raw::Object>(std::move(o));
}

std::optional<NumRef> ParaProps::num() const {
  const raw::Object* o = object();
  if (o == nullptr) return std::nullopt;
  auto n = o->object_at("numbering");
  if (!n) return std::nullopt;
  auto num = n->u32_at("num");
  auto level = n->u32_at("level");
  if (!num || !level || *level > 255) return std::nullopt;
  return NumRef{*num, static_cast<std::uint8_t>(*level)};
}

void ParaProps::set_num(std::optional<NumRef> v) {
  if (!v) return set("numbering", std::nullopt);
  raw::Object n;
  n.set_u32("num", v->num);
  n.set_u32("level", v->level);
  set("numbering", n.to_compact());
}

}  // namespace paginex_doc::props
