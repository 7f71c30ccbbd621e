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
