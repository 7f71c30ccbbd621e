// The error of every file operation of the workbook file library, the list of
// warnings one read collects, and the package kind a save writes. An error is
// a variant and its message; its display text puts the variant's fixed prefix
// before the message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tabulex_xlsx {

struct IoError {
  enum class Kind : std::uint8_t { Zip, Xml, Invalid, TooLarge };
  Kind kind = Kind::Invalid;
  std::string message;

  static IoError zip(std::string m) { return {Kind::Zip, std::move(m)}; }
  static IoError xml(std::string m) { return {Kind::Xml, std::move(m)}; }
  static IoError invalid(std::string m) { return {Kind::Invalid, std::move(m)}; }
  static IoError too_large(std::string m) { return {Kind::TooLarge, std::move(m)}; }

  std::string display() const;
  friend bool operator==(const IoError&, const IoError&) = default;
};

// The warnings of one read, in the order first raised, each text once, at
// most MAX of them; later ones are dropped without a marker.
struct ReadReport {
  static constexpr std::size_t MAX = 1000;
  std::vector<std::string> warnings;

  void warn(std::string_view text);
};

enum class XlsxKind : std::uint8_t { Xlsx, Xlsm, Xltx, Xltm };

// The kind a save writes, from the extension of the path's last component.
XlsxKind kind_from_path(std::string_view path);
// The content type of the main workbook part for the kind.
std::string_view main_content_type(XlsxKind kind);
bool macro_enabled(XlsxKind kind);

}  // namespace tabulex_xlsx
