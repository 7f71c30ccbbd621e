// Zip answers are final: a zip that opens as neither OpenDocument nor a binary
// package is a workbook package, and the reader says what is wrong with it.
// Compound files are told by the UTF-16 names of their streams, searched for
// in the directory bytes, until a compound-file reader is part of the library.
#include "tabulex/xlsx/sniff.hpp"

#include <string>

#include "support/text.hpp"
#include "tabulex/xlsx/package/package.hpp"

namespace tabulex_xlsx {
namespace {

constexpr std::string_view CFB_MAGIC{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr std::string_view ODS_TYPE = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::string_view XLSB_TYPE = "application/vnd.ms-excel.sheet.binary.macroEnabled.main";
constexpr std::size_t TEXT_WINDOW = 4096;

bool is_zip(std::string_view b) {
  return b.size() >= 4 && b.starts_with("PK") &&
         ((b[2] == 3 && b[3] == 4) || (b[2] == 5 && b[3] == 6) || (b[2] == 7 && b[3] == 8));
}

bool has_ods_mimetype(package::Package& pkg) {
  const auto m = pkg.read_limited("mimetype", 4096);
  return m && *m && **m == ODS_TYPE;
}

// The content type the package gives a part: its Override, else the Default
// of its extension.
std::string content_type(const xml::El& types, std::string_view part) {
  const std::string key = package::normalize(part);
  for (const auto* o : types.kids("Override")) {
    const auto* name = o->attr("PartName");
    const auto* type = o->attr("ContentType");
    if (name && type && package::normalize(*name) == key) return *type;
  }
  const auto dot = key.rfind('.');
  const std::string ext = dot == std::string::npos ? std::string() : key.substr(dot + 1);
  for (const auto* d : types.kids("Default")) {
    const auto* e = d->attr("Extension");
    const auto* type = d->attr("ContentType");
    if (e && type && support::text::iequals_ascii(*e, ext)) return *type;
  }
  return {};
}

bool is_xlsb(package::Package& pkg) {
  const auto types = pkg.read_xml("[Content_Types].xml");
  if (!types || !*types) return false;
  const auto rels = pkg.rels("");
  if (!rels) return false;
  for (const auto& r : *rels) {
    if (r.kind == "officeDocument" && !r.external) return content_type(**types, r.target) == XLSB_TYPE;
  }
  return false;
}

SniffKind sniff_zip(std::string_view bytes) {
  auto pkg = package::Package::open(bytes);
  if (!pkg) return SniffKind::Xlsx;
  if (has_ods_mimetype(*pkg)) return SniffKind::Ods;
  return is_xlsb(*pkg) ? SniffKind::Xlsb : SniffKind::Xlsx;
}

std::string utf16(std::string_view ascii) {
  std::string out;
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

SniffKind sniff_compound(std::string_view bytes) {
  const auto has = [&](std::string_view name) { return bytes.find(utf16(name)) != std::string_view::npos; };
  if (has("EncryptionInfo") && has("EncryptedPackage")) return SniffKind::Encrypted;
  if (has("Workbook") || has("Book")) return SniffKind::Xls;
  return SniffKind::OtherCompound;
}

}  // namespace

SniffKind sniff(std::string_view bytes) {
  if (bytes.empty()) return SniffKind::Unrecognised;
  if (is_zip(bytes)) return sniff_zip(bytes);
  if (bytes.starts_with(CFB_MAGIC)) return sniff_compound(bytes);
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xEF\xBB\xBF")) {
    return SniffKind::Text;
  }
  const std::string_view head = bytes.substr(0, TEXT_WINDOW);
  std::size_t control = 0;
  bool nul = false;
  for (const char ch : head) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x08 || (c >= 0x0E && c <= 0x1F) || c == 0x7F) {
      ++control;
      nul = nul || c == 0;
    }
  }
  if (control * 20 > head.size() || nul) return SniffKind::Unrecognised;
  return SniffKind::Text;
}

}  // namespace tabulex_xlsx
