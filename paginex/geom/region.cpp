// Reading locale tags and the tables of Letter territories, inch territories
// and comma languages. Tags come from preferences and command parameters, so
// the reader bounds the text it looks at and never fails.
#include "paginex/geom/region.hpp"

#include <algorithm>
#include <array>

#include "support/text.hpp"
#include "support/utf8.hpp"

namespace paginex_geom::region {

namespace {

constexpr std::size_t MAX_TAG_CHARACTERS = 64;

constexpr std::string_view LETTER_TERRITORIES[] = {"BZ", "CA", "CL", "CO", "CR", "GT", "MX",
                                                   "NI", "PA", "PH", "PR", "SV", "US", "VE"};
constexpr std::string_view INCH_TERRITORIES[] = {"LR", "MM", "US"};
constexpr std::string_view COMMA_LANGUAGES[] = {"af", "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et",
                                                "eu", "fi", "fo", "fr", "gl", "hr", "hu", "hy", "id", "is", "it", "ka",
                                                "kk", "ky", "lb", "lt", "lv", "mk", "nb", "nl", "nn", "no", "pl", "pt",
                                                "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "uz", "vi"};
constexpr std::string_view SPANISH_POINT_TERRITORIES[] = {"419", "CU", "DO", "GT", "HN", "MX",
                                                          "NI",  "PA", "PE", "PR", "SV", "US"};
constexpr std::string_view ENGLISH_COMMA_TERRITORIES[] = {
    "AR", "AT", "BE", "BG", "BO", "BR", "CL", "CO", "CZ", "DE", "DK", "EC", "EE", "ES",
    "FI", "FR", "GR", "HR", "HU", "ID", "IS", "IT", "LT", "LU", "LV", "NL", "NO", "PL",
    "PT", "PY", "RO", "RS", "RU", "SE", "SI", "SK", "TR", "UA", "UY", "VE", "VN", "ZA"};

template <std::size_t N>
bool in(const std::string_view (&list)[N], std::string_view s) {
  return std::find(list, list + N, s) != list + N;
}

bool all_of(std::string_view s, bool (*pred)(char)) { return std::all_of(s.begin(), s.end(), pred); }
bool alpha(char c) { return support::text::is_alpha(c); }
bool digit(char c) { return support::text::is_digit(c); }

// The first `n` characters, cut between two UTF-8 sequences (a malformed byte
// counts as one character).
std::string_view first_characters(std::string_view s, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t count = 0; count < n && pos < s.size(); ++count) {
    const std::size_t len = support::utf8::sequence_length(s.substr(pos));
    pos += len == 0 ? 1 : len;
  }
  return s.substr(0, pos);
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = support::text::ascii_lower(c);
  return out;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = support::text::ascii_upper(c);
  return out;
}

}  // namespace

Region Region::from_tag(std::string_view tag) {
  std::string_view t = first_characters(tag, MAX_TAG_CHARACTERS);
  t = t.substr(0, t.find_first_of(".@"));
  t = support::text::trim(t);
  if (t.empty() || support::text::iequals_ascii(t, "C") || support::text::iequals_ascii(t, "POSIX")) return {};
  const std::size_t sep = t.find_first_of("-_");
  const std::string_view language = t.substr(0, sep);
  if (language.size() < 2 || language.size() > 3 || !all_of(language, alpha)) return {};
  Region region;
  region.language = lower(language);
  region.territory.clear();
  std::string_view rest = sep == std::string_view::npos ? std::string_view{} : t.substr(sep + 1);
  bool more = sep != std::string_view::npos;
  while (more) {
    const std::size_t next = rest.find_first_of("-_");
    const std::string_view sub = rest.substr(0, next);
    more = next != std::string_view::npos;
    rest = more ? rest.substr(next + 1) : std::string_view{};
    if (sub.size() == 2 && all_of(sub, alpha)) {
      region.territory = upper(sub);
      break;
    }
    if (sub.size() == 3 && all_of(sub, digit)) {
      region.territory = std::string(sub);
      break;
    }
    if (sub.size() == 1) break;  // an extension or private-use part begins
  }
  if (region.territory.empty() && region.language == "en") region.territory = "US";
  return region;
}

bool Region::uses_letter() const { return in(LETTER_TERRITORIES, territory); }

Paper Region::paper() const { return *paper_by_name(uses_letter() ? "Letter" : "A4"); }

Unit Region::units() const { return in(INCH_TERRITORIES, territory) ? Unit::Inches : Unit::Centimeters; }

char32_t Region::decimal() const {
  if (in(COMMA_LANGUAGES, language)) {
    if (language == "de" && (territory == "CH" || territory == "LI")) return U'.';
    if (language == "it" && territory == "CH") return U'.';
    if (language == "es" && in(SPANISH_POINT_TERRITORIES, territory)) return U'.';
    return U',';
  }
  if (language == "en") return in(ENGLISH_COMMA_TERRITORIES, territory) ? U',' : U'.';
  return U'.';
}

}  // namespace paginex_geom::region
