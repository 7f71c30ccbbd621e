// Text of lengths, reading of typed lengths and the paper table. Rounding of
// shown lengths is done on the exact value of the 32-bit quotient (ties to
// the even digit), never on a double computed another way.
#include "paginex/geom/unit.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "support/json/enumeration.hpp"
#include "support/text.hpp"
#include "support/utf8.hpp"

namespace paginex_geom {

namespace {

struct UnitRow {
  std::string_view name;
  float points;
  std::string_view suffix;
};

constexpr std::array<UnitRow, Unit::COUNT> UNITS = {{
    {"inches", 72.0f, "\""},
    {"centimeters", 28.346457f, " cm"},
    {"millimeters", 2.8346457f, " mm"},
    {"points", 1.0f, " pt"},
    {"picas", 12.0f, " pi"},
}};

constexpr std::string_view UNIT_NAMES[] = {"inches", "centimeters", "millimeters", "points", "picas"};
constexpr auto UNIT_ENUM = support::json::enumeration<Unit::Value>("Unit", UNIT_NAMES);

struct UnitWord {
  std::string_view word;
  float points;
};

// Unit words of typed lengths, after ASCII lower-casing.
constexpr UnitWord UNIT_WORDS[] = {
    {"\"", 72.0f},   {"in", 72.0f},    {"inch", 72.0f}, {"inches", 72.0f}, {"cm", 28.346457f}, {"mm", 2.8346457f},
    {"pt", 1.0f},    {"pts", 1.0f},    {"point", 1.0f}, {"points", 1.0f},  {"pi", 12.0f},      {"pc", 12.0f},
    {"pica", 12.0f}, {"picas", 12.0f}, {"li", 12.0f},   {"line", 12.0f},   {"lines", 12.0f},   {"px", 0.75f},
};

constexpr Paper PAPERS[] = {
    {"Letter", 612.0f, 792.0f},    {"Legal", 612.0f, 1008.0f},       {"Executive", 522.0f, 756.0f},
    {"A3", 841.89f, 1190.55f},     {"A4", 595.28f, 841.89f},         {"A5", 419.53f, 595.28f},
    {"B4 (JIS)", 728.5f, 1031.8f}, {"B5 (JIS)", 515.9f, 728.5f},     {"Tabloid", 792.0f, 1224.0f},
    {"Statement", 396.0f, 612.0f}, {"Envelope #10", 297.0f, 684.0f}, {"Envelope DL", 311.8f, 623.6f},
};

constexpr std::string_view MINUS_SIGN = "\xE2\x88\x92";  // U+2212

bool number_char(char c) { return support::text::is_digit(c) || c == '+' || c == '-' || c == ',' || c == '.'; }

// An optional sign, then digits with at most one point and at least one
// digit; anything else (or a value beyond float range) gives nothing.
std::optional<float> read_number(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  std::size_t digits = 0;
  std::size_t points = 0;
  for (char c : s) {
    if (c == '.') {
      ++points;
    } else if (support::text::is_digit(c)) {
      ++digits;
    } else {
      return std::nullopt;  // a sign after the first character
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  float v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (r.ptr != s.data() + s.size()) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    // Too large is infinite and refused; too small is a zero.
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::fixed);
    if (!(std::fabs(d) < 1.0)) return std::nullopt;
    v = 0;
  } else if (r.ec != std::errc{}) {
    return std::nullopt;
  }
  if (!std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

}  // namespace

std::string_view Unit::json_name() const { return UNITS[v_].name; }
float Unit::points_per_unit() const { return UNITS[v_].points; }

std::string Unit::number(float pt, char32_t decimal) const {
  const float v = std::isfinite(pt) ? pt : 0.0f;
  const float q = v / points_per_unit();
  // Fixed notation of the exact 32-bit value, correctly rounded with ties to
  // even (the double holds the float exactly).
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(q), std::chars_format::fixed, 2);
  std::string s(buf, r.ptr);
  while (!s.empty() && s.back() == '0') s.pop_back();
  while (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  std::string out;
  out.reserve(s.size() + 4);
  for (char c : s) {
    if (c == '.') {
      support::utf8::append(out, decimal);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Unit::format_with(float pt, char32_t decimal) const {
  std::string out = number(pt, decimal);
  out += UNITS[v_].suffix;
  return out;
}

std::optional<float> parse_measure(std::string_view text, Unit default_unit) {
  const std::string_view trimmed = support::text::trim(text);
  std::string s;
  s.reserve(trimmed.size());
  for (std::size_t i = 0; i < trimmed.size();) {
    if (trimmed.substr(i, MINUS_SIGN.size()) == MINUS_SIGN) {
      s.push_back('-');
      i += MINUS_SIGN.size();
      continue;
    }
    s.push_back(support::text::ascii_lower(trimmed[i]));
    ++i;
  }
  std::size_t split = 0;
  while (split < s.size() && number_char(s[split])) ++split;
  std::string number = s.substr(0, split);
  for (char& c : number) {
    if (c == ',') c = '.';
  }
  const auto n = read_number(number);
  if (!n) return std::nullopt;
  const std::string_view unit = support::text::trim(std::string_view(s).substr(split));
  float per = 0;
  if (unit.empty()) {
    per = default_unit.points_per_unit();
  } else {
    for (const auto& w : UNIT_WORDS) {
      if (w.word == unit) per = w.points;
    }
    if (per == 0) return std::nullopt;
  }
  const float result = *n * per;
  if (!std::isfinite(result)) return std::nullopt;
  return result;
}

std::optional<Paper> paper_by_name(std::string_view name) {
  const std::string_view t = support::text::trim(name);
  for (const auto& p : PAPERS) {
    if (support::text::iequals_ascii(p.name, t)) return p;
  }
  return std::nullopt;
}

}  // namespace paginex_geom

void support::json::Codec<paginex_geom::Unit>::write(Writer& w, paginex_geom::Unit v) {
  paginex_geom::UNIT_ENUM.write(w, v);
}

bool support::json::Codec<paginex_geom::Unit>::read(Reader& r, paginex_geom::Unit& v) {
  paginex_geom::Unit::Value x{};
  if (!paginex_geom::UNIT_ENUM.read(r, x)) return false;
  v = x;
  return true;
}
