// Routines the text functions share: the length check, character offsets,
// case folding, delimiter lists and the longest-delimiter scan behind
// TEXTBEFORE, TEXTAFTER and TEXTSPLIT.
#include <algorithm>

#include "support/utf8.hpp"
#include "tabulex/core/array.hpp"
#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/functions/criteria/criterion.hpp"
#include "tabulex/functions/text/text.hpp"

namespace tabulex_functions::text {

Res<Value> check_len(std::string s) {
  if (s.size() > MAX_CHARS && util::char_count(s) > MAX_CHARS) return Err(CellError::Value);
  return Value::text(std::move(s));
}

size_t byte_offset(std::string_view s, size_t n) {
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (seen++ == n) return i;
  }
  return s.size();
}

std::u32string decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) out.push_back(support::utf8::decode(s, pos));
  return out;
}

std::string encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) support::utf8::append(out, c);
  return out;
}

char32_t fold(char32_t c) { return criteria::lower_char(c); }

Res<std::vector<std::string>> delimiters(const Value& v) {
  std::vector<std::string> out;
  if (!v.is_array()) {
    auto t = v.to_text();
    if (!t) return Err(t.error());
    out.push_back(std::move(*t));
    return out;
  }
  for (const Value& cell : v.as_array().data()) {
    auto t = cell.to_text();
    if (!t) return Err(t.error());
    out.push_back(std::move(*t));
  }
  return out;
}

namespace {

std::vector<std::u32string> prepared(const std::vector<std::string>& delims, bool fold_case) {
  std::vector<std::u32string> out;
  for (const std::string& d : delims) {
    if (d.empty()) continue;
    std::u32string u = decode(d);
    if (fold_case) std::transform(u.begin(), u.end(), u.begin(), fold);
    out.push_back(std::move(u));
  }
  return out;
}

}  // namespace

std::vector<Occurrence> find_matches(std::u32string_view text, const std::vector<std::string>& delims, bool fold_case) {
  std::u32string folded;
  if (fold_case) {
    folded.assign(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), fold);
    text = folded;
  }
  const std::vector<std::u32string> ds = prepared(delims, fold_case);
  std::vector<Occurrence> out;
  if (ds.empty()) {
    for (size_t i = 0; i <= text.size(); ++i) out.push_back({i, i});
    return out;
  }
  size_t pos = 0;
  while (pos < text.size()) {
    size_t longest = 0;
    for (const std::u32string& d : ds)
      if (d.size() > longest && text.substr(pos, d.size()) == d) longest = d.size();
    if (longest == 0) {
      ++pos;
      continue;
    }
    out.push_back({pos, pos + longest});
    pos += longest;
  }
  return out;
}

std::vector<std::u32string> split_by(std::u32string_view text, const std::vector<std::string>& delims, bool fold_case) {
  const bool any = std::any_of(delims.begin(), delims.end(), [](const std::string& d) { return !d.empty(); });
  if (!any) return {std::u32string(text)};
  std::vector<std::u32string> pieces;
  size_t from = 0;
  for (const Occurrence& o : find_matches(text, delims, fold_case)) {
    pieces.emplace_back(text.substr(from, o.start - from));
    from = o.end;
  }
  pieces.emplace_back(text.substr(from));
  return pieces;
}

}  // namespace tabulex_functions::text
