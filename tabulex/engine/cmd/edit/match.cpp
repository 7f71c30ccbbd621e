// Matching for find and replace. The wildcard matcher keeps only the last
// star as its back-track point, which is enough for `*`/`?` patterns and keeps
// the walk linear in memory and quadratic at worst in time.
#include "tabulex/engine/cmd/edit/match.hpp"

#include <vector>

#include "support/utf8.hpp"
#include "tabulex/core/compare.hpp"

namespace tabulex_engine::cmd::edit {

namespace {

struct Item {
  char32_t ch;
  bool escaped;
};

std::u32string chars_of(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out.push_back(support::utf8::decode(text, pos));
  return out;
}

std::vector<Item> items_of(std::string_view pattern) {
  std::vector<Item> out;
  const std::u32string chars = chars_of(pattern);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] != U'~') {
      out.push_back({chars[i], false});
    } else if (i + 1 < chars.size()) {
      out.push_back({chars[++i], true});
    }  // a trailing `~` is dropped
  }
  return out;
}

// Whether characters start at the same bytes in both texts, so that a stretch
// found in one cuts the other at character boundaries too.
bool same_boundaries(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (((static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) != ((static_cast<unsigned char>(b[i]) & 0xC0) == 0x80)) {
      return false;
    }
  }
  return true;
}

bool has_wildcard(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

}  // namespace

bool wildcard(std::string_view text_bytes, std::string_view pattern) {
  const std::u32string text = chars_of(text_bytes);
  const std::vector<Item> pat = items_of(pattern);
  const auto is_star = [&](std::size_t p) { return !pat[p].escaped && pat[p].ch == U'*'; };
  std::size_t p = 0, t = 0;
  bool starred = false;
  std::size_t star_p = 0, star_t = 0;
  while (t < text.size()) {
    bool ok = false;
    if (p < pat.size()) {
      const Item& it = pat[p];
      if (is_star(p)) {
        starred = true;
        star_p = p;
        star_t = t;
        ++p;
        continue;
      }
      ok = (!it.escaped && it.ch == U'?') || it.ch == text[t];
    }
    if (ok) {
      ++p;
      ++t;
    } else if (starred) {
      t = ++star_t;
      p = star_p + 1;
    } else {
      return false;
    }
  }
  while (p < pat.size() && is_star(p)) ++p;
  return p == pat.size();
}

Matcher::Matcher(std::string_view pattern, bool match_case, bool whole_cell)
    : pattern_(match_case ? std::string(pattern) : tabulex_core::value::lower_text(pattern)),
      match_case_(match_case),
      whole_cell_(whole_cell),
      wildcard_(has_wildcard(pattern_)) {
  if (wildcard_ && !whole_cell_) pattern_ = "*" + pattern_ + "*";
}

bool Matcher::operator()(std::string_view text) const {
  std::string lowered;
  if (!match_case_) {
    lowered = tabulex_core::value::lower_text(text);
    text = lowered;
  }
  if (wildcard_) return wildcard(text, pattern_);
  if (whole_cell_) return text == pattern_;
  return text.find(pattern_) != std::string_view::npos;
}

bool matches(std::string_view text, std::string_view pattern, bool match_case, bool whole_cell) {
  return Matcher(pattern, match_case, whole_cell)(text);
}

std::string replace_all(std::string_view text, std::string_view what, std::string_view with) {
  if (what.empty()) return std::string(text);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(what, from)) != std::string_view::npos; from = at + what.size()) {
    out.append(text.substr(from, at - from));
    out.append(with);
  }
  out.append(text.substr(from));
  return out;
}

std::string replace_ci(std::string_view text, std::string_view what, std::string_view with) {
  const std::string text_l = tabulex_core::value::lower_text(text);
  const std::string what_l = tabulex_core::value::lower_text(what);
  // Positions found in the lower-cased text are used in the given one, which
  // holds only while both have the same byte length.
  if (text_l.size() != text.size() || !same_boundaries(text, text_l) || what_l.empty()) {
    return replace_all(text, what, with);
  }
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = text_l.find(what_l, from)) != std::string::npos; from = at + what_l.size()) {
    out.append(text.substr(from, at - from));
    out.append(with);
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace tabulex_engine::cmd::edit
