// The document-level stores a text document carries beside its stories.
// Core and custom properties, note separators and the byte stores are
// complete; settings, comments, revisions, sources and glossary entries are
// stand-ins until the stores subsystem replaces them (they keep every member
// they were given; settings read the note options by name).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "paginex/doc/block_list.hpp"
#include "paginex/doc/raw_object.hpp"
#include "paginex/doc/section.hpp"

namespace paginex_doc {

class Settings {
 public:
  // The settings of a new document.
  Settings();

  section::NoteProps footnote_pr() const { return note_props("footnotePr"); }
  section::NoteProps endnote_pr() const { return note_props("endnotePr"); }
  section::NumFormat footnote_format() const;
  section::NumFormat endnote_format() const;

  raw::Object members;

  friend bool operator==(const Settings&, const Settings&) = default;

 private:
  section::NoteProps note_props(std::string_view key) const;
};

struct CoreProps {
  std::string title;
  std::string subject;
  std::string creator;
  std::string keywords;
  std::string description;
  std::string category;
  std::string last_modified_by;  // "lastModifiedBy"
  std::string created;
  std::string modified;
  std::uint32_t revision = 0;
  friend bool operator==(const CoreProps&, const CoreProps&) = default;
};

struct CustomProp {
  std::string name;
  std::string kind;
  std::string value;
  friend bool operator==(const CustomProp&, const CustomProp&) = default;
};

struct Comment {
  raw::Object members;
  friend bool operator==(const Comment&, const Comment&) = default;
};
struct Revision {
  raw::Object members;
  friend bool operator==(const Revision&, const Revision&) = default;
};
struct Source {
  raw::Object members;
  friend bool operator==(const Source&, const Source&) = default;
};
struct BuildingBlock {
  raw::Object members;
  friend bool operator==(const BuildingBlock&, const BuildingBlock&) = default;
};

// The separator stories of footnotes or of endnotes.
struct NoteSeparators {
  std::optional<BlockList> separator;
  std::optional<BlockList> continuation_separator;  // "continuationSeparator"
  std::optional<BlockList> continuation_notice;     // "continuationNotice"
  bool is_empty() const { return !separator && !continuation_separator && !continuation_notice; }
  friend bool operator==(const NoteSeparators&, const NoteSeparators&) = default;
};

using Bytes = std::shared_ptr<const std::string>;

// Named byte strings (media, kept package pieces), shared between copies of
// a document. An index by content hash finds stored bytes equal to new ones
// without comparing every entry.
class ByteStore {
 public:
  const std::map<std::string, Bytes>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  bool contains(std::string_view name) const { return entries_.find(std::string(name)) != entries_.end(); }
  // Stores (or replaces) an entry.
  void insert(std::string name, Bytes bytes);
  bool erase(std::string_view name);
  // The first name, in name order, whose bytes equal `bytes`.
  std::optional<std::string> find_bytes(std::string_view bytes) const;

  friend bool operator==(const ByteStore& a, const ByteStore& b);

 private:
  std::map<std::string, Bytes> entries_;
  std::unordered_multimap<std::size_t, std::string> by_hash_;
};

}  // namespace paginex_doc
