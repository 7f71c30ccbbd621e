// Story text in its three modes, and paragraph and word counts. Words are
// counted over the paragraphs' own bytes where they hold no object, with an
// ASCII fast path before the Unicode property look-ups.
#include <array>
#include <limits>

#include <unicode/uchar.h>

#include "paginex/doc/document.hpp"
#include "support/text.hpp"
#include "support/utf8.hpp"

namespace paginex_doc {

namespace {

std::string para_text(const para::Paragraph& p, TextMode mode) {
  switch (mode) {
    case TextMode::Plain: return p.plain_text();
    case TextMode::Shown: return p.shown_text();
    case TextMode::Final: return p.text_without(p.deleted_ranges());
  }
  return {};
}

std::uint64_t add_sat(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

}  // namespace

void text_of(const BlockList& blocks, std::string& out, std::size_t depth, TextMode mode) {
  if (depth > WALK_DEPTH) return;
  for (const BlockRef& b : blocks) {
    if (const para::Paragraph* p = b->para()) {
      if (mode == TextMode::Plain && p->objects.empty()) {
        out += p->text;
      } else {
        out += para_text(*p, mode);
      }
      out.push_back('\n');
      continue;
    }
    for (const auto& row : b->table()->rows) {
      bool first = true;
      for (const auto& cell : row.cells) {
        std::string t;
        text_of(cell.blocks, t, depth + 1, mode);
        while (!t.empty() && t.back() == '\n') t.pop_back();
        for (char& c : t) {
          if (c == '\n') c = ' ';
        }
        if (!first) out.push_back('\t');
        first = false;
        out += t;
      }
      out.push_back('\n');
    }
  }
}

std::string Document::story_text(StoryRef s, TextMode mode) const {
  const BlockList* l = story(s);
  if (l == nullptr) return {};
  std::string out;
  text_of(*l, out, 0, mode);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::uint64_t Document::paragraph_count() const {
  std::vector<Path> paths;
  std::vector<std::uint32_t> prefix;
  walk(body, prefix, paths, 0);
  return paths.size();
}

namespace {

enum class Cls : std::uint8_t { Separator, Word, Other };

constexpr auto ASCII_CLASS = [] {
  std::array<Cls, 128> t{};
  for (std::size_t c = 0; c < 128; ++c) {
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) {
      t[c] = Cls::Separator;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      t[c] = Cls::Word;
    } else {
      t[c] = Cls::Other;
    }
  }
  return t;
}();

Cls classify(char32_t c) {
  if (c < 0x80) return ASCII_CLASS[c];
  if (c == 0xFFFC || support::text::is_white_space(c)) return Cls::Separator;
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) return Cls::Word;
  const auto t = u_charType(static_cast<UChar32>(c));
  if (t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER) return Cls::Word;
  return Cls::Other;
}

}  // namespace

std::uint64_t count_words(std::string_view text) {
  std::uint64_t n = 0;
  bool counted = false;  // the current piece has been counted
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    char32_t c = b;
    if (b < 0x80) {
      ++i;
    } else {
      c = support::utf8::decode(text, i);
    }
    switch (classify(c)) {
      case Cls::Separator: counted = false; break;
      case Cls::Word:
        if (!counted) n = add_sat(n, 1);
        counted = true;
        break;
      case Cls::Other: break;
    }
  }
  return n;
}

std::uint64_t story_word_count_of(const BlockList& blocks, const numbering::Numbering& numbering,
                                  const styles::StyleSheet& styles, numbering::Counters& counters, std::size_t depth) {
  if (depth > WALK_DEPTH) return 0;
  std::uint64_t n = 0;
  for (const BlockRef& b : blocks) {
    if (const table::Table* t = b->table()) {
      for (const auto& row : t->rows) {
        for (const auto& cell : row.cells) {
          n = add_sat(n, story_word_count_of(cell.blocks, numbering, styles, counters, depth + 1));
        }
      }
      continue;
    }
    const para::Paragraph& p = *b->para();
    std::optional<props::NumRef> num;
    if (p.props.num()) {
      num = p.props.num();
    } else {
      num = styles.resolve_para_in(p.props, std::nullopt).numbering;
    }
    if (num && num->num != 0) {
      if (auto label = counters.next_label(numbering, num->num, num->level)) {
        const std::string& f = label->second.format.name;
        if (f != "bullet" && f != "none") n = add_sat(n, count_words(label->first));
      }
    }
    if (p.objects.empty()) {
      n = add_sat(n, count_words(p.text));
    } else {
      n = add_sat(n, count_words(p.plain_text()));
    }
  }
  return n;
}

std::uint64_t Document::story_word_count(StoryRef s) const {
  const BlockList* l = story(s);
  if (l == nullptr) return 0;
  numbering::Counters counters;
  return story_word_count_of(*l, *numbering, *styles, counters, 0);
}

}  // namespace paginex_doc
