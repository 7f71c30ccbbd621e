// The paragraph: UTF-8 text in which each inline object stands as one
// U+FFFC, the runs of formatting over it, its own and its mark's formatting,
// its objects and an optional section break. Invariants kept by every edit
// (restored by normalize): run lengths add up to the text length on
// character boundaries, no run is empty, neighbouring runs differ, and the
// n-th U+FFFC stands for objects[n]. Each change takes a new revision stamp
// from the process-wide counter REV; copies keep the stamp, equality and
// JSON ignore it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "paginex/doc/error.hpp"
#include "paginex/doc/inline_object.hpp"
#include "paginex/doc/props.hpp"
#include "paginex/doc/section.hpp"

namespace paginex_doc::para {

// The revision counter; starts at 1.
inline std::atomic<std::uint64_t> REV{1};
inline std::uint64_t next_rev() { return REV.fetch_add(1); }

// U+FFFC as UTF-8.
inline constexpr std::string_view OBJ = "\xEF\xBF\xBC";

struct Run {
  std::size_t len = 0;
  props::CharProps props;
  friend bool operator==(const Run&, const Run&) = default;
};

using Range = std::pair<std::size_t, std::size_t>;  // half-open byte range

class Paragraph {
 public:
  Paragraph() : rev(next_rev()) {}
  Paragraph(const Paragraph& o);
  Paragraph(Paragraph&&) noexcept = default;
  Paragraph& operator=(const Paragraph& o);
  Paragraph& operator=(Paragraph&&) noexcept = default;
  ~Paragraph() = default;

  // `text` without its U+FFFC, one run of `props` over it, mark = props.
  static Paragraph with_text(std::string_view text, const props::CharProps& props);
  // The paragraph with its style set to `style`.
  static Paragraph styled(Paragraph p, std::string_view style);

  std::string text;
  std::vector<Run> runs;
  props::ParaProps props;
  props::CharProps mark;
  std::vector<InlineObject> objects;
  std::unique_ptr<section::SectionProps> section;
  std::uint64_t rev;

  // Queries.
  bool is_boundary(std::size_t off) const;
  std::string plain_text() const;
  std::string text_without(std::vector<Range> ranges) const;
  std::string shown_text() const;
  std::vector<Range> deleted_ranges() const;
  std::vector<std::pair<Range, const props::CharProps*>> run_ranges() const;
  const props::CharProps& props_at(std::size_t off) const;
  const InlineObject* object_at(std::size_t off) const;
  InlineObject* object_at_mut(std::size_t off);
  std::vector<std::size_t> object_offsets() const;
  // The number of U+FFFC before `off` (a boundary).
  std::size_t objects_before(std::size_t off) const;

  // Edits. An invalid offset changes nothing and gives NotCharBoundary.
  [[nodiscard]] std::expected<std::size_t, DocError> insert_text(std::size_t off, std::string_view text,
                                                                 const props::CharProps& props);
  [[nodiscard]] std::expected<void, DocError> insert_object(std::size_t off, InlineObject object,
                                                            const props::CharProps& props);
  [[nodiscard]] std::expected<void, DocError> remove(std::size_t a, std::size_t b);  // "delete"
  [[nodiscard]] std::expected<void, DocError> delete_except(std::size_t a, std::size_t b,
                                                            std::vector<std::size_t> keep);
  [[nodiscard]] std::expected<void, DocError> format(std::size_t a, std::size_t b,
                                                     const std::function<void(props::CharProps&)>& change);
  void normalize();
  [[nodiscard]] std::expected<Paragraph, DocError> split_off(std::size_t off);
  void append(Paragraph other);

  // Caret and selection units (boundaries.cpp); offsets are clamped and
  // floored to a character boundary first; none fails.
  std::size_t next_boundary(std::size_t off) const;
  std::size_t prev_boundary(std::size_t off) const;
  std::size_t backspace_from(std::size_t off) const;
  std::size_t word_start(std::size_t off) const;
  std::size_t word_end(std::size_t off) const;
  Range word_at(std::size_t off) const;
  Range sentence_at(std::size_t off) const;

  // Compares text, runs, props, mark, objects and section; not the stamp.
  friend bool operator==(const Paragraph& a, const Paragraph& b);

 private:
  void insert_run(std::size_t off, std::size_t len, const props::CharProps& props);
  [[nodiscard]] std::expected<void, DocError> check(std::size_t off) const;
};

// Whether `off` is a character boundary of `text` (and at most its length).
bool is_char_boundary(std::string_view text, std::size_t off);
// `off` clamped to the text and moved back to a character boundary.
std::size_t floor_boundary(std::string_view text, std::size_t off);

}  // namespace paginex_doc::para
