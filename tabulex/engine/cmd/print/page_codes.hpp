// What page setup shares with sheet printing: the paper sizes printing knows,
// and the header and footer code language (sections "&L", "&C", "&R"; field
// codes such as "&P"). Texts are read only up to MAX_CODE_CHARS characters,
// so a pasted novel costs no more than a page's worth.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tabulex_engine::cmd::print {

inline constexpr std::size_t MAX_CODE_CHARS = 10'000;

// The page size in points (width, height) of a paper name, matched after
// trimming, lower-casing and dropping blanks, hyphens and underscores.
std::optional<std::pair<double, double>> known_paper(std::string_view name);

// Field names ("&[Page]", "&[Pages]", ...) turned into their codes ("&P", "&N", ...).
std::string fields_to_codes(std::string_view text);

struct Sections {
  std::string left, center, right;
  friend bool operator==(const Sections&, const Sections&) = default;
};

// A header or footer text split at its section marks; text before the first
// mark is the centre section.
Sections split_header_footer(std::string_view text);
// The marks and sections again, empty sections left out.
std::string join_header_footer(const Sections& sections);

// The first `n` characters (Unicode scalar values) of UTF-8 text.
std::string first_chars(std::string_view text, std::size_t n);

}  // namespace tabulex_engine::cmd::print
