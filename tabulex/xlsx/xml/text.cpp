// Escapers work byte-wise on UTF-8: the characters they drop or rewrite are
// ASCII controls and U+FFFE/U+FFFF (EF BF BE / EF BF BF), so no decoding is
// needed except to recognise those two.
#include "tabulex/xlsx/xml/text.hpp"

#include <charconv>
#include <cmath>

#include "support/utf8.hpp"
#include "tabulex/xlsx/xml/el.hpp"

namespace tabulex_xlsx::xml {
namespace {

bool is_fffe_ffff(std::string_view s, std::size_t i) {
  return i + 2 < s.size() + 0 && static_cast<unsigned char>(s[i]) == 0xEF &&
         static_cast<unsigned char>(s[i + 1]) == 0xBF &&
         (static_cast<unsigned char>(s[i + 2]) == 0xBE || static_cast<unsigned char>(s[i + 2]) == 0xBF);
}

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "_x" four hex digits "_" at i.
bool xstring_at(std::string_view s, std::size_t i) {
  return i + 7 <= s.size() && s[i] == '_' && s[i + 1] == 'x' && is_hex(s[i + 2]) && is_hex(s[i + 3]) &&
         is_hex(s[i + 4]) && is_hex(s[i + 5]) && s[i + 6] == '_';
}

void hex4(std::string& out, std::uint32_t v) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  out += "_x";
  for (int shift = 12; shift >= 0; shift -= 4) out += DIGITS[(v >> shift) & 0xF];
  out += '_';
}

}  // namespace

void append_esc(std::string& out, std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
    } else if (u == 0xEF && is_fffe_ffff(s, i)) {
      i += 2;
    } else {
      out += c;
    }
  }
}

void append_esc_attr(std::string& out, std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"': out += "&quot;"; continue;
      case '\t': out += "&#9;"; continue;
      case '\n': out += "&#10;"; continue;
      case '\r': out += "&#13;"; continue;
      default: break;
    }
    if (u < 0x20) continue;
    if (u == 0xEF && is_fffe_ffff(s, i)) {
      i += 2;
      continue;
    }
    out += c;
  }
}

std::string esc(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_esc(out, text);
  return out;
}

std::string esc_attr(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_esc_attr(out, text);
  return out;
}

void append_num(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += '0';
    return;
  }
  char buf[64];
  if (v == std::trunc(v) && std::fabs(v) < 1e15) {
    const auto i = static_cast<long long>(v);
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, i);
    out.append(buf, p);
    return;
  }
  const double mag = std::fabs(v);
  if (mag >= 1e-4 && mag < 1e16) {
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    out.append(buf, p);
    if (std::string_view(buf, p - buf).find('.') == std::string_view::npos) out += ".0";
    return;
  }
  const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  // "1e+16" becomes "1E16", "-2.5e-07" becomes "-2.5E-7".
  const std::string_view s(buf, p - buf);
  const auto e = s.find('e');
  out.append(s.substr(0, e));
  out += 'E';
  std::string_view exp = s.substr(e + 1);
  if (exp.front() == '+') {
    exp.remove_prefix(1);
  } else if (exp.front() == '-') {
    out += '-';
    exp.remove_prefix(1);
  }
  while (exp.size() > 1 && exp.front() == '0') exp.remove_prefix(1);
  out.append(exp);
}

std::string num(double value) {
  std::string out;
  append_num(out, value);
  return out;
}

std::string encode_xstring(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    if (c == '\t' || c == '\n' || c == '\r') {
      out += c;
      ++i;
    } else if (c == '_' && xstring_at(s, i)) {
      out += "_x005F_";
      ++i;
    } else if (u < 0x20 || u == 0x7F) {
      hex4(out, u);
      ++i;
    } else if (u < 0x80) {
      out += c;
      ++i;
    } else {
      std::size_t j = i;
      const char32_t cp = support::utf8::decode(s, j);
      if ((cp >= 0x80 && cp <= 0x9F) || cp == 0xFFFE || cp == 0xFFFF) {
        hex4(out, cp);
      } else {
        out.append(s.substr(i, j - i));
      }
      i = j;
    }
  }
  return out;
}

std::string decode_xstring(std::string_view s) {
  if (s.find("_x") == std::string_view::npos) return std::string(s);
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (xstring_at(s, i)) {
      std::uint32_t v = 0;
      std::from_chars(s.data() + i + 2, s.data() + i + 6, v, 16);
      if (v < 0xD800 || v > 0xDFFF) {
        support::utf8::append(out, v);
        i += 7;
        continue;
      }
    }
    out += s[i];
    ++i;
  }
  return out;
}

std::string t_el(std::string_view text) {
  const std::string body = esc(encode_xstring(text));
  const auto edge = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  const bool preserve =
      !text.empty() && (edge(text.front()) || edge(text.back()) || text.find('\n') != std::string_view::npos);
  return (preserve ? "<t xml:space=\"preserve\">" : "<t>") + body + "</t>";
}

std::string rich_text(const El& item) {
  std::string out;
  for (const auto& c : item.children) {
    if (c.name == "t") {
      out += c.text;
    } else if (c.name == "r") {
      for (const auto& t : c.children) {
        if (t.name == "t") out += t.text;
      }
    }
  }
  return decode_xstring(out);
}

}  // namespace tabulex_xlsx::xml
