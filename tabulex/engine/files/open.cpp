// The opening rules. Workbook packages go to the package reader; readers for
// binary-package, OpenDocument, legacy and encrypted files are not part of
// the program yet: those contents fail with the reader's "not supported yet"
// text inside the usual message.
#include "tabulex/engine/files/open.hpp"

#include <algorithm>
#include <set>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/engine/files/csv.hpp"
#include "tabulex/engine/files/kind.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook_json.hpp"
#include "tabulex/xlsx/read.hpp"
#include "tabulex/xlsx/sniff.hpp"

namespace tabulex_engine::io {
namespace {

using tabulex_xlsx::SniffKind;
using Result = std::expected<Opened, FileError>;

std::unexpected<FileError> failed(FileError::Kind kind, std::string_view name) {
  return std::unexpected(FileError{.kind = kind, .name = std::string(name)});
}

[[nodiscard]] Result open_csv(std::string_view name, std::string_view bytes, std::uint8_t delimiter) {
  auto wb = read_csv(bytes, CsvOptions{0, 1, delimiter, '"'});
  if (!wb) {
    return std::unexpected(
        FileError{.kind = FileError::Kind::CsvUnreadable, .name = std::string(name), .csv = wb.error()});
  }
  if (delimiter == '\t') wb->csv_delimiter.reset();
  rename_first_sheet(*wb, name);
  return Opened{std::move(*wb), {}};
}

[[nodiscard]] Result open_json(std::string_view bytes) {
  auto wb = tabulex_model::workbook::open_model_json(bytes);
  if (!wb) return std::unexpected(FileError{.kind = FileError::Kind::NotModelJson, .json = std::move(wb.error())});
  return Opened{std::move(*wb), {}};
}

[[nodiscard]] Result open_package(std::string_view name, std::string_view bytes) {
  auto read = tabulex_xlsx::read_xlsx(bytes);
  if (!read) {
    return std::unexpected(FileError{
        .kind = FileError::Kind::PackageUnreadable, .name = std::string(name), .detail = read.error().display()});
  }
  return Opened{std::move(read->first), std::move(read->second.warnings)};
}

[[nodiscard]] Result by_kind(std::string_view name, std::string_view bytes, tabulex_xlsx::SniffKind content) {
  switch (kind_from_path(name).value_or(FileKind::Csv)) {
    case FileKind::Xlsb: return failed(FileError::Kind::NoXlsbReader, name);
    case FileKind::Ods: return failed(FileError::Kind::NoOdsReader, name);
    case FileKind::Xlsx:
      if (content == SniffKind::Text) return open_csv(name, bytes, 0);
      return failed(content == SniffKind::Encrypted ? FileError::Kind::NoXlsxReader : FileError::Kind::NotAPackage,
                    name);
    case FileKind::Json: return open_json(bytes);
    case FileKind::Tsv: return open_csv(name, bytes, '\t');
    case FileKind::Xls:
    case FileKind::Csv:
    case FileKind::Html: return open_csv(name, bytes, 0);
  }
  return open_csv(name, bytes, 0);
}

}  // namespace

Result open_plain(std::string_view name, std::string_view bytes) {
  const tabulex_xlsx::SniffKind content = tabulex_xlsx::sniff(bytes);
  switch (content) {
    case SniffKind::Xlsx: return open_package(name, bytes);
    case SniffKind::Xlsb: return failed(FileError::Kind::NoXlsbReader, name);
    case SniffKind::Ods: return failed(FileError::Kind::NoOdsReader, name);
    case SniffKind::Xls: return failed(FileError::Kind::NoXlsReader, name);
    case SniffKind::OtherCompound: return failed(FileError::Kind::NotAWorkbook, name);
    case SniffKind::Text:
    case SniffKind::Encrypted:
    case SniffKind::Unrecognised: break;
  }
  return by_kind(name, bytes, content);
}

Result open_bytes_with_password(std::string_view name, std::string_view bytes, std::optional<std::string_view> password,
                                const RowFitter& fit) {
  Result opened = [&]() -> Result {
    if (tabulex_xlsx::sniff(bytes) != SniffKind::Encrypted) return open_plain(name, bytes);
    // Without a decryption layer every encryption method is one that can't
    // be handled yet, with or without a password.
    (void)password;
    return failed(FileError::Kind::Encrypted, name);
  }();
  if (opened && fit) fit_imported_rows(opened->wb, fit);
  return opened;
}

void fit_imported_rows(Workbook& wb, const RowFitter& fit) {
  // Half a point, in the 1/96 inch the row records hold.
  constexpr float TOLERANCE = 0.5f * 96.0f / 72.0f;
  for (std::size_t s = 0; s < wb.sheets.size(); ++s) {
    std::set<std::uint32_t> rows;
    for (const auto& item : wb.sheets[s]->cells.iter()) rows.insert(item.at.row);
    for (const std::uint32_t row : rows) {
      const auto& line_map = wb.sheets[s]->rows;
      const auto it = line_map.find(row);
      const std::optional<float> before = it == line_map.end() ? std::nullopt : it->second.size;
      fit(wb, s, row);
      if (!before) continue;
      auto& after = wb.sheet_mut(s)->rows[row];
      if (!after.size || *before > *after.size + TOLERANCE) after.size = before;
    }
  }
}

void rename_first_sheet(Workbook& wb, std::string_view name) {
  if (wb.sheets.empty()) return;
  const std::string stem = file_stem(name).value_or("Sheet1");
  std::string cleaned;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < stem.size() && chars < 31;) {
    const std::size_t start = i;
    support::utf8::decode(stem, i);
    const std::string_view ch(stem.data() + start, i - start);
    if (ch.size() == 1 && std::string_view("*/:?[\\]").find(ch[0]) != std::string_view::npos) continue;
    cleaned += ch;
    ++chars;
  }
  const auto first = cleaned.find_first_not_of('\'');
  if (first == std::string::npos) return;
  cleaned = cleaned.substr(first, cleaned.find_last_not_of('\'') - first + 1);
  if (support::text::iequals_ascii(cleaned, "history")) return;
  wb.sheet_mut(0)->name = std::move(cleaned);
}

}  // namespace tabulex_engine::io
