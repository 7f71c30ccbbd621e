// Time readers: "h:mm[:ss]" in 24-hour form and "h[:mm[:ss]] am/pm". A bare
// number is a time only with AM or PM. Pieces are not trimmed, so "10 : 30"
// is no time. Works on views of the input, without lower-cased copies.
#include <array>

#include "support/text.hpp"
#include "tabulex/core/parse.hpp"

namespace tabulex_core::parse {
namespace {

bool ends_with_ci(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && support::text::iequals_ascii(s.substr(s.size() - suffix.size()), suffix);
}

}  // namespace

std::optional<TimeReading> parse_time(std::string_view s) {
  s = support::text::trim(s);
  enum class Half { None, Am, Pm } half = Half::None;
  std::string_view body = s;
  for (const auto& [suffix, h] :
       {std::pair{"am", Half::Am}, std::pair{"a", Half::Am}, std::pair{"pm", Half::Pm}, std::pair{"p", Half::Pm}}) {
    if (ends_with_ci(s, suffix)) {
      half = h;
      body = support::text::trim(s.substr(0, s.size() - std::string_view(suffix).size()));
      break;
    }
  }
  std::array<std::string_view, 3> pieces;
  size_t count = 0;
  for (;;) {
    const size_t colon = body.find(':');
    if (count == pieces.size()) return std::nullopt;
    pieces[count++] = body.substr(0, colon);
    if (colon == std::string_view::npos) break;
    body.remove_prefix(colon + 1);
  }
  if (half == Half::None && count == 1) return std::nullopt;
  std::array<double, 3> v = {0, 0, 0};
  for (size_t i = 0; i < count; ++i) {
    if (pieces[i].empty()) return std::nullopt;
    const auto x = read_decimal(pieces[i]);
    if (!x) return std::nullopt;
    v[i] = *x;
  }
  double h = v[0];
  const double m = v[1];
  const double sec = v[2];
  if (h < 0) return std::nullopt;
  if (!(m >= 0 && m < 60) || !(sec >= 0 && sec < 60)) return std::nullopt;
  if (half != Half::None) {
    if (!(h >= 0 && h <= 12)) return std::nullopt;
    if (h == 12) h = 0;
    if (half == Half::Pm) h += 12;
  } else if (h >= 10000) {
    return std::nullopt;
  }
  TimeReading out;
  out.value = (sec + (m * 60 + h * 3600)) / 86400;
  out.has_seconds = count == 3;
  out.twelve_hour = half != Half::None;
  return out;
}

}  // namespace tabulex_core::parse
