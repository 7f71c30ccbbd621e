// The tokenizer scans with find over the input view; every event is a view
// into the input, so one parse allocates nothing here. Quotes are honoured
// inside tags (a '>' in an attribute value does not end the tag) and
// brackets inside a document type declaration.
#include "tabulex/xlsx/xml/tokenizer.hpp"

#include "support/text.hpp"

namespace tabulex_xlsx::xml {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool is_ref_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
         c == '.' || c == '-' || c == '#' || u >= 0x80;
}

// Length of a complete reference "&name;" at the start of `s`, or 0.
std::size_t reference_length(std::string_view s) {
  constexpr std::size_t LONGEST = 64;
  std::size_t i = 1;
  while (i < s.size() && i <= LONGEST && is_ref_char(s[i])) ++i;
  if (i == 1 || i >= s.size() || s[i] != ';') return 0;
  return i + 1;
}

}  // namespace

Event Tokenizer::next() {
  if (pos_ >= in_.size()) return Event{Event::Kind::Eof, {}, {}, pos_};
  if (in_[pos_] == '<') return markup();
  if (in_[pos_] == '&' && reference_length(in_.substr(pos_)) > 0) return reference();
  return text();
}

Event Tokenizer::reference() {
  const std::size_t len = reference_length(in_.substr(pos_));
  Event ev{Event::Kind::Reference, in_.substr(pos_ + 1, len - 2), {}, pos_};
  pos_ += len;
  return ev;
}

Event Tokenizer::text() {
  const std::size_t start = pos_;
  std::size_t i = pos_;
  while (i < in_.size()) {
    const std::size_t stop = in_.find_first_of("<&", i);
    if (stop == std::string_view::npos) {
      i = in_.size();
      break;
    }
    i = stop;
    if (in_[i] == '<') break;
    if (reference_length(in_.substr(i)) > 0) break;
    ++i;  // a bare '&' is text
  }
  pos_ = i;
  return Event{Event::Kind::Text, {}, in_.substr(start, i - start), start};
}

Event Tokenizer::markup() {
  const std::string_view rest = in_.substr(pos_);
  if (rest.starts_with("<!--")) {
    const auto end = rest.find("-->", 4);
    if (end == std::string_view::npos) return error("unclosed comment");
    pos_ += end + 3;
    return Event{Event::Kind::Skipped, {}, {}, pos_};
  }
  if (rest.starts_with("<![CDATA[")) {
    const auto end = rest.find("]]>", 9);
    if (end == std::string_view::npos) return error("unclosed CDATA section");
    Event ev{Event::Kind::CData, {}, rest.substr(9, end - 9), pos_};
    pos_ += end + 3;
    return ev;
  }
  if (rest.starts_with("<?")) {
    const auto end = rest.find("?>", 2);
    if (end == std::string_view::npos) return error("unclosed processing instruction");
    pos_ += end + 2;
    return Event{Event::Kind::Skipped, {}, {}, pos_};
  }
  if (rest.starts_with("<!")) {
    // A document type declaration may hold an internal subset in brackets,
    // with quoted literals that may hold '>'.
    int depth = 0;
    char quote = 0;
    for (std::size_t i = 2; i < rest.size(); ++i) {
      const char c = rest[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        ++depth;
      } else if (c == ']') {
        if (depth > 0) --depth;
      } else if (c == '>' && depth == 0) {
        pos_ += i + 1;
        return Event{Event::Kind::Skipped, {}, {}, pos_};
      }
    }
    return error("unclosed declaration");
  }
  if (rest.starts_with("</")) {
    const auto end = rest.find('>', 2);
    if (end == std::string_view::npos) return error("unclosed end tag");
    std::string_view name = rest.substr(2, end - 2);
    while (!name.empty() && is_space(name.back())) name.remove_suffix(1);
    Event ev{Event::Kind::End, name, {}, pos_};
    pos_ += end + 1;
    return ev;
  }
  // A start or empty-element tag; quotes protect '>' inside values.
  const std::size_t i = support::text::tag_end(rest, 1);
  if (i == std::string_view::npos) return error("unclosed tag");
  std::string_view inner = rest.substr(1, i - 1);
  const bool empty = !inner.empty() && inner.back() == '/';
  if (empty) inner.remove_suffix(1);
  std::size_t n = 0;
  while (n < inner.size() && !is_space(inner[n]) && inner[n] != '/') ++n;
  if (n == 0) return error("tag without a name");
  Event ev{empty ? Event::Kind::Empty : Event::Kind::Start, inner.substr(0, n), inner.substr(n), pos_};
  pos_ += i + 1;
  return ev;
}

std::optional<RawAttr> AttrReader::next() {
  while (pos_ < in_.size()) {
    while (pos_ < in_.size() && (is_space(in_[pos_]) || in_[pos_] == '/')) ++pos_;
    if (pos_ >= in_.size()) break;
    const std::size_t start = pos_;
    while (pos_ < in_.size() && !is_space(in_[pos_]) && in_[pos_] != '=' && in_[pos_] != '"' && in_[pos_] != '\'')
      ++pos_;
    const std::string_view name = in_.substr(start, pos_ - start);
    std::size_t j = pos_;
    while (j < in_.size() && is_space(in_[j])) ++j;
    if (j >= in_.size() || in_[j] != '=') {
      // No '=': skip this word and go on with what follows.
      if (pos_ == start) ++pos_;
      continue;
    }
    ++j;
    while (j < in_.size() && is_space(in_[j])) ++j;
    if (j >= in_.size() || (in_[j] != '"' && in_[j] != '\'')) {
      // An unquoted value: skip it up to the next white space.
      while (j < in_.size() && !is_space(in_[j])) ++j;
      pos_ = j;
      continue;
    }
    const char quote = in_[j];
    const auto close = in_.find(quote, j + 1);
    if (close == std::string_view::npos) {
      pos_ = in_.size();
      break;
    }
    pos_ = close + 1;
    if (name.empty()) continue;
    return RawAttr{name, in_.substr(j + 1, close - j - 1)};
  }
  return std::nullopt;
}

std::string_view local_name(std::string_view qname) {
  const auto colon = qname.rfind(':');
  return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

}  // namespace tabulex_xlsx::xml
