// Building a NumberFormat from a code and classifying it. The General format
// short-circuits: it has no sections and is recognised before any splitting.
#include "tabulex/numfmt/number_format.hpp"

#include <algorithm>

#include "support/text.hpp"
#include "tabulex/numfmt/chars.hpp"
#include "tabulex/numfmt/parse_cache.hpp"

namespace tabulex_numfmt {
namespace {

using parse::DatePart;
using parse::Section;
using parse::SectionKind;
using K = parse::Tok::Kind;

bool is_general_code(std::string_view code) {
  const std::string_view t = support::text::trim(code);
  return t.empty() || support::text::iequals_ascii(t, "general") || t == "checkbox" || char_count(code) >= 256;
}

bool has_calendar_part(const Section& s) {
  return std::any_of(s.toks.begin(), s.toks.end(), [](const parse::Tok& t) {
    return t.kind == K::Date && (t.date.kind == DatePart::Kind::Year || t.date.kind == DatePart::Kind::Month ||
                                 t.date.kind == DatePart::Kind::Day);
  });
}

FormatKind number_section_kind(const Section& s) {
  if (s.fraction) return FormatKind::Fraction;
  if (s.has_exponent) return FormatKind::Scientific;
  if (s.percent_count > 0) return FormatKind::Percentage;
  if (s.has_digits && s.has_fill) return FormatKind::Accounting;
  if (s.has_digits && s.currency) return FormatKind::Currency;
  if (s.has_digits) return FormatKind::Number;
  return FormatKind::Custom;
}

}  // namespace

NumberFormat NumberFormat::parse(std::string_view code) {
  auto inner = std::make_shared<Inner>();
  inner->code = std::string(code);
  if (is_general_code(code)) {
    inner->general = true;
    return NumberFormat(std::move(inner));
  }
  inner->sections = parse::parse_sections(code);
  const std::size_t n = inner->sections.size();
  if (n == 4) {
    // The fourth section serves text whatever it holds.
    inner->has_text_section = true;
    inner->text_index = 3;
    inner->numeric_count = 3;
  } else if (inner->sections.back().kind == SectionKind::Text) {
    inner->has_text_section = true;
    inner->text_index = n - 1;
    inner->numeric_count = n - 1;
  } else {
    inner->numeric_count = n;
  }
  return NumberFormat(std::move(inner));
}

NumberFormat NumberFormat::parse_cached(std::string_view code) { return parse_cache::get(code); }

FormatKind NumberFormat::kind() const {
  const Inner& in = *inner_;
  if (in.general) return FormatKind::General;
  if (in.numeric_count == 0 && in.has_text_section) return FormatKind::Text;
  if (in.code == "00000" || in.code == "00000-0000" || in.code == "000-00-0000" ||
      in.code == "[<=9999999]###-####;(###) ###-####") {
    return FormatKind::Special;
  }
  if (in.sections.empty()) return FormatKind::Custom;
  const Section& first = in.sections.front();
  switch (first.kind) {
    case SectionKind::Text: return FormatKind::Text;
    case SectionKind::General: return FormatKind::General;
    case SectionKind::Date: return has_calendar_part(first) ? FormatKind::Date : FormatKind::Time;
    case SectionKind::Number: return number_section_kind(first);
  }
  return FormatKind::Custom;
}

bool NumberFormat::is_date() const {
  const Inner& in = *inner_;
  const std::size_t n = std::min(in.numeric_count, in.sections.size());
  return std::any_of(in.sections.begin(), in.sections.begin() + std::ptrdiff_t(n),
                     [](const Section& s) { return s.kind == SectionKind::Date; });
}

}  // namespace tabulex_numfmt
