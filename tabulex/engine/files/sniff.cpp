// Content sniffing. Zip packages are told apart by the names their local
// headers carry; compound files by the UTF-16 stream names of their
// directory, searched for rather than parsed, since only the name matters.
#include "tabulex/engine/files/sniff.hpp"

#include <algorithm>
#include <string>

namespace tabulex_engine::io {
namespace {

constexpr std::string_view ZIP_MAGIC{"PK\x03\x04", 4};
constexpr std::string_view CFB_MAGIC{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr std::size_t TEXT_WINDOW = 4096;

std::string utf16(std::string_view ascii) {
  std::string out;
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

bool contains(std::string_view hay, std::string_view needle) { return hay.find(needle) != std::string_view::npos; }

ContentKind sniff_zip(std::string_view bytes) {
  if (contains(bytes, "application/vnd.oasis.opendocument.spreadsheet")) return ContentKind::OpenDocument;
  if (contains(bytes, "xl/workbook.bin")) return ContentKind::BinaryPackage;
  return ContentKind::ZipPackage;
}

ContentKind sniff_compound(std::string_view bytes) {
  if (contains(bytes, utf16("EncryptionInfo")) && contains(bytes, utf16("EncryptedPackage"))) {
    return ContentKind::Encrypted;
  }
  if (contains(bytes, utf16("Workbook")) || contains(bytes, utf16("Book"))) return ContentKind::LegacyWorkbook;
  return ContentKind::CompoundNoBook;
}

bool looks_like_text(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    return true;
  }
  const std::string_view head = bytes.substr(0, TEXT_WINDOW);
  const auto control = std::count_if(head.begin(), head.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
  });
  // A stray control byte or two in real text is tolerated; binary data has
  // many more (and NUL bytes at once).
  return control * 100 <= static_cast<std::ptrdiff_t>(head.size());
}

}  // namespace

ContentKind sniff(std::string_view bytes) {
  if (bytes.empty()) return ContentKind::Unrecognised;
  if (bytes.starts_with(ZIP_MAGIC)) return sniff_zip(bytes);
  if (bytes.starts_with(CFB_MAGIC)) return sniff_compound(bytes);
  return looks_like_text(bytes) ? ContentKind::Text : ContentKind::Unrecognised;
}

}  // namespace tabulex_engine::io
