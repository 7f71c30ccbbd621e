// The element tree every part reader queries: local names only, attributes as
// ordered pairs, children, and the character data standing directly inside an
// element. `parse_streaming` hands elements of the named kinds to a callback
// as they close instead of attaching them, so the rows of a sheet or the items
// of a shared-strings part never accumulate. No entity is ever expanded, at
// most 256 elements are open at once, and what a parse keeps outside its
// streamed elements is held to a budget.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tabulex/xlsx/error.hpp"

namespace tabulex_xlsx::xml {

struct El {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attrs;
  std::vector<El> children;
  std::string text;

  const std::string* attr(std::string_view key) const;
  std::optional<double> attr_f64(std::string_view key) const;
  std::optional<std::int64_t> attr_i64(std::string_view key) const;
  std::optional<std::uint32_t> attr_u32(std::string_view key) const;
  std::optional<bool> attr_bool(std::string_view key) const;
  const El* child(std::string_view key) const;
  const El* path(std::initializer_list<std::string_view> names) const;
  // The children so named, in document order.
  std::vector<const El*> kids(std::string_view key) const;
  El clone() const { return *this; }

  friend bool operator==(const El&, const El&) = default;
};

// Typed readings of attribute text, shared with readers of other values.
std::optional<double> read_f64(std::string_view text);
std::optional<std::int64_t> read_i64(std::string_view text);
std::optional<std::uint32_t> read_u32(std::string_view text);
std::optional<bool> read_bool(std::string_view text);

using Sink = std::function<std::expected<void, IoError>(El)>;

// Most nested elements open at once.
inline constexpr std::size_t MAX_DEPTH = 256;
// Estimated bytes a parse may keep in its tree outside the streamed elements.
inline constexpr std::uint64_t TREE_BUDGET = 256ull << 20;

// Bytes as UTF-8: a leading byte-order mark dropped, UTF-16 converted.
std::string to_utf8(std::string_view bytes);

std::expected<El, IoError> parse(std::string_view bytes);
std::expected<El, IoError> parse_streaming(std::string_view bytes, std::initializer_list<std::string_view> streamed,
                                           const Sink& sink, std::uint64_t budget = TREE_BUDGET);
std::expected<El, IoError> parse_streaming(std::string_view bytes, const std::vector<std::string>& streamed,
                                           const Sink& sink, std::uint64_t budget = TREE_BUDGET);

}  // namespace tabulex_xlsx::xml
