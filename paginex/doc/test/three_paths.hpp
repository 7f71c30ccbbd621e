// The three ways a formatting value reaches its reader: JSON text, a parsed
// JSON value (command parameters), and a buffered copy replayed while an
// internally tagged record is read (the tag standing after the value, so
// the object is held first). Results carry the error message without its
// position, which differs between the paths by construction.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "support/json/generic.hpp"
#include "support/json/internal.hpp"
#include "support/json/json.hpp"

namespace testutil {

template <class T>
using Read = std::expected<T, std::string>;

template <class T>
Read<T> read_text(std::string_view text) {
  auto v = support::json::from_text<T>(text);
  if (!v) return std::unexpected(v.error().message);
  return *v;
}

template <class T>
Read<T> read_value(std::string_view text) {
  auto parsed = support::json::from_text<nlohmann::json>(text);
  if (!parsed) return std::unexpected("not JSON: " + parsed.error().message);
  auto v = support::json::from_generic<T>(*parsed);
  if (!v) return std::unexpected(v.error().message);
  return *v;
}

template <class T>
Read<T> read_buffered(std::string_view text) {
  const std::string wrapped = "{\"v\":" + std::string(text) + ",\"kind\":\"k\"}";
  auto r = support::json::Reader::from_text(wrapped);
  static constexpr std::string_view NAMES[] = {"k"};
  T out{};
  bool seen = false;
  const bool ok = support::json::read_internal(
      r, {"kind", "internally tagged enum Holder"},
      [&](support::json::Reader& rr) {
        std::size_t i = 0;
        return support::json::read_variant_tag(rr, NAMES, i);
      },
      [&](support::json::Reader& rr, support::json::Rest rest) {
        return support::json::read_tagged_members(rr, rest, "kind",
                                                  [&](support::json::Reader& m, std::string_view key) {
                                                    if (key != "v") return m.skip();
                                                    seen = true;
                                                    return support::json::Codec<T>::read(m, out);
                                                  });
      });
  if (!ok || !r.finish()) return std::unexpected(r.error().message);
  if (!seen) return std::unexpected("no value");
  return out;
}

// The value written compact, or the writer's error.
template <class T>
std::string compact(const T& v) {
  auto s = support::json::to_string(v, support::json::Layout::Compact);
  return s ? *s : "write error: " + s.error().message;
}

}  // namespace testutil

// All three paths agree; then `expr` is checked on the text path's result.
#define EXPECT_THREE_PATHS_AGREE(T, text)                                       \
  do {                                                                          \
    const auto a_ = testutil::read_text<T>(text);                               \
    EXPECT_EQ(testutil::read_value<T>(text), a_) << "parsed value: " << (text); \
    EXPECT_EQ(testutil::read_buffered<T>(text), a_) << "buffered: " << (text);  \
  } while (0)
