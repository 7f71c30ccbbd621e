// Feature records kept as JSON objects: any object or array is taken whole.
#include "tabulex/model/features_json.hpp"

#include "support/json/generic.hpp"

namespace tabulex_model::features {

void OpaqueCodec::write(support::json::Writer& w, const Opaque& v) {
  if (!v.raw) return w.null();
  support::json::write_generic(w, *v.raw);
}

bool OpaqueCodec::read(support::json::Reader& r, Opaque& v, std::string_view name) {
  if (r.peek() != support::json::Kind::Object && r.peek() != support::json::Kind::Array) {
    return r.invalid_type(name);
  }
  auto raw = std::make_shared<nlohmann::json>();
  if (!support::json::read_generic(r, *raw)) return false;
  v.raw = std::move(raw);
  return true;
}

}  // namespace tabulex_model::features
