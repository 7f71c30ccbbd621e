// The word-processing document: the body, the secondary stories by id and
// the document-wide stores; the addressing of every place in it by story,
// path and byte offset; and the editing primitives every text command is
// built from. Sharing: block lists share their chunks and blocks, stores sit
// in copy-on-write holders, so copying a document (an undo snapshot) costs a
// reference per body chunk and per store, and an edit copies only the blocks
// on its path. Invariants kept by every primitive: every story's and cell's
// block list is non-empty and ends with a paragraph; tables nest at most
// MAX_NESTING levels and groups MAX_GROUP_DEPTH; no length is non-finite.
// Every failure is a DocError value, and a failing primitive changes nothing.
//
// Index of the operations, by file:
//   document.cpp      construction, from_text, ensure_nonempty, entry checks
//   navigate.cpp      resolution, sections, paragraph lists, clamp, walks
//   edit.cpp          insert, split, format, restyle, blocks, stories
//   delete_range.cpp  range deletion
//   fragment.cpp      copy and paste
//   stories.cpp       parts, notes, text boxes
//   objects.cpp       object walks, media, bookmarks, permissions, ids
//   text.cpp          story text and word counts
//   control_marks.cpp content-control marks, pairing and queries
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "paginex/doc/block.hpp"
#include "paginex/doc/control_marks.hpp"
#include "paginex/doc/cow.hpp"
#include "paginex/doc/error.hpp"
#include "paginex/doc/numbering.hpp"
#include "paginex/doc/pos.hpp"
#include "paginex/doc/props.hpp"
#include "paginex/doc/section.hpp"
#include "paginex/doc/stores.hpp"
#include "paginex/doc/styles.hpp"

namespace paginex_doc {

// The paragraph walks enter tables to this many levels.
inline constexpr std::size_t WALK_DEPTH = 16;
// Edits refuse tables whose cells would lie deeper than the walks see.
inline constexpr std::size_t MAX_NESTING = WALK_DEPTH;
// Edits refuse groups nested deeper than this.
inline constexpr std::size_t MAX_GROUP_DEPTH = 32;

enum class PartKind : std::uint8_t { Header, Footer, Footnote, Endnote, Comment, TextBox };
std::string_view part_kind_name(PartKind k);

struct TextBody {
  props::TextVert vert = props::TextVert::Horz;
  props::VAlign anchor = props::VAlign::Top;
  std::optional<std::uint32_t> next;
  std::optional<std::array<std::uint32_t, 4>> inset;  // EMU: left, top, right, bottom
  bool auto_fit = false;                              // "autoFit"
  std::optional<props::Rgb> auto_color;               // "autoColor"

  bool is_default() const {
    return vert == props::TextVert::Horz && anchor == props::VAlign::Top && !next && !inset && !auto_fit && !auto_color;
  }
  // The insets in points (7.2, 3.6, 7.2, 3.6 when absent).
  std::array<float, 4> insets_pt() const;
  friend bool operator==(const TextBody&, const TextBody&) = default;
};

struct Part {
  PartKind kind = PartKind::Header;
  BlockList blocks;
  TextBody body;
  friend bool operator==(const Part&, const Part&) = default;
};
using PartMap = std::map<std::uint32_t, Part>;

// Guard of walks into text boxes nested in text boxes: no box inside itself,
// at most four open at once, at most 64 nested entries under one outermost.
struct BoxBudget {
  std::vector<std::uint32_t> stack;
  std::uint32_t nested = 0;
  std::uint64_t total = 0;
  bool enter(std::uint32_t id);
  void leave() { stack.pop_back(); }
};

struct PermRange {
  std::string group;
  std::string editor;
  Pos start;
  Pos end;
  std::uint32_t id = 0;
  // The group is "everyone" in any ASCII case.
  bool everyone() const;
  friend bool operator==(const PermRange&, const PermRange&) = default;
};

// A new id: the largest in use + 1 but at least `start`; once the largest is
// 2^32 - 1, the lowest free id from `start` up; nothing when all are taken.
std::optional<std::uint32_t> free_id(std::vector<std::uint32_t> ids, std::uint32_t start);

namespace edit {
struct Fragment;
}

// One entry of Document::sections: the last top-level body block of the
// section and its properties.
struct SectionEntry {
  std::size_t end;
  const section::SectionProps* props;
};

enum class TextMode : std::uint8_t { Plain, Shown, Final };

class Document {
 public:
  // A new document: one empty paragraph, a US Letter page, built-in styles.
  Document();
  static Document from_text(std::string_view text);

