// The parts of a path the file layer names things after (the kind by name
// is io.hpp's kind_from_path). Only the extension of the last path component counts; a
// component whose only dot is its first character (".csv") has none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tabulex/engine/io.hpp"

namespace tabulex_engine::io {

// Well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool valid_utf8(std::string_view s);
// The last path component, or none when the path ends in a separator.
std::optional<std::string> file_name_part(std::string_view path);
// The last component without its last extension; none when that is empty.
std::optional<std::string> file_stem(std::string_view path);
// The text after the last dot of the last component (may be empty), or none.
std::optional<std::string> extension(std::string_view path);

}  // namespace tabulex_engine::io
