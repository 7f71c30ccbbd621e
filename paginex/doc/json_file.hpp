// The text document JSON file, and the JSON forms of the model's pieces that
// travel on their own (paragraphs, blocks, positions, objects, formatting) in
// command parameters and results.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "paginex/doc/document.hpp"

namespace paginex_doc::file {

// The whole document, pretty-printed. Cannot fail: no record of a document
// holds a non-finite number.
std::string write_json(const Document& d);

// Reads a document as written, taking every missing key from a new
// document; checks no invariant of the model. The error is the JSON
// reader's message with its line and column.
[[nodiscard]] std::expected<Document, std::string> read_json(std::string_view bytes);

// Reads a document as the file layer opens one: read_json, then every run
// normalised and the model's rules restored (open.cpp): objects matched to
// their U+FFFC, every block list non-empty and ending with a paragraph.
// Refuses a document whose tables or groups nest beyond the model's bounds.
[[nodiscard]] std::expected<Document, std::string> open_json(std::string_view bytes);

}  // namespace paginex_doc::file

namespace paginex_doc::json_form {

// Compact JSON text of single records, and their readers (the error is the
// JSON reader's message with its line and column).
std::string paragraph(const para::Paragraph& p);
[[nodiscard]] std::expected<para::Paragraph, std::string> read_paragraph(std::string_view text);
std::string block(const Block& b);
[[nodiscard]] std::expected<BlockRef, std::string> read_block(std::string_view text);
[[nodiscard]] std::expected<BlockList, std::string> read_blocks(std::string_view text);
std::string pos(const Pos& p);
[[nodiscard]] std::expected<Pos, std::string> read_pos(std::string_view text);
[[nodiscard]] std::expected<StoryRef, std::string> read_story(std::string_view text);
std::string story(StoryRef s);
std::string object(const para::InlineObject& o);
[[nodiscard]] std::expected<para::InlineObject, std::string> read_object(std::string_view text);
[[nodiscard]] std::expected<props::CharProps, std::string> read_char_props(std::string_view text);
[[nodiscard]] std::expected<props::ParaProps, std::string> read_para_props(std::string_view text);
[[nodiscard]] std::expected<PartKind, std::string> read_part_kind(std::string_view text);
std::string part(const Part& p);
std::string section(const section::SectionProps& s);

}  // namespace paginex_doc::json_form
