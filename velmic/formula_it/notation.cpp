// The two notations' translation. A formula is read as code points in one
// left-to-right pass: literals are copied whole, words are names, logical
// constants or sheet and range prefixes, numbers carry the decimal separator,
// and the separators between arguments and array rows are exchanged. Every
// piece that is not translated is copied as its original bytes.
#include "velmic/formula_it/notation.hpp"

#include <cmath>
#include <cstdlib>

#include "support/text.hpp"
#include "velmic/formula_it/unicode.hpp"

namespace Velmic::formula_it {

namespace {

std::optional<std::string_view> function_name(std::string_view word, Direction direction) {
  const std::string upper = to_upper(word);
  if (direction == Direction::ToInterface) {
    for (const Func& f : funcs())
      if (upper == f.name_en) return f.name_it;
    for (const auto& [en, it] : extra_names())
      if (upper == en) return it;
    return std::nullopt;
  }
  for (const Func& f : funcs())
    if (upper == to_upper(f.name_it)) return f.name_en;
  for (const auto& [en, it] : extra_names())
    if (upper == to_upper(it)) return en;
  return std::nullopt;
}

std::optional<std::string_view> logical_name(std::string_view word, Direction direction) {
  const std::string upper = to_upper(word);
  if (direction == Direction::ToInterface) {
    if (upper == "TRUE") return "VERO";
    if (upper == "FALSE") return "FALSO";
  } else {
    if (upper == "VERO") return "TRUE";
    if (upper == "FALSO") return "FALSE";
  }
  return std::nullopt;
}

// Index just past the literal opened at `i`; a doubled quote stays inside it,
// an unclosed literal runs to the end.
std::size_t literal_end(const std::u32string& cps, std::size_t i) {
  const char32_t quote = cps[i];
  std::size_t j = i + 1;
  while (j < cps.size()) {
    if (cps[j] != quote) {
      ++j;
      continue;
    }
    if (j + 1 < cps.size() && cps[j + 1] == quote) {
      j += 2;
      continue;
    }
    return j + 1;
  }
  return cps.size();
}

// Optional sign, digits, an optional point with digits, an optional exponent,
// and a finite value.
bool is_decimal(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && support::text::is_digit(s[i])) ++i;
    return i > from;
  };
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  if (!digits()) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  if (i != s.size()) return false;
  const std::string copy(s);
  return std::isfinite(std::strtod(copy.c_str(), nullptr));
}

}  // namespace

std::string translate(std::string_view text, Direction direction) {
  if (!text.starts_with('=')) return std::string(text);
  const Chars chars = decode(text);
  const std::u32string& cps = chars.cps;
  const std::size_t n = cps.size();
  auto bytes = [&](std::size_t from, std::size_t to) {
    return text.substr(chars.offsets[from], chars.offsets[to] - chars.offsets[from]);
  };
  const bool to_ui = direction == Direction::ToInterface;
  const char32_t source_decimal = to_ui ? U'.' : U',';
  const char* target_decimal = to_ui ? "," : ".";
  auto after_word = [&](std::size_t i) { return i > 0 && (is_ident(cps[i - 1]) || cps[i - 1] == U'$'); };

  std::string out;
  out.reserve(text.size() + 8);
  std::size_t i = 0;
  while (i < n) {
    const char32_t c = cps[i];
    if (c == U'"' || c == U'\'') {
      const std::size_t end = literal_end(cps, i);
      out += bytes(i, end);
      i = end;
      continue;
    }
    if ((is_letter(c) || c == U'_') && !after_word(i)) {
      std::size_t end = i;
      while (end < n && is_ident(cps[end])) ++end;
      std::size_t k = end;
      while (k < n && cps[k] == U' ') ++k;
      const char32_t next = k < n ? cps[k] : 0;
      const std::string_view word = bytes(i, end);
      std::optional<std::string_view> written;
      if (next == U'(') {
        written = function_name(word, direction);
      } else if (next != U'!' && next != U':') {
        written = logical_name(word, direction);
      }
      out += written.value_or(word);
      i = end;
      continue;
    }
    if (is_digit(c) && !after_word(i)) {
      while (i < n) {
        if (is_digit(cps[i])) {
          out += bytes(i, i + 1);
          ++i;
        } else if (cps[i] == source_decimal && i + 1 < n && is_digit(cps[i + 1])) {
          out += target_decimal;
          ++i;
        } else {
          break;
        }
      }
      continue;
    }
    if (to_ui && c == U',') {
      out += ';';
    } else if (to_ui && c == U';') {
      out += '|';
    } else if (!to_ui && c == U';') {
      out += ',';
    } else if (!to_ui && c == IT_ARRAY_ROW) {
      out += ';';
    } else {
      out += bytes(i, i + 1);
    }
    ++i;
  }
  return out;
}

std::string to_engine(std::string_view typed, Lang lang) {
  if (lang == Lang::En) return std::string(typed);
  if (typed.starts_with('=')) return translate(typed, Direction::ToEngine);
  const std::string_view trimmed = support::text::trim(typed);
  if (trimmed.find(',') == std::string_view::npos) return std::string(typed);
  std::string_view body = trimmed;
  const bool percent = body.ends_with('%');
  if (percent) body.remove_suffix(1);
  std::string number;
  for (const char c : body) {
    if (c == '.') continue;
    number += c == ',' ? '.' : c;
  }
  if (!is_decimal(number)) return std::string(typed);
  if (percent) number += '%';
  return number;
}

std::string from_engine(std::string_view engine, Lang lang) {
  if (lang == Lang::En) return std::string(engine);
  if (engine.starts_with('=')) return translate(engine, Direction::ToInterface);
  std::string out(engine);
  if (is_decimal(engine)) {
    for (char& c : out)
      if (c == '.') c = ',';
  }
  return out;
}

std::string localize_number(std::string_view shown, Lang lang) {
  std::string out(shown);
  if (lang == Lang::En) return out;
  for (char& c : out) {
    if (c == ',') {
      c = '.';
    } else if (c == '.') {
      c = ',';
    }
  }
  return out;
}

}  // namespace Velmic::formula_it
