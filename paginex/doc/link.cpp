// Link-target checks.
#include "paginex/doc/link.hpp"

#include <optional>
#include <string>

#include "support/ascii_fold.hpp"

namespace paginex_doc::link {

namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool web_scheme(std::string_view s) {
  using support::ascii_fold::equal_ignoring_case;
  return equal_ignoring_case(s, "http") || equal_ignoring_case(s, "https") || equal_ignoring_case(s, "mailto");
}

// The scheme of a target: the text before its first ":" when that text is a
// letter followed by letters, digits, "+", "-" and ".".
std::optional<std::string_view> scheme(std::string_view t) {
  const std::size_t colon = t.find(':');
  if (colon == std::string_view::npos || colon == 0 || !is_alpha(t[0])) return std::nullopt;
  for (char c : t.substr(0, colon)) {
    if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  return t.substr(0, colon);
}

}  // namespace

bool is_safe_href(std::string_view target) {
  std::string clean;
  for (char c : target) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) continue;
    clean.push_back(c == '\\' ? '/' : c);
  }
  if (clean.empty() || clean.starts_with("//")) return false;
  const auto s = scheme(clean);
  return !s || web_scheme(*s);
}

bool is_web_or_mail_link(std::string_view target) {
  const std::size_t colon = target.find(':');
  return colon != std::string_view::npos && web_scheme(target.substr(0, colon));
}

}  // namespace paginex_doc::link
