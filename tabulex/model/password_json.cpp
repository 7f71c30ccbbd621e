// Reading and writing password hashes. A bare variant name ("Legacy") is a
// type error: both variants carry content.
#include "tabulex/model/password_json.hpp"

#include "support/json/enumeration.hpp"
#include "support/json/record.hpp"

namespace tabulex_model::password {

constexpr auto json_record(const Iterated*) {
  using support::json::field;
  return support::json::record<Iterated>("variant PasswordHash::Iterated", field("algorithm", &Iterated::algorithm),
                                         field("hash", &Iterated::hash), field("salt", &Iterated::salt),
                                         field("spin_count", &Iterated::spin_count));
}

}  // namespace tabulex_model::password

namespace support::json {

using tabulex_model::password::Iterated;
using tabulex_model::password::Legacy;
using tabulex_model::password::PasswordHash;

void Codec<PasswordHash>::write(Writer& w, const PasswordHash& v) {
  w.begin_object();
  if (const auto* legacy = std::get_if<Legacy>(&v.kind)) {
    w.key("Legacy");
    w.u64(legacy->value);
  } else {
    w.key("Iterated");
    Codec<Iterated>::write(w, std::get<Iterated>(v.kind));
  }
  w.end_object();
}

bool Codec<PasswordHash>::read(Reader& r, PasswordHash& v) {
  static constexpr std::string_view VARIANTS[] = {"Legacy", "Iterated"};
  Tag tag;
  if (!read_tag(r, tag, "PasswordHash")) return false;
  if (tag.name == "Legacy") {
    if (!tag.object) return content_missing(r, "newtype variant");
    Legacy legacy;
    if (!r.read_int(legacy.value)) return false;
    v.kind = legacy;
    return end_tag(r, tag);
  }
  if (tag.name == "Iterated") {
    if (!tag.object) return content_missing(r, "struct variant");
    Iterated iterated;
    if (!Codec<Iterated>::read(r, iterated)) return false;
    v.kind = std::move(iterated);
    return end_tag(r, tag);
  }
  return r.unknown_variant(tag.name, VARIANTS);
}

}  // namespace support::json
