// Clusters, word and sentence units and the right-to-left tests. Grapheme
// boundaries come from the platform's Unicode data through one break
// iterator per thread, set over the UTF-8 text without converting it, so a
// caret step costs the size of the clusters it crosses, not of the text.
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include "paginex/doc/bidi.hpp"
#include "paginex/doc/cluster.hpp"
#include "paginex/doc/para.hpp"
#include "support/utf8.hpp"

namespace paginex_doc {

namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

char32_t char_at(std::string_view text, std::size_t off) {
  std::size_t i = off;
  return support::utf8::decode(text, i);
}

std::size_t char_len_at(std::string_view text, std::size_t off) {
  std::size_t i = off;
  support::utf8::decode(text, i);
  return i - off;
}

// The start of the character that ends at `off` (> 0).
std::size_t char_start_before(std::string_view text, std::size_t off) {
  std::size_t i = off - 1;
  while (i > 0 && is_continuation(text[i])) --i;
  return i;
}

char32_t char_before(std::string_view text, std::size_t off) { return char_at(text, char_start_before(text, off)); }

// One grapheme iterator per thread, set over the text for one query.
class Graphemes {
 public:
  explicit Graphemes(std::string_view text) {
    thread_local std::unique_ptr<icu::BreakIterator> shared;
    if (!shared) {
      UErrorCode ec = U_ZERO_ERROR;
      shared.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), ec));
    }
    it_ = shared.get();
    UErrorCode ec = U_ZERO_ERROR;
    UText ut = UTEXT_INITIALIZER;
    utext_openUTF8(&ut, text.data(), static_cast<int64_t>(text.size()), &ec);
    it_->setText(&ut, ec);  // keeps its own shallow clone of the UText
    utext_close(&ut);
    size_ = text.size();
  }
  std::size_t following(std::size_t off) {
    const int32_t r = it_->following(static_cast<int32_t>(off));
    return r == icu::BreakIterator::DONE ? size_ : static_cast<std::size_t>(r);
  }
  std::size_t preceding(std::size_t off) {
    const int32_t r = it_->preceding(static_cast<int32_t>(off));
    return r == icu::BreakIterator::DONE ? 0 : static_cast<std::size_t>(r);
  }
  bool is_boundary(std::size_t off) { return it_->isBoundary(static_cast<int32_t>(off)) != 0; }

 private:
  icu::BreakIterator* it_ = nullptr;
  std::size_t size_ = 0;
};

bool is_stacking_sign(char32_t c) { return c == 0x1039 || c == 0x17D2 || c == 0x1A60; }

bool is_dependent_sign(char32_t c) {
  struct R {
    char32_t lo;
    char32_t hi;
  };
  static constexpr R RANGES[] = {
      {0x102B, 0x103E}, {0x1056, 0x1059}, {0x105E, 0x1060}, {0x1062, 0x1064}, {0x1067, 0x106D}, {0x1071, 0x1074},
      {0x1082, 0x108D}, {0x108F, 0x108F}, {0x109A, 0x109D}, {0xA9E5, 0xA9E5}, {0xAA7B, 0xAA7D}, {0x17B4, 0x17D1},
      {0x17D3, 0x17D3}, {0x17DD, 0x17DD}, {0x1A55, 0x1A5E}, {0x1A61, 0x1A7C}, {0x1A7F, 0x1A7F}};
  for (const R& r : RANGES) {
    if (c >= r.lo && c <= r.hi) return true;
  }
  return false;
}

bool cluster_boundary(Graphemes& g, std::string_view text, std::size_t off) {
  if (off == 0 || off >= text.size()) return true;
  if (is_continuation(text[off])) return false;
  if (!g.is_boundary(off)) return false;
  if (is_stacking_sign(char_before(text, off))) return false;
  return !is_dependent_sign(char_at(text, off));
}

bool is_rtl_char(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

bool single_code_point_backspace(char32_t c) {
  return (c >= 0x0900 && c <= 0x0DFF) || (c >= 0x0E00 && c <= 0x0FFF) || (c >= 0x1000 && c <= 0x109F) ||
         (c >= 0x1780 && c <= 0x17FF) || (c >= 0x1A20 && c <= 0x1AAF) || (c >= 0x1B00 && c <= 0x1B7F) ||
         (c >= 0xA980 && c <= 0xA9FF) || (c >= 0xAA60 && c <= 0xAA7F);
}

}  // namespace