  BlockList body;
  Cow<section::SectionProps> last_section;
  Cow<PartMap> parts;
  Cow<styles::StyleSheet> styles;
  Cow<numbering::Numbering> numbering;
  Cow<std::map<std::uint32_t, Comment>> comments;
  Cow<std::vector<Revision>> revisions;
  Cow<Settings> settings;
  Cow<CoreProps> core;
  Cow<std::vector<Source>> sources;
  Cow<std::vector<CustomProp>> custom_props;
  Cow<NoteSeparators> footnote_separators;
  Cow<NoteSeparators> endnote_separators;
  Cow<ByteStore> media;
  Cow<ByteStore> passthrough;
  Cow<std::vector<BuildingBlock>> glossary;

  // ---- Block-list rules (document.cpp) ----
  // Appends an empty paragraph to every block list, at any depth, that is
  // empty or ends with a table (body, parts, table cells).
  void ensure_nonempty();

  // ---- Resolution and navigation (navigate.cpp) ----
  std::vector<StoryRef> story_refs() const;
  const BlockList* story(StoryRef s) const;
  const Block* block(StoryRef s, const Path& p) const;
  const para::Paragraph* para(StoryRef s, const Path& p) const;
  const para::Paragraph* para_at(const Pos& pos) const { return para(pos.story, pos.path); }
  const table::Table* table(StoryRef s, const Path& p) const;
  const BlockList* container(StoryRef s, const Path& p) const;
  [[nodiscard]] std::expected<BlockList*, DocError> container_mut(StoryRef s, const Path& p);
  [[nodiscard]] std::expected<para::Paragraph*, DocError> para_mut(StoryRef s, const Path& p);
  [[nodiscard]] std::expected<table::Table*, DocError> table_mut(StoryRef s, const Path& p);
  section::SectionProps& section_mut(std::size_t i);
  std::vector<SectionEntry> sections() const;
  std::size_t section_index_of(std::size_t i) const;
  Pos start_of(StoryRef s) const;
  Pos end_of(StoryRef s) const;
  std::vector<Path> para_paths(StoryRef s) const;
  std::vector<Path> paths_between(const Pos& a, const Pos& b) const;
  std::vector<Path> para_paths_in(const Pos& a, const Pos& b) const;
  std::optional<Path> next_para(StoryRef s, const Path& p) const;
  std::optional<Path> prev_para(StoryRef s, const Path& p) const;
  Pos clamp(const Pos& pos) const;
  using Refs = std::function<std::vector<std::pair<std::uint32_t, std::vector<PartKind>>>(const para::InlineObject&)>;
  std::vector<StoryRef> reachable(const std::vector<StoryRef>& roots, const Refs& refs) const;

  // ---- Editing primitives (edit.cpp) ----
  [[nodiscard]] std::expected<Pos, DocError> insert_text(const Pos& pos, std::string_view text,
                                                         const props::CharProps& props);
  [[nodiscard]] std::expected<Pos, DocError> insert_object(const Pos& pos, para::InlineObject object,
                                                           const props::CharProps& props);
  [[nodiscard]] std::expected<Pos, DocError> split_paragraph(const Pos& pos);
  [[nodiscard]] std::expected<void, DocError> format_range(const Pos& a, const Pos& b,
                                                           const std::function<void(props::CharProps&)>& patch);
  [[nodiscard]] std::expected<void, DocError> format_paragraphs(const Pos& a, const Pos& b,
                                                                const std::function<void(props::ParaProps&)>& patch);
  std::size_t restyle(std::string_view old_id, const std::optional<std::string>& new_id);
  [[nodiscard]] std::expected<void, DocError> insert_block(StoryRef s, const Path& p, BlockRef block);
  [[nodiscard]] std::expected<BlockRef, DocError> remove_block(StoryRef s, const Path& p);
  [[nodiscard]] std::expected<void, DocError> set_story(StoryRef s, BlockList blocks);
  bool remove_section_break(std::size_t i);
  void normalize_runs();

  // ---- Range deletion (delete_range.cpp) ----
  [[nodiscard]] std::expected<Pos, DocError> delete_range(const Pos& a, const Pos& b);

  // ---- Fragments (fragment.cpp) ----
  edit::Fragment copy_range(const Pos& a, const Pos& b) const;
  edit::Fragment body_fragment() const;
  [[nodiscard]] std::expected<Pos, DocError> insert_fragment(const Pos& pos, const edit::Fragment& fragment);

