// Path parts: the last component, its stem and its extension.
#include "tabulex/engine/files/kind.hpp"

#include "support/utf8.hpp"

namespace tabulex_engine::io {

bool valid_utf8(std::string_view s) { return support::utf8::is_valid(s); }

namespace {

std::string_view last_component(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> extension(std::string_view path) {
  const std::string_view name = last_component(path);
  // ".." names a folder, not a file with an empty extension.
  if (name == "..") return std::nullopt;
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return std::string(name.substr(dot + 1));
}

std::optional<std::string> file_name_part(std::string_view path) {
  const std::string_view name = last_component(path);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return std::string(name);
}

std::optional<std::string> file_stem(std::string_view path) {
  const std::string_view name = last_component(path);
  // "." names the folder itself, as for the name part.
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  const auto dot = name.find_last_of('.');
  std::string_view stem = (dot == std::string_view::npos || dot == 0) ? name : name.substr(0, dot);
  if (stem.empty() || !valid_utf8(stem)) return std::nullopt;
  return std::string(stem);
}

}  // namespace tabulex_engine::io
