// The native document file (.quorv.json): {"pages", "active", "workbook"} in
// pretty-printed JSON. Reading trusts no index and no length in the file:
// the active page and sheet views are clamped, run lengths are cut at the
// text's end, a control range must be a valid A1 range; damaged input gives
// an error and nothing partly read.
#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/model/workbook.hpp"
#include "velmic/doc/block_list.hpp"

namespace Velmic::doc {

struct FileContent {
  std::vector<Page> pages;  // never empty after a read
  std::size_t active = 0;   // < pages.size() after a read
  std::shared_ptr<const tabulex_model::workbook::Workbook> workbook;
  bool views_capped = false;  // a sheet view asked for more rows or columns than a view shows
};

// The file's text, or the writer's error (a non-finite number).
std::expected<std::string, std::string> write_native(const std::vector<Page>& pages, std::size_t active,
                                                     const tabulex_model::workbook::Workbook& wb);

// The document in `bytes`; every paragraph, figure and word block gets a new id.
std::expected<FileContent, std::string> read_native(std::string_view bytes);

}  // namespace Velmic::doc
