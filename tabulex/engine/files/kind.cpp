// Kinds by extension: lower-case ASCII only, exact look-up in one table.
#include "tabulex/engine/files/kind.hpp"

#include <array>
#include <utility>

#include "tabulex/core/text.hpp"

namespace tabulex_engine::io {
bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr std::uint32_t MIN[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

namespace {

std::string_view last_component(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

constexpr std::array<std::pair<std::string_view, FileKind>, 16> KINDS{{
    {"xlsx", FileKind::Xlsx}, {"xlsm", FileKind::Xlsx}, {"xltx", FileKind::Xlsx}, {"xltm", FileKind::Xlsx},
    {"xls", FileKind::Xls},   {"xlt", FileKind::Xls},   {"xlsb", FileKind::Xlsb}, {"ods", FileKind::Ods},
    {"csv", FileKind::Csv},   {"tsv", FileKind::Tsv},   {"tab", FileKind::Tsv},   {"txt", FileKind::Tsv},
    {"json", FileKind::Json}, {"txjson", FileKind::Json}, {"htm", FileKind::Html},
    {"html", FileKind::Html},
}};

}  // namespace

std::optional<std::string> extension(std::string_view path) {
  const std::string_view name = last_component(path);
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return std::string(name.substr(dot + 1));
}

std::optional<FileKind> kind_from_path(std::string_view path) {
  auto ext = extension(path);
  if (!ext || ext->empty() || !valid_utf8(*ext)) return std::nullopt;
  for (char& c : *ext) c = tabulex_core::text::ascii_lower(c);
  for (const auto& [name, kind] : KINDS) {
    if (name == *ext) return kind;
  }
  return std::nullopt;
}

std::optional<std::string> file_name_part(std::string_view path) {
  const std::string_view name = last_component(path);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return std::string(name);
}

std::optional<std::string> file_stem(std::string_view path) {
  const std::string_view name = last_component(path);
  if (name.empty() || name == "..") return std::nullopt;
  const auto dot = name.find_last_of('.');
  std::string_view stem = (dot == std::string_view::npos || dot == 0) ? name : name.substr(0, dot);
  if (stem.empty() || !valid_utf8(stem)) return std::nullopt;
  return std::string(stem);
}

}  // namespace tabulex_engine::io
