// Addresses inside a text document: the story (body or a secondary story by
// id), the path of a block through tables (one (table, row, cell) triple per
// enclosing table, then the block's index) and a byte offset into a
// paragraph's text. All three are plain ordered values; document order of
// paragraphs is their path order.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace paginex_doc {

class StoryRef {
 public:
  static StoryRef body() { return StoryRef(); }
  static StoryRef part(std::uint32_t id) { return StoryRef(id); }
  StoryRef() = default;

  bool is_body() const { return !part_; }
  std::optional<std::uint32_t> part_id() const { return part_; }
  // "Body" or "Part(7)".
  std::string debug_text() const;

  // Body first, then parts by id.
  friend auto operator<=>(const StoryRef& a, const StoryRef& b) {
    return std::tuple(a.part_.has_value(), a.part_.value_or(0)) <=>
           std::tuple(b.part_.has_value(), b.part_.value_or(0));
  }
  friend bool operator==(const StoryRef&, const StoryRef&) = default;

 private:
  explicit StoryRef(std::uint32_t id) : part_(id) {}
  std::optional<std::uint32_t> part_;
};

// Indexes leading to a block; an empty path addresses block 0.
struct Path {
  std::vector<std::uint32_t> ix;

  Path() = default;
  Path(std::initializer_list<std::uint32_t> l) : ix(l) {}
  explicit Path(std::vector<std::uint32_t> v) : ix(std::move(v)) {}

  static Path top(std::uint32_t i) { return Path{i}; }
  std::size_t size() const { return ix.size(); }
  bool empty() const { return ix.empty(); }
  // The last index, 0 for the empty path.
  std::uint32_t last() const { return ix.empty() ? 0 : ix.back(); }
  // A copy with the last index replaced (the empty path stays empty).
  Path with_last(std::uint32_t i) const;
  // The enclosing cell of a path longer than 3: (table path, row, cell).
  std::optional<std::tuple<Path, std::uint32_t, std::uint32_t>> cell() const;
  // Whether the length is 1 + 3k (the empty path counts as well-formed).
  bool well_formed() const { return ix.empty() || (ix.size() - 1) % 3 == 0; }
  // The indexes joined with "/".
  std::string display() const;

  friend auto operator<=>(const Path& a, const Path& b) { return a.ix <=> b.ix; }
  friend bool operator==(const Path&, const Path&) = default;
};

struct Pos {
  StoryRef story;
  Path path;
  std::size_t off = 0;

  static Pos body(std::uint32_t i, std::size_t off) { return Pos{StoryRef::body(), Path::top(i), off}; }

  friend auto operator<=>(const Pos&, const Pos&) = default;
  friend bool operator==(const Pos&, const Pos&) = default;
};

// The later of two positions (the second when equal) and the earlier (the
// first when equal).
inline const Pos& max(const Pos& a, const Pos& b) { return b < a ? a : b; }
inline const Pos& min(const Pos& a, const Pos& b) { return b < a ? b : a; }

}  // namespace paginex_doc
