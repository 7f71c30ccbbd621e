// Opening workbook bytes: the content decides the reader first, the name's
// kind only for text and unrecognised content. A failure names the file and
// what is wrong; nothing is returned half-read, so the caller's open workbook
// is never touched by a failed open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/engine/files/file_error.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::io {

using tabulex_model::workbook::Workbook;

struct Opened {
  Workbook wb;
  std::vector<std::string> warnings;
};

// The automatic row height of one row, run by the caller's engine.
using RowFitter = std::function<void(Workbook& wb, std::size_t sheet, std::uint32_t row)>;

inline constexpr std::string_view PASSWORD_NOTE =
    "This workbook was password-protected. Tabulex saves it without the password.";

[[nodiscard]] std::expected<Opened, FileError> open_plain(std::string_view name, std::string_view bytes);
// Opens and, when `fit` is given, fits the rows of the stored cells.
[[nodiscard]] std::expected<Opened, FileError> open_bytes_with_password(std::string_view name, std::string_view bytes,
                                                                        std::optional<std::string_view> password,
                                                                        const RowFitter& fit = {});
// Rows grow to fit their content but never end lower than stored.
void fit_imported_rows(Workbook& wb, const RowFitter& fit);
// Sheet 0 takes the file's stem, cleaned to a valid sheet name, unless that
// leaves nothing or "history".
void rename_first_sheet(Workbook& wb, std::string_view name);

}  // namespace tabulex_engine::io
