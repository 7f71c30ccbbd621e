// Section properties and the note settings they carry. SectionProps is a
// stand-in until the section subsystem replaces it: it keeps every member it
// was given, in order, and reads or sets by name the header and footer sets
// and the note options that the document core works with. The note setting
// records and the header set are complete.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "paginex/doc/raw_object.hpp"

namespace paginex_doc::section {

// Three optional part ids naming a section's headers (or footers).
struct HeaderSet {
  std::optional<std::uint32_t> default_id;  // "default"
  std::optional<std::uint32_t> first;
  std::optional<std::uint32_t> even;
  friend bool operator==(const HeaderSet&, const HeaderSet&) = default;
};

enum class NotePos : std::uint8_t { PageBottom, BeneathText, SectEnd, DocEnd };
enum class NoteRestart : std::uint8_t { Continuous, EachSect, EachPage };

// A number format value, by its name ("decimal", "bullet", "none", ...).
struct NumFormat {
  std::string name = "decimal";
  friend bool operator==(const NumFormat&, const NumFormat&) = default;
};

// Stored note settings, each optional.
struct NoteProps {
  std::optional<NotePos> pos;
  std::optional<NumFormat> num_fmt;        // "numFmt"
  std::optional<std::uint32_t> num_start;  // "numStart"
  std::optional<NoteRestart> num_restart;  // "numRestart"
  bool is_empty() const { return !pos && !num_fmt && !num_start && !num_restart; }
  friend bool operator==(const NoteProps&, const NoteProps&) = default;
};

// The note settings in force, every member present.
struct NoteOptions {
  NotePos pos = NotePos::PageBottom;
  NumFormat num_fmt;
  std::uint32_t num_start = 1;
  NoteRestart num_restart = NoteRestart::Continuous;
  friend bool operator==(const NoteOptions&, const NoteOptions&) = default;
};

class SectionProps {
 public:
  // A US Letter portrait page, the last section of a new document.
  static SectionProps letter();

  HeaderSet headers() const { return header_set("headers"); }
  HeaderSet footers() const { return header_set("footers"); }
  void set_headers(const HeaderSet& s) { set_header_set("headers", s); }
  void set_footers(const HeaderSet& s) { set_header_set("footers", s); }
  NoteProps footnote_pr() const { return note_props("footnotePr"); }
  NoteProps endnote_pr() const { return note_props("endnotePr"); }
  void set_footnote_pr(const NoteProps& p) { set_note_props("footnotePr", p); }
  void set_endnote_pr(const NoteProps& p) { set_note_props("endnotePr", p); }

  // For each of the six header and footer references, keeps this section's
  // own and takes other's where this one has none.
  void absorb(const SectionProps& other);

  raw::Object members;

  friend bool operator==(const SectionProps&, const SectionProps&) = default;

 private:
  HeaderSet header_set(std::string_view key) const;
  void set_header_set(std::string_view key, const HeaderSet& s);
  NoteProps note_props(std::string_view key) const;
  void set_note_props(std::string_view key, const NoteProps& p);
};

// The JSON names of the enumerations.
std::string_view note_pos_name(NotePos p);
std::string_view note_restart_name(NoteRestart r);

}  // namespace paginex_doc::section
