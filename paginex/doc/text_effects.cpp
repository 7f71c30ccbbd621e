// Text effects kept as JSON members; equality is that of JSON values.
#include "paginex/doc/text_effects.hpp"

#include <algorithm>
#include <vector>

#include "paginex/doc/json_codecs.hpp"

namespace paginex_doc::wordart {

namespace {
constexpr std::string_view KNOWN[] = {"fill", "outline", "shadow", "glow", "reflection"};
std::size_t rank(std::string_view key) {
  for (std::size_t i = 0; i < std::size(KNOWN); ++i) {
    if (KNOWN[i] == key) return i;
  }
  return std::size(KNOWN);
}
}  // namespace

void TextEffects::overlay(const TextEffects& patch) {
  for (const auto& m : patch.effects.members()) effects.set(m.key, m.value);
  normalize();
}

void TextEffects::normalize() {
  std::vector<raw::Member> members = effects.members();
  std::stable_sort(members.begin(), members.end(), [](const raw::Member& a, const raw::Member& b) {
    const std::size_t ra = rank(a.key);
    const std::size_t rb = rank(b.key);
    return ra != rb ? ra < rb : (ra == std::size(KNOWN) && a.key < b.key);
  });
  raw::Object sorted;
  for (auto& m : members) sorted.set(m.key, std::move(m.value));
  effects = std::move(sorted);
}

std::string to_string(const TextEffects& e) { return "TextEffects " + e.effects.to_compact(); }

}  // namespace paginex_doc::wordart

void support::json::Codec<paginex_doc::wordart::TextEffects>::write(Writer& w,
                                                                    const paginex_doc::wordart::TextEffects& e) {
  paginex_doc::jsonio::write_raw_object(w, e.effects);
}

bool support::json::Codec<paginex_doc::wordart::TextEffects>::read(Reader& r, paginex_doc::wordart::TextEffects& e) {
  if (!paginex_doc::jsonio::read_raw_object(r, e.effects, "TextEffects")) return false;
  e.normalize();
  return true;
}
