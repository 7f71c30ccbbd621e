// A pull tokenizer for the XML of workbook parts. It reads UTF-8 input in
// place and hands out one event at a time as views into that input: tags with
// their raw attribute text, text pieces, references, CDATA sections. It never
// expands an entity and never checks that end tags match, so broken but usual
// files read; only markup cut off by the end of the input is an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tabulex_xlsx::xml {

struct Event {
  enum class Kind : std::uint8_t {
    Start,      // `name`, `body` = the raw attribute text
    Empty,      // an empty-element tag, as one event
    End,        // `name` with trailing white space removed
    Text,       // `body` = raw text between markup and references
    Reference,  // `name` = what stands between '&' and ';'
    CData,      // `body` = the section's content
    Skipped,    // comment, declaration, processing instruction, doctype
    Eof,
    Error,  // `name` = a description, `pos` = bytes consumed
  };
  Kind kind = Kind::Eof;
  std::string_view name;
  std::string_view body;
  std::size_t pos = 0;
};

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view input) : in_(input) {}
  Event next();
  std::size_t position() const { return pos_; }

 private:
  Event markup();
  Event text();
  Event reference();
  Event error(std::string_view what) const { return Event{Event::Kind::Error, what, {}, pos_}; }

  std::string_view in_;
  std::size_t pos_ = 0;
};

// One attribute of a tag's raw attribute text: the qualified name and the
// raw value between its quotes. Malformed pieces are skipped.
struct RawAttr {
  std::string_view name;
  std::string_view value;
};

class AttrReader {
 public:
  explicit AttrReader(std::string_view body) : in_(body) {}
  std::optional<RawAttr> next();

 private:
  std::string_view in_;
  std::size_t pos_ = 0;
};

// The part of a qualified name after its last ':'.
std::string_view local_name(std::string_view qname);

}  // namespace tabulex_xlsx::xml
