// Pasted-HTML helpers. Decoding reads a reference only when its ";" comes
// within 12 bytes of the "&", so a stray "&" in text costs no long scan.
#include "tabulex/engine/files/clip_html.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/numfmt/format.hpp"

namespace tabulex_engine::clip_html {
namespace {

constexpr bool ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::optional<char32_t> reference(std::string_view body) {
  static constexpr std::pair<std::string_view, char32_t> NAMED[] = {
      {"lt", U'<'}, {"gt", U'>'}, {"amp", U'&'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U'\u00A0'}};
  for (const auto& [name, cp] : NAMED) {
    if (body == name) return cp;
  }
  if (!body.starts_with('#')) return std::nullopt;
  body.remove_prefix(1);
  int base = 10;
  if (!body.empty() && (body[0] == 'x' || body[0] == 'X')) base = 16, body.remove_prefix(1);
  if (body.starts_with('+')) body.remove_prefix(1);
  if (body.empty()) return std::nullopt;
  std::uint32_t n = 0;
  const auto r = std::from_chars(body.data(), body.data() + body.size(), n, base);
  if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return std::nullopt;
  if (n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) return std::nullopt;
  return static_cast<char32_t>(n);
}

std::string decode_refs(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '&') {
      const auto semi = raw.substr(i, 12).find(';');
      if (semi != std::string_view::npos) {
        if (auto cp = reference(raw.substr(i + 1, semi - 1))) {
          support::utf8::append(out, *cp);
          i += semi;
          continue;
        }
      }
    }
    out += raw[i];
  }
  return out;
}

// Runs of white space (U+00A0 excepted) become one space between words.
std::string collapse(std::string_view text, bool nbsp_is_space) {
  std::string out;
  bool gap = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t c = support::utf8::decode(text, i);
    const bool space = c == U'\u00A0'
                           ? nbsp_is_space
                           : support::text::is_white_space(c) || (c < 0x80 && ascii_space(static_cast<char>(c)));
    if (space) {
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    out.append(text.substr(start, i - start));
  }
  return out;
}

std::string literal(std::string_view text) {
  if (text.empty()) return {};
  std::string out = "\"";
  for (char c : text) {
    if (c != '"') out += c;
  }
  return out + "\"";
}

}  // namespace

std::string normalized(std::string_view text) { return collapse(text, true); }

std::optional<std::string_view> attr(std::string_view s, std::string_view name) {
  std::size_t i = 0;
  const auto is_ws = [](char c) { return ascii_space(c); };
  while (i < s.size()) {
    while (i < s.size() && (is_ws(s[i]) || s[i] == '/')) ++i;
    if (i >= s.size()) return std::nullopt;
    const std::size_t name_start = i;
    while (i < s.size() && !is_ws(s[i]) && s[i] != '=' && s[i] != '/') ++i;
    const std::string_view found = s.substr(name_start, i - name_start);
    std::size_t j = i;
    while (j < s.size() && is_ws(s[j])) ++j;
    std::optional<std::string_view> value;
    if (j < s.size() && s[j] == '=') {
      ++j;
      while (j < s.size() && is_ws(s[j])) ++j;
      if (j < s.size() && (s[j] == '"' || s[j] == '\'')) {
        const char q = s[j++];
        const std::size_t end = std::min(s.find(q, j), s.size());
        value = s.substr(j, end - j);
        i = end < s.size() ? end + 1 : end;
      } else {
        const std::size_t start = j;
        while (j < s.size() && !is_ws(s[j])) ++j;
        value = s.substr(start, j - start);
        i = j;
      }
    }
    if (found.size() == name.size() && support::text::iequals_ascii(found, name)) return value;
    if (found.empty() && !value) ++i;
  }
  return std::nullopt;
}

void finish(Rows& rows, std::optional<OpenCell>& open) {
  if (!open) return;
  OpenCell cell = std::move(*open);
  open.reset();
  if (rows.empty()) rows.emplace_back();
  auto& row = rows.back();
  // A full row takes no more cells, the cell itself included.
  if (row.size() >= MAX_ROW_CELLS) return;
  row.push_back(HtmlCell{cell.number, collapse(decode_refs(cell.raw), false)});
  for (std::uint32_t k = 1; k < cell.colspan && row.size() < MAX_ROW_CELLS; ++k) row.push_back(HtmlCell{});
}

std::optional<std::string> format_for(std::string_view pasted, double number) {
  const std::string text = normalized(pasted);
  const auto first = text.find_first_of("0123456789");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_of("0123456789");
  const std::string_view middle = std::string_view(text).substr(first, last - first + 1);
  if (middle.find_first_not_of("0123456789,.") != std::string_view::npos) return std::nullopt;
  std::string_view prefix = std::string_view(text).substr(0, first);
  const std::string_view suffix = std::string_view(text).substr(last + 1);
  if (number < 0) {
    if (!prefix.starts_with('-')) return std::nullopt;
    prefix.remove_prefix(1);
  }
  std::string code = literal(prefix);
  code += middle.find(',') != std::string_view::npos ? "#,##0" : "0";
  if (const auto dot = middle.find('.'); dot != std::string_view::npos) {
    code += '.';
    code.append(std::min<std::size_t>(middle.size() - dot - 1, 30), '0');
  }
  code += literal(suffix);
  const auto shown = tabulex_numfmt::text_function(tabulex_core::value::Value::number(number), code, false);
  if (!shown || normalized(*shown) != text) return std::nullopt;
  return code;
}

