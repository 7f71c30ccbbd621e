// A check of every rule the document model keeps, for tests, the test
// driver and diagnostics: runs cover each paragraph's text on character
// boundaries, are never empty and differ from their neighbours; objects
// match the U+FFFC; every block list at every depth is non-empty and ends
// with a paragraph (note separators included); column widths are finite;
// tables and groups stay within their nesting bounds.
#pragma once

#include <string>
#include <vector>

#include "paginex/doc/document.hpp"

namespace paginex_doc {

// One line per broken rule, naming the story and path; empty when all hold.
std::vector<std::string> invariant_breaks(const Document& d);

}  // namespace paginex_doc