  // ---- Secondary stories (stories.cpp) ----
  [[nodiscard]] std::expected<std::uint32_t, DocError> try_add_part(PartKind kind, BlockList blocks);
  std::uint32_t add_part(PartKind kind, BlockList blocks);
  std::size_t convert_notes(bool footnotes, bool endnotes);
  section::NoteOptions note_options(const section::SectionProps& s, bool endnotes) const;
  std::vector<StoryRef> counted_stories() const;
  PartMap text_box_parts(const std::vector<const Block*>& blocks) const;
  // Gives pasted text boxes stories of their own; refuses (changing
  // nothing) when new stories would need more ids than are free.
  void adopt_text_boxes(std::vector<Block>& blocks, const PartMap& carried);
  std::vector<std::vector<std::uint32_t>> text_box_chains() const;
  std::optional<std::vector<std::uint32_t>> text_box_chain(std::uint32_t id) const;
  std::map<std::uint32_t, std::pair<float, float>> text_box_sizes(const std::set<std::uint32_t>& wanted) const;
  std::optional<Pos> text_box_anchor(std::uint32_t id) const;
  std::size_t prune_text_boxes();
  std::vector<std::uint32_t> notes_in_text_box(std::uint32_t id) const;

  // ---- Text and counts (text.cpp) ----
  std::string story_text(StoryRef s, TextMode mode) const;
  std::string plain_text(StoryRef s) const { return story_text(s, TextMode::Plain); }
  std::string final_text(StoryRef s) const { return story_text(s, TextMode::Final); }
  std::uint64_t paragraph_count() const;
  std::uint64_t story_word_count(StoryRef s) const;
  std::uint64_t word_count() const { return story_word_count(StoryRef::body()); }

  // ---- Objects and ids (objects.cpp) ----
  void objects_mut(const std::function<bool(const para::InlineObject&)>& test,
                   const std::function<void(para::InlineObject&)>& action);
  using Visit = std::function<bool(const para::Paragraph&, std::size_t)>;
  void walk_objects(const BlockList& blocks, BoxBudget& budget, const Visit& visit) const;
  void objects_in_reading_order_by_block(
      const std::function<bool(std::size_t, const para::Paragraph&, std::size_t)>& visit) const;
  // The largest drawing-object id + 1 (free_id rule); nothing when every id
  // is taken.
  std::optional<std::uint32_t> next_shape_id() const;
  std::string add_media(std::string bytes, std::string_view ext);
  std::vector<std::pair<std::string, Pos>> bookmarks() const;
  std::vector<PermRange> perm_ranges() const;
  void set_custom_prop(std::string_view name, std::string_view value);
  bool remove_custom_prop(std::string_view name);
  bool story_has_controls(StoryRef s) const;

  // ---- Content controls (control_marks.cpp) ----
  std::vector<control::ControlRange> control_ranges(StoryRef s) const;
  std::optional<control::ControlRange> control_at(const Pos& pos) const;
  Pos typing_pos(const Pos& pos) const;
  // The record of the control whose start mark stands at pos; the
  // paragraph takes a new stamp either way.
  control::ContentControl* control_mut(const Pos& pos);
  std::string control_text(const control::ControlRange& range) const;
  std::size_t fillable_controls() const;
  // Removes the listed marks (last first); returns the number removed.
  std::size_t remove_orphans(StoryRef s, std::vector<control::InlineOrphan> inline_orphans,
                             std::vector<control::BlockOrphan> block_orphans);

 private:
  BlockList* story_list_mut(StoryRef s);
};

// ---- Walks (navigate.cpp) ----
void walk(const BlockList& blocks, std::vector<std::uint32_t>& prefix, std::vector<Path>& out, std::size_t depth);
void walk_between(const BlockList& blocks, std::vector<std::uint32_t>& prefix, std::vector<Path>& out,
                  std::size_t depth, const Path& start, const Path& end);

// ---- Text (text.cpp) ----
void text_of(const BlockList& blocks, std::string& out, std::size_t depth, TextMode mode);
std::uint64_t count_words(std::string_view text);
std::uint64_t story_word_count_of(const BlockList& blocks, const numbering::Numbering& numbering,
                                  const styles::StyleSheet& styles, numbering::Counters& counters, std::size_t depth);

// ---- Entry checks (document.cpp) ----
// Whether blocks about to enter a block list at `list_depth` (0 for a story,
// +1 per enclosing table) keep the model's bounds: tables nest at most
// MAX_NESTING levels, groups MAX_GROUP_DEPTH, every length finite.
[[nodiscard]] std::expected<void, DocError> check_entering(const Block& block, std::size_t list_depth);
[[nodiscard]] std::expected<void, DocError> check_entering(const para::InlineObject& object);
// The number of table levels in a block (0 for a paragraph).
std::size_t table_depth(const Block& block);

}  // namespace paginex_doc
