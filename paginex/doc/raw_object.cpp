// The member list of stand-in records and its typed helpers. Values are
// parsed from their compact text on demand: these records are small and
// their typed members few.
#include "paginex/doc/raw_object.hpp"

#include <algorithm>
#include <cmath>

#include "support/json/number.hpp"
#include "support/json/raw.hpp"
#include "support/json/reader.hpp"
#include "support/json/writer.hpp"

namespace paginex_doc::raw {

namespace json = support::json;

Object Object::parse(std::string_view compact_object) {
  Object o;
  json::Reader r = json::Reader::from_text(compact_object);
  if (!r.begin_object("")) return o;
  std::string_view key;
  while (r.next_member(key)) {
    Member m{std::string(key), {}};
    if (!json::capture(r, m.value)) break;
    o.members_.push_back(std::move(m));
  }
  return o;
}

const std::string* Object::find(std::string_view key) const {
  for (const auto& m : members_) {
    if (m.key == key) return m.value.empty() ? nullptr : &m.value;
  }
  return nullptr;
}

void Object::set(std::string_view key, std::string value) {
  for (auto& m : members_) {
    if (m.key == key) {
      m.value = std::move(value);
      return;
    }
  }
  members_.push_back(Member{std::string(key), std::move(value)});
}

void Object::set_sorted(std::string_view key, std::string value) {
  auto it = std::lower_bound(members_.begin(), members_.end(), key,
                             [](const Member& m, std::string_view k) { return m.key < k; });
  if (it != members_.end() && it->key == key) {
    it->value = std::move(value);
    return;
  }
  members_.insert(it, Member{std::string(key), std::move(value)});
}

bool Object::erase(std::string_view key) {
  auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.key == key; });
  if (it == members_.end()) return false;
  members_.erase(it);
  return true;
}

void Object::sort_by_key() {
  std::stable_sort(members_.begin(), members_.end(), [](const Member& a, const Member& b) { return a.key < b.key; });
}

std::optional<std::string> Object::string_at(std::string_view key) const {
  const std::string* v = find(key);
  if (v == nullptr || v->empty() || (*v)[0] != '"') return std::nullopt;
  json::Reader r = json::Reader::from_text(*v);
  std::string out;
  if (!r.read_string(out)) return std::nullopt;
  return out;
}

std::optional<std::uint32_t> Object::u32_at(std::string_view key) const {
  const std::string* v = find(key);
  if (v == nullptr) return std::nullopt;
  json::Reader r = json::Reader::from_text(*v);
  if (r.peek() != json::Kind::Number) return std::nullopt;
  std::uint32_t out = 0;
  if (!r.read_int(out)) return std::nullopt;
  return out;
}

std::optional<bool> Object::bool_at(std::string_view key) const {
  const std::string* v = find(key);
  if (v == nullptr) return std::nullopt;
  if (*v == "true") return true;
  if (*v == "false") return false;
  return std::nullopt;
}

std::optional<float> Object::f32_at(std::string_view key) const {
  const std::string* v = find(key);
  if (v == nullptr) return std::nullopt;
  json::Reader r = json::Reader::from_text(*v);
  if (r.peek() != json::Kind::Number) return std::nullopt;
  float out = 0;
  if (!r.read_f32(out) || !std::isfinite(out)) return std::nullopt;
  return out;
}

std::optional<Object> Object::object_at(std::string_view key) const {
  const std::string* v = find(key);
  if (v == nullptr || (*v)[0] != '{') return std::nullopt;
  return parse(*v);
}

void Object::set_string(std::string_view key, std::string_view v) { set(key, quoted(v)); }

void Object::set_u32(std::string_view key, std::uint32_t v) {
  std::string s;
  json::append_u64(s, v);
  set(key, std::move(s));
}

void Object::set_bool(std::string_view key, bool v) { set(key, v ? "true" : "false"); }

void Object::set_null(std::string_view key) { set(key, "null"); }

void Object::set_object(std::string_view key, const Object& v) { set(key, v.to_compact()); }

bool Object::set_f32(std::string_view key, float v) {
  if (!std::isfinite(v)) return false;
  std::string s;
  json::append_f32(s, v);
  set(key, std::move(s));
  return true;
}

std::string Object::to_compact() const {
  std::string out = "{";
  bool first = true;
  for (const auto& m : members_) {
    if (m.value.empty()) continue;
    if (!first) out.push_back(',');
    first = false;
    json::append_quoted(out, m.key);
    out.push_back(':');
    out += m.value;
  }
  out.push_back('}');
  return out;
}

bool operator==(const Object& a, const Object& b) {
  if (a.members_.size() != b.members_.size()) return false;
  for (std::size_t i = 0; i < a.members_.size(); ++i) {
    const Member& x = a.members_[i];
    const Member& y = b.members_[i];
    if (x.key != y.key) return false;
    if (x.value.empty() != y.value.empty()) return false;
    if (!x.value.empty() && !json::raw_equal(x.value, y.value)) return false;
  }
  return true;
}

std::string quoted(std::string_view s) {
  std::string out;
  json::append_quoted(out, s);
  return out;
}

}  // namespace paginex_doc::raw
