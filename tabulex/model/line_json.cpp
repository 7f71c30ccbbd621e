// The size field of a line record.
#include "tabulex/model/line_json.hpp"

#include <cmath>

namespace tabulex_model::features {

void LineSizeField::write(support::json::Writer& w, const std::optional<float>& size) {
  if (!size || !std::isfinite(*size)) return w.null();
  w.f32(*size);
}

bool LineSizeField::read(support::json::Reader& r, std::optional<float>& size) {
  return support::json::Codec<std::optional<float>>::read(r, size);
}

}  // namespace tabulex_model::features

namespace support::json {

void Codec<tabulex_model::features::LineMap>::write(Writer& w, const tabulex_model::features::LineMap& m) {
  std::string buf;
  w.begin_object();
  for (const auto& [k, v] : m) {
    w.key(MapKey<std::uint32_t>::text(k, buf));
    Codec<tabulex_model::features::LineInfo>::write(w, v);
  }
  w.end_object();
}

bool Codec<tabulex_model::features::LineMap>::read(Reader& r, tabulex_model::features::LineMap& m) {
  if (!r.begin_object("a map")) return false;
  std::string_view key;
  while (r.next_member(key)) {
    std::uint32_t k{};
    if (!MapKey<std::uint32_t>::parse(r, key, k)) return false;
    tabulex_model::features::LineInfo v{};
    if (!Codec<tabulex_model::features::LineInfo>::read(r, v)) return false;
    m.insert_or_assign(k, std::move(v));
  }
  return !r.failed();
}

}  // namespace support::json
