// Text forms of addresses and of the model's error.
#include "paginex/doc/error.hpp"
#include "paginex/doc/pos.hpp"

#include <fmt/format.h>

namespace paginex_doc {

std::string StoryRef::debug_text() const { return part_ ? fmt::format("Part({})", *part_) : "Body"; }

Path Path::with_last(std::uint32_t i) const {
  Path p = *this;
  if (!p.ix.empty()) p.ix.back() = i;
  return p;
}

std::optional<std::tuple<Path, std::uint32_t, std::uint32_t>> Path::cell() const {
  if (ix.size() <= 3) return std::nullopt;
  const std::size_t n = ix.size();
  return std::tuple(Path(std::vector<std::uint32_t>(ix.begin(), ix.end() - 3)), ix[n - 3], ix[n - 2]);
}

std::string Path::display() const { return fmt::format("{}", fmt::join(ix, "/")); }

std::string DocError::text() const {
  struct Visit {
    std::string operator()(const NotCharBoundary& e) const {
      return fmt::format("offset {} is not a character boundary in the paragraph", e.off);
    }
    std::string operator()(const NoParagraph& e) const { return fmt::format("no paragraph at {}", e.path); }
    std::string operator()(const NoStory& e) const { return fmt::format("no story {}", e.story.debug_text()); }
    std::string operator()(const Message& e) const { return e.text; }
  };
  return std::visit(Visit{}, v);
}

}  // namespace paginex_doc
