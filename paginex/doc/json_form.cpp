// Single records to and from compact JSON text, for command parameters,
// results and the test driver.
#include "paginex/doc/json_codecs.hpp"
#include "paginex/doc/json_file.hpp"

namespace paginex_doc::json_form {

namespace {

template <class Fn>
std::string compact(Fn&& write) {
  std::string out;
  support::json::Writer w(out, support::json::Layout::Compact);
  write(w);
  return out;
}

template <class T, class Fn>
std::expected<T, std::string> parse(std::string_view text, Fn&& read) {
  jsonio::InternScope intern;
  support::json::Reader r = support::json::Reader::from_bytes(text);
  T out{};
  if (!read(r, out) || !r.finish()) return std::unexpected(r.error().to_string());
  return out;
}

}  // namespace

std::string paragraph(const para::Paragraph& p) {
  return compact([&](auto& w) { jsonio::write_paragraph(w, p); });
}
std::expected<para::Paragraph, std::string> read_paragraph(std::string_view text) {
  return parse<para::Paragraph>(text, [](auto& r, auto& out) { return jsonio::read_paragraph(r, out); });
}
std::string block(const Block& b) {
  return compact([&](auto& w) { jsonio::write_block(w, b); });
}
std::expected<BlockRef, std::string> read_block(std::string_view text) {
  return parse<BlockRef>(text, [](auto& r, auto& out) { return jsonio::read_block(r, out); });
}
std::expected<BlockList, std::string> read_blocks(std::string_view text) {
  return parse<BlockList>(text, [](auto& r, auto& out) { return jsonio::read_blocks(r, out); });
}
std::string pos(const Pos& p) {
  return compact([&](auto& w) { jsonio::write_pos(w, p); });
}
std::expected<Pos, std::string> read_pos(std::string_view text) {
  return parse<Pos>(text, [](auto& r, auto& out) { return jsonio::read_pos(r, out); });
}
std::expected<StoryRef, std::string> read_story(std::string_view text) {
  return parse<StoryRef>(text, [](auto& r, auto& out) { return jsonio::read_story(r, out); });
}
std::string story(StoryRef s) {
  return compact([&](auto& w) { jsonio::write_story(w, s); });
}
std::string object(const para::InlineObject& o) {
  return compact([&](auto& w) { jsonio::write_object(w, o); });
}
std::expected<para::InlineObject, std::string> read_object(std::string_view text) {
  return parse<para::InlineObject>(text, [](auto& r, auto& out) { return jsonio::read_object(r, out); });
}
std::expected<props::CharProps, std::string> read_char_props(std::string_view text) {
  return parse<props::CharProps>(text, [](auto& r, auto& out) { return jsonio::read_char_props(r, out); });
}
std::expected<props::ParaProps, std::string> read_para_props(std::string_view text) {
  return parse<props::ParaProps>(text, [](auto& r, auto& out) { return jsonio::read_para_props(r, out); });
}
std::expected<PartKind, std::string> read_part_kind(std::string_view text) {
  return parse<PartKind>(text, [](auto& r, auto& out) { return jsonio::read_part_kind(r, out); });
}
std::string part(const Part& p) {
  return compact([&](auto& w) { jsonio::write_part(w, p); });
}
std::string section(const section::SectionProps& s) {
  return compact([&](auto& w) { jsonio::write_section(w, s); });
}

}  // namespace paginex_doc::json_form
