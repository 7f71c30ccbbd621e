// Link classification and opening. The opener runs without a shell, with the
// address as its single argument, so no character in a link can become a
// command.
#include "tabulex/engine/links.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/core/addr.hpp"

extern char** environ;

namespace tabulex_engine::links {

namespace {

bool control(char32_t c) { return c < 32 || (c >= 127 && c <= 159); }

bool scheme_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

LinkTarget classify(std::string_view target) {
  const std::string text(support::text::trim(target));
  for (std::size_t pos = 0; pos < text.size();) {
    if (control(support::utf8::decode(text, pos))) return Refused{"The link contains control characters."};
  }
  if (text.size() >= 2 && ((text[0] == '\\' && text[1] == '\\') || (text[0] == '/' && text[1] == '/'))) {
    return Refused{"Links to network locations aren't opened."};
  }
  if (tabulex_core::addr::RangeRef::parse(text)) return Place{text};
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return Place{text};
  const char first = text[0];
  if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return Place{text};
  for (std::size_t i = 0; i < colon; ++i) {
    if (!scheme_char(text[i])) return Place{text};
  }
  std::string scheme = text.substr(0, colon);
  for (auto& c : scheme) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const bool allowed = scheme == "http" || scheme == "https" || scheme == "mailto";
  if (allowed && !support::text::trim(std::string_view(text).substr(colon + 1)).empty()) {
    return Web{text};
  }
  return Refused{"Links of type \"" + scheme + ":\" aren't opened. Only http, https and mailto links are allowed."};
}

Result<void> open_web(std::string_view target) {
  const auto kind = classify(target);
  if (const auto* refused = std::get_if<Refused>(&kind)) return std::unexpected(EngineError::message(refused->message));
  const auto* web = std::get_if<Web>(&kind);
  if (!web) return std::unexpected(EngineError::message("This link points inside the workbook."));
#ifdef __APPLE__
  std::string opener = "open";
#else
  std::string opener = "xdg-open";
#endif
  std::string address = web->text;
  std::vector<char*> argv{opener.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    return std::unexpected(EngineError::message("The link could not be opened."));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {};
}

}  // namespace tabulex_engine::links
