// The error of a document operation as a record: its kind and the values its
// message needs, carried unchanged up to the place that shows it. Only
// `text()` makes the Italian or English sentence, in the interface language
// of the moment it is called.
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "tabulex/engine/error.hpp"

namespace Velmic::doc {

struct Error {
  enum class Kind : std::uint8_t {
    NoSuchSheet,    // `value`: the sheet named by the caller
    NameRepeated,   // `value`: a sheet name given twice
    PageNameTaken,  // `value`: the page name asked for
    Fixed,          // `value`: one of the document's own messages, in Italian
    Engine,         // `engine`: a spreadsheet command or file access failed
    Message,        // `value`: a finished text from below (file form, sheet-name rules)
  };

  Kind kind = Kind::Message;
  std::string value;
  tabulex_engine::EngineError engine;

  static Error no_such_sheet(std::string_view name) { return {Kind::NoSuchSheet, std::string(name), {}}; }
  static Error name_repeated(std::string_view name) { return {Kind::NameRepeated, std::string(name), {}}; }
  static Error page_name_taken(std::string_view name) { return {Kind::PageNameTaken, std::string(name), {}}; }
  // `italian` is a line of the interface translation table.
  static Error fixed(const char* italian) { return {Kind::Fixed, italian, {}}; }
  static Error from_engine(tabulex_engine::EngineError e) { return {Kind::Engine, {}, std::move(e)}; }
  static Error message(std::string text) { return {Kind::Message, std::move(text), {}}; }

  // The sentence to show.
  std::string text() const;
  friend bool operator==(const Error&, const Error&) = default;
};

// Success, or what went wrong.
using Status = std::expected<void, Error>;

}  // namespace Velmic::doc
