// The tree builder over the tokenizer. Text is normalised (CR LF and lone CR
// become LF) and must be UTF-8; attribute values get XML attribute-value
// normalisation, or stay raw when they hold a reference that cannot be
// expanded without a document type. The budget counts what the tree keeps:
// each attached element's strings and a fixed share for its record.
#include "tabulex/xlsx/xml/el.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/xlsx/xml/tokenizer.hpp"

namespace tabulex_xlsx::xml {
namespace {

std::string lossy(std::string_view s) {
  if (support::utf8::is_valid(s)) return std::string(s);
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) support::utf8::append(out, support::utf8::decode(s, i));
  return out;
}

// A character reference's code point, when it names a valid XML character.
std::optional<char32_t> char_ref(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  std::uint32_t v = 0;
  const char* first = name.data() + 1;
  const char* last = name.data() + name.size();
  int base = 10;
  if (*first == 'x') {
    ++first;
    base = 16;
  }
  if (first == last) return std::nullopt;
  const auto [p, ec] = std::from_chars(first, last, v, base);
  if (ec != std::errc{} || p != last) return std::nullopt;
  const bool valid = v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
                     (v >= 0x10000 && v <= 0x10FFFF);
  if (!valid) return std::nullopt;
  return static_cast<char32_t>(v);
}

std::optional<char> predefined(std::string_view name) {
  if (name == "lt") return '<';
  if (name == "gt") return '>';
  if (name == "amp") return '&';
  if (name == "quot") return '"';
  if (name == "apos") return '\'';
  return std::nullopt;
}

void append_normalised(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
}

// Attribute-value normalisation; nothing when a reference cannot be expanded.
std::optional<std::string> normalise_attr(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '\r') {
      out += ' ';
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else if (c == '\t' || c == '\n') {
      out += ' ';
    } else if (c == '&') {
      const auto semi = raw.find(';', i + 1);
      if (semi == std::string_view::npos) return std::nullopt;
      const std::string_view name = raw.substr(i + 1, semi - i - 1);
      if (const auto ch = predefined(name)) {
        out += *ch;
      } else if (const auto cp = char_ref(name)) {
        support::utf8::append(out, *cp);
      } else {
        return std::nullopt;
      }
      i = semi;
    } else {
      out += c;
    }
  }
  return out;
}

bool is_namespace_decl(std::string_view name) { return name == "xmlns" || name.starts_with("xmlns:"); }

El start_el(const Event& ev) {
  El el;
  el.name = lossy(local_name(ev.name));
  AttrReader reader(ev.body);
  while (const auto a = reader.next()) {
    if (is_namespace_decl(a->name)) continue;
    auto value = normalise_attr(a->value);
    el.attrs.emplace_back(lossy(local_name(a->name)), value ? lossy(*value) : lossy(a->value));
  }
  return el;
}

std::uint64_t kept_size(const El& el) {
  std::uint64_t n = sizeof(El) + el.name.size() + el.text.capacity();
  for (const auto& [k, v] : el.attrs) n += sizeof(std::pair<std::string, std::string>) + k.size() + v.size();
  return n;
}

template <typename Names>
std::expected<El, IoError> run(std::string_view bytes, const Names& streamed, const Sink& sink, std::uint64_t budget) {
  const std::string decoded_storage = to_utf8(bytes);
  const std::string_view input = decoded_storage;
  Tokenizer tok(input);
  std::vector<El> stack;
  std::optional<El> root;
  std::uint64_t kept = 0;
  const auto is_streamed = [&](std::string_view name) {
    return std::find(std::begin(streamed), std::end(streamed), name) != std::end(streamed);
  };
  // What each open element holds beneath it, so that a streamed element
  // gives its whole subtree back to the budget when it leaves.
  std::vector<std::uint64_t> beneath;
  const auto finish = [&](El el, std::uint64_t inside) -> std::expected<void, IoError> {
    if (!stack.empty()) {
      if (is_streamed(el.name)) {
        kept -= inside;
        return sink(std::move(el));
      }
      const std::uint64_t own = kept_size(el);
      kept += own;
      if (kept > budget) {
        return std::unexpected(IoError::too_large("XML part keeps more than " + std::to_string(budget) +
                                                  " bytes outside its streamed elements"));
      }
      beneath.back() += own + inside;
      stack.back().children.push_back(std::move(el));
      return {};
    }
    if (!root) root = std::move(el);
    return {};
  };
  const auto pop = [&]() -> std::expected<void, IoError> {
    El el = std::move(stack.back());
    const std::uint64_t inside = beneath.back();
    stack.pop_back();
    beneath.pop_back();
    return finish(std::move(el), inside);
  };
  for (;;) {
    const Event ev = tok.next();
    switch (ev.kind) {
      case Event::Kind::Start:
        if (stack.size() >= MAX_DEPTH) return std::unexpected(IoError::xml("XML nested too deeply"));
        stack.push_back(start_el(ev));
        beneath.push_back(0);
        break;
      case Event::Kind::End: {
        if (stack.empty()) break;
        if (auto r = pop(); !r) return std::unexpected(r.error());
        break;
      }
      case Event::Kind::Empty:
        if (auto r = finish(start_el(ev), 0); !r) return std::unexpected(r.error());
        break;
      case Event::Kind::Text: {
        if (stack.empty()) break;
        const auto ok = support::utf8::valid_prefix(ev.body);
        if (ok != ev.body.size()) {
          return std::unexpected(IoError::xml("invalid UTF-8 in text at byte " + std::to_string(ev.pos + ok)));
        }
        append_normalised(stack.back().text, ev.body);
        break;
      }
      case Event::Kind::CData:
        if (!stack.empty()) stack.back().text += lossy(ev.body);
        break;
      case Event::Kind::Reference: {
        if (stack.empty()) break;
        std::string& text = stack.back().text;
        if (const auto cp = char_ref(ev.name)) {
          support::utf8::append(text, *cp);
        } else if (const auto ch = predefined(ev.name)) {
          text += *ch;
        } else {
          text += '&';
          text += lossy(ev.name);
          text += ';';
        }
        break;
      }
      case Event::Kind::Skipped: break;
      case Event::Kind::Error:
        return std::unexpected(IoError::xml(std::string(ev.name) + " at byte " + std::to_string(ev.pos)));
      case Event::Kind::Eof: {
        while (!stack.empty()) {
          if (auto r = pop(); !r) return std::unexpected(r.error());
        }
        if (!root) return std::unexpected(IoError::xml("no root element"));
        return std::move(*root);
      }
    }
  }
}

