// Error display texts, the bounded warning list and the kind from a name.
#include "tabulex/xlsx/error.hpp"

#include <algorithm>

#include "support/utf8.hpp"

namespace tabulex_xlsx {

std::string IoError::display() const {
  switch (kind) {
    case Kind::Zip: return "the file is not a valid zip package: " + message;
    case Kind::Xml: return "the file contains invalid XML: " + message;
    case Kind::Invalid: return "the file is not a valid spreadsheet: " + message;
    case Kind::TooLarge: return "the file is too large: " + message;
  }
  return message;
}

void ReadReport::warn(std::string_view text) {
  if (warnings.size() >= MAX) return;
  if (std::find(warnings.begin(), warnings.end(), text) != warnings.end()) return;
  warnings.emplace_back(text);
}

XlsxKind kind_from_path(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return XlsxKind::Xlsx;
  std::string ext(name.substr(dot + 1));
  if (!support::utf8::is_valid(ext)) return XlsxKind::Xlsx;
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ext == "xlsm") return XlsxKind::Xlsm;
  if (ext == "xltx") return XlsxKind::Xltx;
  if (ext == "xltm") return XlsxKind::Xltm;
  return XlsxKind::Xlsx;
}

std::string_view main_content_type(XlsxKind kind) {
  switch (kind) {
    case XlsxKind::Xlsm: return "application/vnd.ms-excel.sheet.macroEnabled.main+xml";
    case XlsxKind::Xltx: return "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml";
    case XlsxKind::Xltm: return "application/vnd.ms-excel.template.macroEnabled.main+xml";
    case XlsxKind::Xlsx: break;
  }
  return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml";
}

bool macro_enabled(XlsxKind kind) { return kind == XlsxKind::Xlsm || kind == XlsxKind::Xltm; }

}  // namespace tabulex_xlsx
