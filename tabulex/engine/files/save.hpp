// Turning a workbook into the bytes of a file kind. Only whole-workbook kinds
// (the model JSON) keep everything; CSV, tab-separated text and the web page
// hold the active sheet's texts. Import-only kinds are refused by name.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "tabulex/engine/files/cell_texts.hpp"
#include "tabulex/engine/files/file_error.hpp"
#include "tabulex/engine/file_kind.hpp"

namespace tabulex_engine::io {

[[nodiscard]] std::expected<std::string, FileError> save_bytes(const Workbook& wb, std::string_view path,
                                                               const CellTexts& texts = plain_texts());
[[nodiscard]] std::expected<std::string, FileError> save_bytes_as(const Workbook& wb, std::string_view path,
                                                                  FileKind kind,
                                                                  const CellTexts& texts = plain_texts());

}  // namespace tabulex_engine::io