void put_utf16_unit_stream(std::string& out, std::string_view bytes, bool little) {
  const std::size_t n = bytes.size() / 2;
  const auto unit = [&](std::size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return static_cast<char16_t>(little ? (a | (b << 8)) : ((a << 8) | b));
  };
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      const char16_t low = unit(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        support::utf8::append(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
        ++i;
        continue;
      }
    }
    support::utf8::append(out, (u >= 0xD800 && u <= 0xDFFF) ? char32_t{0xFFFD} : char32_t{u});
  }
}

std::string_view trimmed(std::string_view s) { return support::text::trim(s); }

}  // namespace

std::string to_utf8(std::string_view b) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
  if (b.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) return std::string(b.substr(3));
  std::string out;
  if (b.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
    put_utf16_unit_stream(out, b.substr(2), true);
    return out;
  }
  if (b.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
    put_utf16_unit_stream(out, b.substr(2), false);
    return out;
  }
  if (b.size() >= 4) {
    if (byte(1) == 0 && byte(3) == 0 && byte(0) != 0) {
      put_utf16_unit_stream(out, b, true);
      return out;
    }
    if (byte(0) == 0 && byte(2) == 0 && byte(1) != 0) {
      put_utf16_unit_stream(out, b, false);
      return out;
    }
  }
  return std::string(b);
}

std::expected<El, IoError> parse(std::string_view bytes) {
  return run(bytes, std::initializer_list<std::string_view>{}, Sink{}, TREE_BUDGET);
}

std::expected<El, IoError> parse_streaming(std::string_view bytes, std::initializer_list<std::string_view> streamed,
                                           const Sink& sink, std::uint64_t budget) {
  return run(bytes, streamed, sink, budget);
}

std::expected<El, IoError> parse_streaming(std::string_view bytes, const std::vector<std::string>& streamed,
                                           const Sink& sink, std::uint64_t budget) {
  return run(bytes, streamed, sink, budget);
}

const std::string* El::attr(std::string_view key) const {
  for (const auto& [k, v] : attrs) {
    if (k == key) return &v;
  }
  return nullptr;
}

std::optional<double> read_f64(std::string_view text) {
  std::string_view s = trimmed(text);
  if (s.empty()) return std::nullopt;
  // from_chars takes no '+'; a sign followed by another sign is not a number.
  const bool plus = s.front() == '+';
  if (plus) s.remove_prefix(1);
  if (s.empty() || s.front() == '+' || (plus && s.front() == '-')) return std::nullopt;
  const std::string_view body = s.front() == '-' ? s.substr(1) : s;
  if (body.empty() || !(support::text::is_digit(body.front()) || body.front() == '.')) return std::nullopt;
  double v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc{} || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::int64_t> read_i64(std::string_view text) {
  std::string_view s = trimmed(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s == "-" || s.front() == '+') return std::nullopt;
  std::int64_t v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<std::uint32_t> read_u32(std::string_view text) {
  std::string_view s = trimmed(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || !support::text::is_digit(s.front())) return std::nullopt;
  std::uint32_t v = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<bool> read_bool(std::string_view text) {
  const std::string_view s = trimmed(text);
  if (s == "1" || s == "t" || s == "true" || s == "on") return true;
  if (s == "0" || s == "f" || s == "false" || s == "off") return false;
  return std::nullopt;
}

std::optional<double> El::attr_f64(std::string_view key) const {
  const auto* v = attr(key);
  return v ? read_f64(*v) : std::nullopt;
}
std::optional<std::int64_t> El::attr_i64(std::string_view key) const {
  const auto* v = attr(key);
  return v ? read_i64(*v) : std::nullopt;
}
std::optional<std::uint32_t> El::attr_u32(std::string_view key) const {
  const auto* v = attr(key);
  return v ? read_u32(*v) : std::nullopt;
}
std::optional<bool> El::attr_bool(std::string_view key) const {
  const auto* v = attr(key);
  return v ? read_bool(*v) : std::nullopt;
}

const El* El::child(std::string_view key) const {
  for (const auto& c : children) {
    if (c.name == key) return &c;
  }
  return nullptr;
}

const El* El::path(std::initializer_list<std::string_view> names) const {
  const El* at = this;
  for (const auto name : names) {
    at = at->child(name);
    if (!at) return nullptr;
  }
  return at;
}

std::vector<const El*> El::kids(std::string_view key) const {
  std::vector<const El*> out;
  for (const auto& c : children) {
    if (c.name == key) out.push_back(&c);
  }
  return out;
}

}  // namespace tabulex_xlsx::xml