namespace cluster {

bool is_cluster_boundary(std::string_view text, std::size_t offset) {
  if (offset == 0 || offset >= text.size()) return true;
  Graphemes g(text);
  return cluster_boundary(g, text, offset);
}

std::size_t next_cluster(std::string_view text, std::size_t p) {
  if (p >= text.size()) return text.size();
  Graphemes g(text);
  do {
    p = g.following(p);
  } while (p < text.size() && !cluster_boundary(g, text, p));
  return p;
}

std::size_t prev_cluster(std::string_view text, std::size_t p) {
  if (p == 0) return 0;
  Graphemes g(text);
  do {
    p = g.preceding(p);
  } while (p > 0 && !cluster_boundary(g, text, p));
  return p;
}

std::vector<std::size_t> cluster_starts(std::string_view text) {
  std::vector<std::size_t> out;
  if (text.empty()) return out;
  Graphemes g(text);
  out.push_back(0);
  for (std::size_t p = g.following(0); p < text.size(); p = g.following(p)) {
    if (!is_stacking_sign(char_before(text, p)) && !is_dependent_sign(char_at(text, p))) out.push_back(p);
  }
  return out;
}

std::vector<std::size_t> myanmar_breaks(std::string_view text) {
  auto is_myanmar = [](char32_t c) {
    return (c >= 0x1000 && c <= 0x109F) || (c >= 0xA9E0 && c <= 0xA9FF) || (c >= 0xAA60 && c <= 0xAA7F);
  };
  auto is_starter = [](char32_t c) {
    return (c >= 0x1000 && c <= 0x102A) || c == 0x103F || (c >= 0x1050 && c <= 0x1055) ||
           (c >= 0x105A && c <= 0x105D) || c == 0x1061 || c == 0x1065 || c == 0x1066 || (c >= 0x106E && c <= 0x1070) ||
           (c >= 0x1075 && c <= 0x1081) || c == 0x108E;
  };
  auto is_killer = [](char32_t c) { return c == 0x1037 || c == 0x1039 || c == 0x103A; };
  std::vector<std::pair<std::size_t, char32_t>> chars;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    chars.emplace_back(at, support::utf8::decode(text, i));
  }
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
    const char32_t x = chars[i].second;
    const char32_t y = chars[i + 1].second;
    if (!is_myanmar(x) || !is_starter(y) || x == 0x1039) continue;
    std::size_t zi = i + 2;
    if (zi < chars.size() && (chars[zi].second == 0x103B || chars[zi].second == 0x103E)) ++zi;
    if (zi < chars.size() && is_killer(chars[zi].second)) continue;
    out.push_back(chars[i + 1].first);
  }
  return out;
}

}  // namespace cluster

namespace bidi {

bool is_word_char(char32_t c) {
  if (c == 0x27 || c == 0x5F || c == 0x640 || c == 0x670 || c == 0x200C || c == 0x200D) return true;
  if ((c >= 0x610 && c <= 0x61A) || (c >= 0x64B && c <= 0x65F) || (c >= 0x6D6 && c <= 0x6DC) ||
      (c >= 0x6DF && c <= 0x6E8) || (c >= 0x6EA && c <= 0x6ED) || (c >= 0x8D3 && c <= 0x8FF) ||
      (c >= 0x300 && c <= 0x36F)) {
    return true;
  }
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) return true;
  const auto t = u_charType(static_cast<UChar32>(c));
  return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}

bool first_strong_is_rtl(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = support::utf8::decode(text, i);
    if (c == 0x200E) return false;
    if (c == 0x200F) return true;
    const bool strong = c < 0x80 ? ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                                 : c >= 0xAA && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
    if (strong) return is_rtl_char(c);
  }
  return false;
}

bool has_rtl(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (is_rtl_char(support::utf8::decode(text, i))) return true;
  }
  return false;
}

}  // namespace bidi

namespace para {

std::size_t Paragraph::next_boundary(std::size_t off) const {
  return cluster::next_cluster(text, floor_boundary(text, off));
}

std::size_t Paragraph::prev_boundary(std::size_t off) const {
  return cluster::prev_cluster(text, floor_boundary(text, off));
}

std::size_t Paragraph::backspace_from(std::size_t off) const {
  const std::size_t p = floor_boundary(text, off);
  if (p == 0) return 0;
  const std::size_t s = char_start_before(text, p);
  if (single_code_point_backspace(char_at(text, s))) return s;
  return prev_boundary(p);
}

std::size_t Paragraph::word_start(std::size_t off) const {
  std::size_t p = floor_boundary(text, off);
  while (p > 0 && !bidi::is_word_char(char_before(text, p))) p = char_start_before(text, p);
  while (p > 0 && bidi::is_word_char(char_before(text, p))) p = char_start_before(text, p);
  return p;
}

std::size_t Paragraph::word_end(std::size_t off) const {
  std::size_t p = floor_boundary(text, off);
  if (p >= text.size()) return text.size();
  const auto is_space = [](char32_t c) { return c == 0x20 || c == 0xA0; };
  const auto skip_spaces = [&] {
    while (p < text.size() && is_space(char_at(text, p))) p += char_len_at(text, p);
  };
  const char32_t first = char_at(text, p);
  if (bidi::is_word_char(first) && first != 0x27) {
    while (p < text.size() && bidi::is_word_char(char_at(text, p))) p += char_len_at(text, p);
    skip_spaces();
  } else if (is_space(first)) {
    skip_spaces();
  } else {
    p += char_len_at(text, p);
    skip_spaces();
  }
  return p;
}

Range Paragraph::word_at(std::size_t off) const {
  const std::size_t p = floor_boundary(text, off);
  std::size_t start = p;
  while (start > 0 && bidi::is_word_char(char_before(text, start))) start = char_start_before(text, start);
  std::size_t end = p;
  while (end < text.size() && bidi::is_word_char(char_at(text, end))) end += char_len_at(text, end);
  if (start == p && end == p && p < text.size()) end = p + char_len_at(text, p);
  while (end < text.size() && text[end] == ' ') ++end;
  return {start, end};
}

Range Paragraph::sentence_at(std::size_t off) const {
  const std::size_t p = floor_boundary(text, off);
  std::size_t start = 0;
  std::size_t end = text.size();
  bool after_ender = false;  // the nearest preceding non-space character is an ender
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t c = support::utf8::decode(text, i);
    if (c == 0x20) continue;
    if (after_ender && at > 0) {
      if (at <= p) {
        start = at;
      } else {
        end = at;
        break;
      }
    }
    after_ender = c == '.' || c == '!' || c == '?';
  }
  return {start, end};
}

}  // namespace para

}  // namespace paginex_doc
