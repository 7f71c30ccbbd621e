// Paper sizes and the header and footer code language. Splitting copies every
// code it does not own unchanged, font names with their quotes, so a split and
// a join keep what a text says apart from where its empty sections were.
#include "tabulex/engine/cmd/print/page_codes.hpp"

#include "support/text.hpp"
#include "support/utf8.hpp"

namespace tabulex_engine::cmd::print {

namespace {

struct Paper {
  std::string_view name;
  double width;
  double height;
};

constexpr Paper PAPERS[] = {
    {"a4", 595.28, 841.89},  {"a3", 841.89, 1190.55}, {"a5", 419.53, 595.28}, {"b4", 708.66, 1000.63},
    {"b5", 498.9, 708.66},   {"letter", 612, 792},    {"usletter", 612, 792}, {"legal", 612, 1008},
    {"uslegal", 612, 1008},  {"tabloid", 792, 1224},  {"11x17", 792, 1224},   {"ledger", 1224, 792},
    {"executive", 522, 756},
};

constexpr std::pair<std::string_view, std::string_view> FIELDS[] = {
    {"&[Page]", "&P"}, {"&[Pages]", "&N"}, {"&[Date]", "&D"}, {"&[Time]", "&T"},
    {"&[Path]", "&Z"}, {"&[File]", "&F"},  {"&[Tab]", "&A"},  {"&[Picture]", "&G"},
};

}  // namespace

std::string first_chars(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n && pos < text.size(); ++i) support::utf8::decode(text, pos);
  return std::string(text.substr(0, pos));
}

std::optional<std::pair<double, double>> known_paper(std::string_view name) {
  std::string key;
  for (char c : support::text::trim(name)) {
    if (c == ' ' || c == '-' || c == '_') continue;
    key += support::text::ascii_lower(c);
  }
  for (const Paper& p : PAPERS) {
    if (p.name == key) return std::pair{p.width, p.height};
  }
  return std::nullopt;
}

std::string fields_to_codes(std::string_view text) {
  const std::string head = first_chars(text, MAX_CODE_CHARS);
  const std::string_view s = head;
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '&') {
      if (s.substr(i, 2) == "&&") {
        out += "&&";
        i += 2;
        continue;
      }
      bool replaced = false;
      for (const auto& [field, code] : FIELDS) {
        if (s.substr(i).starts_with(field)) {
          out += code;
          i += field.size();
          replaced = true;
          break;
        }
      }
      if (replaced) continue;
    }
    out += s[i++];
  }
  return out;
}

Sections split_header_footer(std::string_view text) {
  const std::string head = first_chars(text, MAX_CODE_CHARS);
  const std::string_view s = head;
  Sections out;
  std::string* current = &out.center;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '&' || i + 1 >= s.size()) {
      *current += s[i++];
      continue;
    }
    const char next = s[i + 1];
    const char lower = support::text::ascii_lower(next);
    if (lower == 'l' || lower == 'c' || lower == 'r') {
      current = lower == 'l' ? &out.left : lower == 'c' ? &out.center : &out.right;
      i += 2;
    } else if (next == '"') {
      // A font name runs to its closing quote (or the end of the text).
      const std::size_t close = s.find('"', i + 2);
      const std::size_t end = close == std::string_view::npos ? s.size() : close + 1;
      *current += s.substr(i, end - i);
      i = end;
    } else {
      *current += s.substr(i, 2);
      i += 2;
    }
  }
  return out;
}

std::string join_header_footer(const Sections& sections) {
  std::string out;
  if (!sections.left.empty()) out += "&L" + sections.left;
  if (!sections.center.empty()) out += "&C" + sections.center;
  if (!sections.right.empty()) out += "&R" + sections.right;
  return out;
}

}  // namespace tabulex_engine::cmd::print
