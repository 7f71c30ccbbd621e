// JSON form of the feature records not yet modelled: each written back as the
// JSON object it was read from.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/model/features.hpp"

namespace tabulex_model::features {

// Writes and reads a record kept as its JSON object.
struct OpaqueCodec {
  static void write(support::json::Writer& w, const Opaque& v);
  static bool read(support::json::Reader& r, Opaque& v, std::string_view name);
};

}  // namespace tabulex_model::features

#define TABULEX_OPAQUE_CODEC(Type)                                                    \
  template <>                                                                         \
  struct support::json::Codec<tabulex_model::features::Type> {                        \
    static void write(Writer& w, const tabulex_model::features::Type& v) {            \
      tabulex_model::features::OpaqueCodec::write(w, v);                              \
    }                                                                                 \
    static bool read(Reader& r, tabulex_model::features::Type& v) {                   \
      return tabulex_model::features::OpaqueCodec::read(r, v, "struct " #Type);       \
    }                                                                                 \
  };

TABULEX_OPAQUE_CODEC(Chart)
TABULEX_OPAQUE_CODEC(Image)
TABULEX_OPAQUE_CODEC(Shape)
TABULEX_OPAQUE_CODEC(Sparkline)
TABULEX_OPAQUE_CODEC(Slicer)
TABULEX_OPAQUE_CODEC(PivotTable)

#undef TABULEX_OPAQUE_CODEC
