// A scanner over formula text that copies quoted pieces whole and looks at
// each name that is followed by '(' (a call).
#include "tabulex/xlsx/fmla.hpp"

#include "support/text.hpp"
#include "tabulex/xlsx/styles.hpp"

namespace tabulex_xlsx::fmla {
namespace {

bool name_char(char c) {
  return support::text::is_alpha(c) || support::text::is_digit(c) || c == '_' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Copies a quoted piece starting at s[i] (doubled quotes stay inside).
std::size_t copy_quoted(std::string_view s, std::size_t i, std::string& out) {
  const char q = s[i];
  out += q;
  ++i;
  while (i < s.size()) {
    out += s[i];
    if (s[i] == q) {
      if (i + 1 < s.size() && s[i + 1] == q) {
        out += s[i + 1];
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return i;
}

template <typename OnName>
std::string walk(std::string_view s, OnName&& on_name) {
  std::string out;
  out.reserve(s.size() + 8);
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      i = copy_quoted(s, i, out);
    } else if (name_char(c)) {
      std::size_t j = i;
      while (j < s.size() && name_char(s[j])) ++j;
      on_name(s.substr(i, j - i), j < s.size() && s[j] == '(', out);
      i = j;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string text_to_file(std::string_view model) {
  return walk(model, [](std::string_view name, bool call, std::string& out) {
    if (call) {
      if (const auto f = tables::file_function_name(name)) {
        out += *f;
        return;
      }
    }
    out += name;
  });
}

std::string from_file(std::string_view file) {
  return walk(file, [](std::string_view name, bool, std::string& out) {
    // A prefixed name comes off only when it is one this program writes with
    // that prefix; any other keeps it, so that it is written back as read and
    // other programs still know the function.
    for (const std::string_view prefix : {"_xlfn._xlws.", "_xlfn."}) {
      if (name.size() <= prefix.size() || !support::text::iequals_ascii(name.substr(0, prefix.size()), prefix)) {
        continue;
      }
      const std::string_view bare = name.substr(prefix.size());
      const auto back = tables::file_function_name(bare);
      if (back && support::text::iequals_ascii(*back, name)) name = bare;
      break;
    }
    if (name.size() > 6 && support::text::iequals_ascii(name.substr(0, 6), "_xlpm.")) name.remove_prefix(6);
    out += name;
  });
}

}  // namespace tabulex_xlsx::fmla
