// Formatting a number: the choice of section (signs, then conditions, of which
// only the first two sections' count), the minus sign, which only a format of
// one numeric section adds, and the dispatch to the section renderers.
#include <cassert>
#include <cmath>

#include "tabulex/numfmt/decimal.hpp"
#include "tabulex/numfmt/number_format.hpp"
#include "tabulex/numfmt/render.hpp"

namespace tabulex_numfmt {
namespace {

using parse::Section;
using parse::SectionKind;

constexpr std::size_t GENERAL_WIDTH = 11;
constexpr std::string_view HASHES = "########";

FormattedNumber general_result(double x) {
  FormattedNumber r;
  r.formatted.text = decimal::format_general_fit(x, GENERAL_WIDTH).value_or(std::string(HASHES));
  r.formatted.numeric = true;
  return r;
}

bool holds(const Section& s, double x) { return s.condition && parse::condition_holds(*s.condition, x); }

// The section for x, or none when the General result applies.
const Section* choose_section(const Inner& in, double x) {
  const auto& secs = in.sections;
  const std::size_t n = in.numeric_count;
  if (n == 1) {
    if (secs[0].condition && !holds(secs[0], x)) return nullptr;
    return &secs[0];
  }
  const bool c0 = secs[0].condition.has_value();
  const bool c1 = secs[1].condition.has_value();
  if (!c0 && !c1) {
    if (x < 0) return &secs[1];
    if (x == 0 && n == 3) return &secs[2];
    return &secs[0];
  }
  if (c0) {
    if (holds(secs[0], x)) return &secs[0];
    if (!c1) return &secs[1];
    if (holds(secs[1], x)) return &secs[1];
    return n == 3 ? &secs[2] : nullptr;
  }
  return holds(secs[1], x) ? &secs[1] : &secs[0];
}

render::Out overflowed() {
  render::Out out;
  out.text = HASHES;
  return out;
}

}  // namespace

FormattedNumber NumberFormat::format_number(double x, bool date1904) const {
  assert(std::isfinite(x));
  const Inner& in = *inner_;
  if (in.general || in.numeric_count == 0) return general_result(x);
  const Section* sec = choose_section(in, x);
  if (sec == nullptr) return general_result(x);
  const bool minus = in.numeric_count == 1 && x < 0;
  const double magnitude = std::fabs(x);

  FormattedNumber r;
  render::Out out;
  switch (sec->kind) {
    case SectionKind::Number: out = render::render_number(*sec, magnitude); break;
    case SectionKind::Date: {
      std::optional<render::Out> date;
      if (!minus) date = render::render_date(*sec, x, date1904);
      r.overflow = !date;
      out = date ? std::move(*date) : overflowed();
      break;
    }
    case SectionKind::Text:
      out = render::render_text(*sec, decimal::format_general_fit(x, GENERAL_WIDTH).value_or(std::string()));
      break;
    case SectionKind::General:
      out = render::render_general(*sec, magnitude, minus ? GENERAL_WIDTH - 1 : GENERAL_WIDTH);
      break;
  }
  // A row of # signs for a date that cannot be shown takes no sign.
  if (minus && sec->kind != SectionKind::Text && !out.is_zero && !r.overflow) out.prepend("-");
  r.formatted.text = std::move(out.text);
  r.formatted.fill = out.fill;
  r.formatted.colour = sec->colour;
  r.formatted.numeric = true;
  return r;
}

}  // namespace tabulex_numfmt