namespace {

bool iprefix(std::string_view text, std::size_t at, std::string_view word) {
  return text.size() - at >= word.size() && support::text::iequals_ascii(text.substr(at, word.size()), word);
}

// Index of `needle` (ASCII case ignored) at or after `from`; npos when absent.
std::size_t ifind(std::string_view text, std::string_view needle, std::size_t from) {
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (iprefix(text, i, needle)) return i;
  }
  return std::string_view::npos;
}

std::optional<double> exact_number(std::string_view attrs) {
  auto raw = attr(attrs, "x:num");
  if (!raw) raw = attr(attrs, "sdval");
  if (!raw) return std::nullopt;
  std::string_view v = *raw;
  while (!v.empty() && ascii_space(v.front())) v.remove_prefix(1);
  while (!v.empty() && ascii_space(v.back())) v.remove_suffix(1);
  double out = 0;
  const auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(out)) return std::nullopt;
  return out;
}

std::uint32_t column_span(std::string_view attrs) {
  auto raw = attr(attrs, "colspan");
  if (!raw) return 1;
  std::string_view v = *raw;
  while (!v.empty() && ascii_space(v.front())) v.remove_prefix(1);
  while (!v.empty() && ascii_space(v.back())) v.remove_suffix(1);
  if (v.starts_with('+')) v.remove_prefix(1);
  if (v.empty() || v.find_first_not_of("0123456789") != std::string_view::npos) return 1;
  std::uint64_t n = 0;
  const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
  if (r.ec != std::errc() || n == 0) return 1;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, MAX_ROW_CELLS));
}

}  // namespace

Table read_table(std::string_view html, std::uint64_t max_cells) {
  Table out;
  if (html.size() > MAX_HTML_BYTES) return out;
  std::optional<OpenCell> open;
  bool in_table = false;
  std::uint64_t cells = 0;  // cells already in finished rows and the row being read
  const auto close = [&] {
    if (!open) return true;
    const std::size_t before = out.rows.empty() ? 0 : out.rows.back().size();
    finish(out.rows, open);
    cells += out.rows.back().size() - before;
    if (cells > max_cells) {
      out.too_large = true;
      return false;
    }
    return true;
  };
  std::size_t i = 0;
  while (i < html.size()) {
    const std::size_t lt = html.find('<', i);
    const std::size_t text_end = lt == std::string_view::npos ? html.size() : lt;
    if (open) open->raw.append(html.substr(i, text_end - i));
    if (lt == std::string_view::npos) break;
    if (html.substr(lt).starts_with("<!--")) {
      const std::size_t end = html.find("-->", lt + 4);
      if (end == std::string_view::npos) break;
      i = end + 3;
      continue;
    }
    // The tag runs to the first ">" outside quotes.
    const std::size_t j = support::text::tag_end(html, lt + 1);
    if (j == std::string_view::npos) break;
    std::string_view tag = html.substr(lt + 1, j - lt - 1);
    i = j + 1;
    bool closing = tag.starts_with('/');
    while (tag.starts_with('/')) tag.remove_prefix(1);
    std::size_t name_end = 0;
    while (name_end < tag.size() && !ascii_space(tag[name_end]) && tag[name_end] != '/') ++name_end;
    const std::string_view name = tag.substr(0, name_end);
    const std::string_view attrs = tag.substr(name_end);
    const auto is = [&](std::string_view word) {
      return name.size() == word.size() && support::text::iequals_ascii(name, word);
    };
    if (is("table")) {
      if (!closing) {
        if (in_table) break;
        in_table = true;
        continue;
      }
      if (!close()) return out;
      if (!out.rows.empty()) break;
      in_table = false;
    } else if (is("tr")) {
      if (!in_table) continue;
      if (!close()) return out;
      if (!closing) {
        out.rows.emplace_back();
      }
    } else if (is("td") || is("th")) {
      if (!in_table) continue;
      if (!close()) return out;
      if (closing) continue;
      if (out.rows.empty()) out.rows.emplace_back();
      open = OpenCell{.number = exact_number(attrs), .raw = {}, .colspan = column_span(attrs)};
    } else if (is("br")) {
      if (open) open->raw += ' ';
    } else if (!closing && (is("style") || is("script"))) {
      const std::size_t end = ifind(html, is("style") ? "</style" : "</script", i);
      if (end == std::string_view::npos) break;
      i = end;
    }
  }
  close();
  return out;
}

}  // namespace tabulex_engine::clip_html
