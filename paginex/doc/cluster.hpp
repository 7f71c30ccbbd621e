// Character clusters (what the user sees as one character) over UTF-8 text,
// with byte offsets: the extended grapheme clusters of Unicode, with
// Myanmar, Khmer and Tai Tham syllables kept together; and the places where
// Myanmar text, written without spaces, may break between lines.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace paginex_doc::cluster {

// The start of every cluster, ascending (0 first for a non-empty text).
std::vector<std::size_t> cluster_starts(std::string_view text);
bool is_cluster_boundary(std::string_view text, std::size_t offset);
// The next (previous) cluster boundary after (before) a boundary offset.
std::size_t next_cluster(std::string_view text, std::size_t offset);
std::size_t prev_cluster(std::string_view text, std::size_t offset);
std::vector<std::size_t> myanmar_breaks(std::string_view text);

}  // namespace paginex_doc::cluster
