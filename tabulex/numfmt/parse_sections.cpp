// Splits a format code into its section texts, at most four, and parses each.
// Quotes, escapes and brackets protect the semicolons inside them, so a split
// point is always a semicolon that is plain code.
#include "tabulex/numfmt/parse.hpp"

namespace tabulex_numfmt::parse {

std::vector<Section> parse_sections(std::string_view code) {
  const std::size_t n = code.size();
  const std::size_t last_close = code.rfind(']');
  std::vector<std::string> texts;
  std::string cur;
  bool quoted = false;
  bool complete = false;  // a fourth semicolon ended the code
  for (std::size_t i = 0; i < n && !complete;) {
    const char c = code[i];
    if (c == '"') {
      quoted = !quoted;
      cur += c;
      ++i;
    } else if (quoted) {
      cur += c;
      ++i;
    } else if (c == '\\' || c == '*' || c == '_') {
      // The escaped byte is copied as it is; a multi-byte character's
      // remaining bytes are never special, so they follow unchanged.
      cur.append(code.substr(i, 2));
      i += 2;
    } else if (c == '[' && last_close != std::string_view::npos && i < last_close) {
      const std::size_t close = code.find(']', i);
      cur.append(code.substr(i, close - i + 1));
      i = close + 1;
    } else if (c == ';') {
      texts.push_back(std::move(cur));
      cur.clear();
      ++i;
      complete = texts.size() == 4;
    } else {
      cur += c;
      ++i;
    }
  }
  if (!complete) texts.push_back(std::move(cur));
  std::vector<Section> sections;
  sections.reserve(texts.size());
  for (const std::string& t : texts) sections.push_back(analyze(tokenize(t)));
  return sections;
}

}  // namespace tabulex_numfmt::parse
