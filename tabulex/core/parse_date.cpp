// Date readers: year-first ISO-like dates, month/day/year in figures, day with
// a month name, month and year, day and month, and three words. Parts are
// views into the input held in fixed arrays, so nothing allocates.
#include <array>

#include "support/civil_time.hpp"
#include "support/text.hpp"
#include "tabulex/core/parse.hpp"

namespace tabulex_core::parse {
namespace {

constexpr std::array<std::string_view, 12> MONTHS = {"january",   "february", "march",    "april",
                                                     "may",       "june",     "july",     "august",
                                                     "september", "october",  "november", "december"};

// Years written with at most two characters (sign included) are short: 0..29
// mean 2000s, the rest 1900s.
std::optional<int64_t> year_from_text(std::string_view s) {
  const auto v = read_integer(s);
  if (!v) return std::nullopt;
  if (s.size() <= 2) return *v < 30 ? 2000 + *v : 1900 + *v;
  return *v;
}

int month_days(date::DateSystem system, int64_t year, int64_t month) {
  if (system == date::DateSystem::D1900 && year == 1900 && month == 2) return 29;
  return support::civil_time::days_in_month(year, month);
}

std::optional<DateReading> checked(date::DateSystem system, int64_t y, int64_t m, int64_t d, std::string_view format) {
  if (m < 1 || m > 12 || y < 1900 || d < 1 || d > month_days(system, y, m)) return std::nullopt;
  const auto serial = date::serial_from_ymd(system, y, m, d);
  if (!serial) return std::nullopt;
  return DateReading{*serial, format};
}

// Splits at every separator into at most N pieces; false when there are more.
template <size_t N, class IsSep>
bool split(std::string_view s, IsSep is_sep, bool keep_empty, std::array<std::string_view, N>& out, size_t& count) {
  count = 0;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && !is_sep(s[i])) continue;
    const std::string_view piece = s.substr(start, i - start);
    start = i + 1;
    if (piece.empty() && !keep_empty) continue;
    if (count == N) return false;
    out[count++] = piece;
  }
  return true;
}

std::optional<DateReading> from_three(std::string_view a, std::string_view b, std::string_view c,
                                      date::DateSystem system) {
  const auto ia = read_integer(a);
  const auto ib = read_integer(b);
  const auto ic = read_integer(c);
  if (a.size() == 4 && ia && ib && ic) return checked(system, *ia, *ib, *ic, code::DATE_ISO);
  if (ia && ib) {
    const auto y = year_from_text(c);
    if (!y) return std::nullopt;
    return checked(system, *y, *ia, *ib, code::DATE_MDY);
  }
  if (ia) {
    if (const auto mon = month_from_name(b)) {
      const auto y = year_from_text(c);
      if (!y) return std::nullopt;
      return checked(system, *y, *mon, *ia, code::DATE_DMY_NAME);
    }
  }
  return std::nullopt;
}

std::optional<DateReading> from_two(std::string_view a, std::string_view b, date::DateSystem system) {
  const auto ia = read_integer(a);
  const auto ib = read_integer(b);
  if (ia && ib) {
    if (*ib >= 1 && *ib <= 31) {
      return checked(system, date::current_year(), *ia, *ib, code::DAY_MONTH);
    }
    if (b.size() == 4 && *ib >= 1900) return checked(system, *ib, *ia, 1, code::MONTH_YEAR);
    return std::nullopt;
  }
  if (ia) {
    if (const auto mon = month_from_name(b)) {
      return checked(system, date::current_year(), *mon, *ia, code::DAY_MONTH);
    }
    return std::nullopt;
  }
  if (const auto mon = month_from_name(a); mon && ib) {
    const auto y = year_from_text(b);
    if (!y) return std::nullopt;
    return checked(system, *y, *mon, 1, code::MONTH_YEAR);
  }
  return std::nullopt;
}

std::optional<DateReading> from_words(std::string_view s, date::DateSystem system) {
  std::array<std::string_view, 3> w;
  size_t count = 0;
  if (!split(
          s, [](char c) { return c == ' ' || c == ','; }, false, w, count) ||
      count != 3) {
    return std::nullopt;
  }
  const auto year = year_from_text(w[2]);
  if (!year) return std::nullopt;
  if (const auto mon = month_from_name(w[0])) {
    const auto day = read_integer(w[1]);
    if (!day) return std::nullopt;
    return checked(system, *year, *mon, *day, code::DATE_DMY_NAME);
  }
  if (const auto day = read_integer(w[0])) {
    const auto mon = month_from_name(w[1]);
    if (!mon) return std::nullopt;
    return checked(system, *year, *mon, *day, code::DATE_DMY_NAME);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> month_from_name(std::string_view s) {
  if (s.size() < 3) return std::nullopt;
  for (size_t m = 0; m < MONTHS.size(); ++m) {
    if (s.size() <= MONTHS[m].size() && support::text::iequals_ascii(s, MONTHS[m].substr(0, s.size()))) {
      return static_cast<int>(m + 1);
    }
  }
  return std::nullopt;
}

std::optional<DateReading> parse_date(std::string_view s, date::DateSystem system) {
  s = support::text::trim(s);
  while (!s.empty() && s.back() == ',') s.remove_suffix(1);
  std::array<std::string_view, 3> parts;
  size_t count = 0;
  const auto is_sep = [](char c) { return c == '/' || c == '-' || c == '.'; };
  if (!split(s, is_sep, true, parts, count)) return std::nullopt;
  for (size_t i = 0; i < count; ++i) parts[i] = support::text::trim(parts[i]);
  switch (count) {
    case 3: return from_three(parts[0], parts[1], parts[2], system);
    case 2: return from_two(parts[0], parts[1], system);
    default: return from_words(parts[0], system);
  }
}

}  // namespace tabulex_core::parse
