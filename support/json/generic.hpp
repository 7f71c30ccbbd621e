// Generic JSON values (command parameters and results) as nlohmann::json,
// whose objects keep their keys sorted by name. They are read and written
// through the same reader and writer as records, so errors, nesting limit and
// layout are the same; a key met twice keeps the later value.
#pragma once

#include <expected>
#include <string>

#include <nlohmann/json.hpp>

#include "support/json/codec.hpp"

namespace support::json {

bool read_generic(Reader& r, nlohmann::json& out);
void write_generic(Writer& w, const nlohmann::json& v);

template <>
struct Codec<nlohmann::json> {
  static void write(Writer& w, const nlohmann::json& v) { write_generic(w, v); }
  static bool read(Reader& r, nlohmann::json& v) { return read_generic(r, v); }
};

// A record as a generic value and back (command parameters naming a style,
// say). They pass through compact text, so the rules are exactly those of
// files: a 32-bit float becomes the double of its shortest text (0.1f gives
// 0.1), and reading reports errors by the position in that text.
template <class T>
[[nodiscard]] std::expected<nlohmann::json, Error> to_generic(const T& v) {
  std::string text;
  Writer w(text, Layout::Compact);
  Codec<T>::write(w, v);
  if (w.failed()) return std::unexpected(*w.error());
  Reader r = Reader::from_text(text);
  nlohmann::json out;
  if (!read_generic(r, out)) return std::unexpected(r.error());
  return out;
}

template <class T>
[[nodiscard]] std::expected<T, Error> from_generic(const nlohmann::json& v) {
  std::string text;
  Writer w(text, Layout::Compact);
  write_generic(w, v);
  if (w.failed()) return std::unexpected(*w.error());
  Reader r = Reader::from_text(text);
  T out{};
  if (!Codec<T>::read(r, out) || !r.finish()) return std::unexpected(r.error());
  return out;
}

}  // namespace support::json
