// The error of the text document model. Every failing operation returns one
// as a value; its text is the message the command engine shows.
#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "paginex/doc/pos.hpp"

namespace paginex_doc {

struct DocError {
  struct NotCharBoundary {
    std::size_t off;
  };
  struct NoParagraph {
    std::string path;  // the path's display text
  };
  struct NoStory {
    StoryRef story;
  };
  struct Message {
    std::string text;
  };
  std::variant<NotCharBoundary, NoParagraph, NoStory, Message> v;

  static DocError not_char_boundary(std::size_t off) { return {NotCharBoundary{off}}; }
  static DocError no_paragraph(const Path& p) { return {NoParagraph{p.display()}}; }
  static DocError no_story(StoryRef s) { return {NoStory{s}}; }
  static DocError message(std::string text) { return {Message{std::move(text)}}; }

  // "offset {} is not a character boundary in the paragraph", "no paragraph
  // at {}", "no story {}", or the message itself.
  std::string text() const;
};

}  // namespace paginex_doc
