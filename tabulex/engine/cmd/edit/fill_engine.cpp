// Patterns and the fill. Every new cell is computed before any is written,
// so a fill reads its source as it was. Numbered-text and list arithmetic is
// checked 64-bit arithmetic with a modulo that is never negative; a step
// that would overflow falls back to copying the source value.
#include "tabulex/engine/cmd/edit/fill.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "support/text.hpp"
#include "tabulex/core/number_text.hpp"
#include "tabulex/formula/adjust.hpp"
#include "tabulex/formula/ast.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/numfmt/number_format.hpp"

namespace tabulex_engine::fill {

using tabulex_core::date::DateSystem;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::cell::Formula;
using tabulex_model::sheet::Sheet;

namespace {

const std::vector<std::vector<std::string>>& builtin_lists() {
  static const std::vector<std::vector<std::string>> lists = {
      {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
      {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
      {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
      {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
       "December"},
      {"Q1", "Q2", "Q3", "Q4"},
  };
  return lists;
}

bool same_ascii_case_blind(std::string_view a, std::string_view b) {
  return a.size() == b.size() && support::text::iequals_ascii(a, b);
}

std::int64_t floor_mod(std::int64_t a, std::int64_t m) {
  const std::int64_t r = a % m;
  return r < 0 ? r + m : r;
}

std::optional<std::int64_t> checked_mul(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
  return out;
}
std::optional<std::int64_t> checked_add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) return std::nullopt;
  return out;
}

bool has_lower(std::string_view s) {
  return std::ranges::any_of(s, [](unsigned char c) { return c >= 'a' && c <= 'z'; });
}
bool has_upper(std::string_view s) {
  return std::ranges::any_of(s, [](unsigned char c) { return c >= 'A' && c <= 'Z'; });
}
bool has_letter(std::string_view s) {
  return std::ranges::any_of(s, [](unsigned char c) { return std::isalpha(c) != 0 || c >= 0x80; });
}

std::string ascii_upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string ascii_lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool date_like(std::string_view f) {
  return f.find('d') != std::string_view::npos || f.find('y') != std::string_view::npos ||
         (f.find('m') != std::string_view::npos && f.find('h') == std::string_view::npos);
}

Pattern number_pattern(const std::vector<double>& y, DateSystem system, std::string_view f) {
  const bool dates = date_like(f);
  if (y.size() == 1) {
    if (dates) return Pattern{Pattern::Linear{y[0], y[0], 1}};
    if (tabulex_numfmt::NumberFormat::parse_cached(f).kind() == tabulex_numfmt::FormatKind::Time) {
      return Pattern{Pattern::Linear{y[0], y[0], 1.0 / 24.0}};
    }
    return Pattern{Pattern::Copy{}};
  }
  if (dates) {
    const auto a = tabulex_core::date::datetime_from_serial(system, y[0]);
    const auto b = tabulex_core::date::datetime_from_serial(system, y[1]);
    if (a && b && a->day == b->day && (a->year != b->year || a->month != b->month)) {
      const std::int64_t step = (std::int64_t{b->year} * 12 + b->month) - (std::int64_t{a->year} * 12 + a->month);
      return Pattern{Pattern::Months{y.back(), y.front(), step}};
    }
  }
  const double n = static_cast<double>(y.size());
  const double xbar = (n - 1) * 0.5;
  double sum = 0;
  for (double v : y) sum += v;
  const double ybar = sum / n;
  double num = 0, den = 0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    const double dx = static_cast<double>(i) - xbar;
    num += (y[i] - ybar) * dx;
    den += dx * dx;
  }
  const double step = den == 0 ? 0 : num / den;
  return Pattern{Pattern::Linear{ybar + (n - 1 - xbar) * step, ybar - xbar * step, step}};
}

Pattern text_pattern(const std::vector<std::string_view>& t, const std::vector<std::vector<std::string>>& custom) {
  const auto try_list = [&](const std::vector<std::string>& list) -> std::optional<Pattern> {
    std::vector<std::size_t> pos;
    for (std::string_view text : t) {
      const auto it = std::ranges::find_if(list, [&](const std::string& e) { return same_ascii_case_blind(e, text); });
      if (it == list.end()) return std::nullopt;
      pos.push_back(static_cast<std::size_t>(it - list.begin()));
    }
    Pattern::List out{.items = list, .last = pos.back(), .first = pos.front(), .step = 1};
    if (pos.size() > 1) out.step = static_cast<std::int64_t>(pos[1]) - static_cast<std::int64_t>(pos[0]);
    out.upper = !has_lower(t[0]) && has_letter(t[0]) && t[0].size() != 1;
    out.lower = !has_upper(t[0]);
    return Pattern{std::move(out)};
  };
  for (const auto& list : custom) {
    if (list.empty()) continue;
    if (auto p = try_list(list)) return *p;
  }
  for (const auto& list : builtin_lists()) {
    if (auto p = try_list(list)) return *p;
  }
  std::vector<SplitNum> parts;
  for (std::string_view text : t) {
    auto s = split_num(text);
    if (!s) return Pattern{Pattern::Copy{}};
    if (!parts.empty() && (s->prefix != parts[0].prefix || s->suffix != parts[0].suffix))
      return Pattern{Pattern::Copy{}};
    parts.push_back(std::move(*s));
  }
  Pattern::NumberedText out{.prefix = parts[0].prefix,
                            .suffix = parts[0].suffix,
                            .last = parts.back().number,
                            .first = parts.front().number,
                            .step = 1,
                            .width = parts[0].width};
  if (parts.size() > 1) {
    const auto d = checked_add(parts[1].number, -parts[0].number);
    if (!d) return Pattern{Pattern::Copy{}};
    out.step = *d;
  }
  return Pattern{std::move(out)};
}

std::string ordinal_end(std::int64_t n) {
  const std::int64_t h = n % 100;
  if (h == 11 || h == 12 || h == 13) return "th";
  switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

std::optional<Value> numbered(const Pattern::NumberedText& p, bool forward, std::int64_t m) {
  const std::int64_t base = forward ? p.last : p.first;
  const auto delta = checked_mul(m, p.step);
  if (!delta) return std::nullopt;
  const auto n =
      forward ? checked_add(base, *delta) : (*delta == INT64_MIN ? std::nullopt : checked_add(base, -*delta));
  if (!n) return std::nullopt;
  std::int64_t printed = 0;
  std::string prefix_key = p.prefix;
  while (!prefix_key.empty() && std::isspace(static_cast<unsigned char>(prefix_key.back()))) prefix_key.pop_back();
  prefix_key = ascii_lower(prefix_key);
  if (p.suffix.empty() && base >= 1 && base <= 4 &&
      (prefix_key == "quarter" || prefix_key == "qtr" || prefix_key == "q")) {
    printed = floor_mod(*n - 1, 4) + 1;
  } else {
    if (*n == INT64_MIN) return std::nullopt;
    printed = *n < 0 ? -*n : *n;
  }
  std::string digits = std::to_string(printed);
  if (digits.size() < p.width) digits.insert(0, p.width - digits.size(), '0');
  std::string suffix = p.suffix;
  if (suffix.size() >= 2) {
    const std::string two = ascii_lower(suffix.substr(0, 2));
    const bool ends = two == "st" || two == "nd" || two == "rd" || two == "th";
    const bool alone = suffix.size() == 2 || !std::isalnum(static_cast<unsigned char>(suffix[2]));
    if (ends && alone) {
      const bool upper =
          std::isupper(static_cast<unsigned char>(suffix[0])) && std::isupper(static_cast<unsigned char>(suffix[1]));
      const std::string end = ordinal_end(printed);
      suffix.replace(0, 2, upper ? ascii_upper(end) : end);
    }
  }
  return Value::text(p.prefix + digits + suffix);
}

// The value a pattern gives m steps away from its source, or none to copy.
std::optional<Value> next_value(const Pattern& pattern, bool forward, std::int64_t m, DateSystem system) {
  return std::visit(
      [&](const auto& p) -> std::optional<Value> {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, Pattern::Copy>) {
          return std::nullopt;
        } else if constexpr (std::is_same_v<P, Pattern::Linear>) {
          const double md = static_cast<double>(m);
          return generated(forward ? p.last + md * p.step : p.first - md * p.step);
        } else if constexpr (std::is_same_v<P, Pattern::NumberedText>) {
          return numbered(p, forward, m);
        } else if constexpr (std::is_same_v<P, Pattern::List>) {
          const auto len = static_cast<std::int64_t>(p.items.size());
          const auto delta = checked_mul(m, p.step);
          if (!delta || len == 0) return std::nullopt;
          const std::int64_t base = static_cast<std::int64_t>(forward ? p.last : p.first);
          const std::int64_t step = floor_mod(*delta, len);
          const std::int64_t index = floor_mod(forward ? base + step : base - step, len);
          std::string item = p.items[static_cast<std::size_t>(index)];
          if (p.upper)
            item = ascii_upper(std::move(item));
          else if (p.lower)
            item = ascii_lower(std::move(item));
          return Value::text(std::move(item));
        } else {
          const auto months = checked_mul(m, forward ? p.step : -p.step);
          if (!months || p.step == INT64_MIN) return std::nullopt;
          const auto serial = add_months_clamped(system, forward ? p.last : p.first, *months);
          if (!serial) return std::nullopt;
          return generated(*serial);
        }
      },
      pattern.v);
}

const Cell* absent_or(const std::optional<Cell>& c) { return c ? &*c : nullptr; }

}  // namespace

Value generated(double x) {
  if (!std::isfinite(x)) return Value::error(CellError::Num);
  const double r = tabulex_core::value::round15(x);
  if (!std::isfinite(r)) return Value::error(CellError::Num);
  return Value::number(r == 0 ? 0.0 : r);
}

std::optional<SplitNum> split_num(std::string_view text) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] >= '0' && text[i] <= '9') {
      last = i;
      break;
    }
  }
  if (last == std::string_view::npos) return std::nullopt;
  std::size_t first = last;
  while (first > 0 && text[first - 1] >= '0' && text[first - 1] <= '9') --first;
  const std::string_view digits = text.substr(first, last - first + 1);
  std::int64_t n = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  const std::size_t width = digits.front() == '0' ? digits.size() : 1;
  // A wider padding could not be printed back; such a text has no number.
  if (width > 255) return std::nullopt;
  return SplitNum{std::string(text.substr(0, first)), n, std::string(text.substr(last + 1)),
                  static_cast<std::uint32_t>(width)};
}

std::optional<double> add_months_clamped(DateSystem system, double serial, std::int64_t months) {
  const auto d = tabulex_core::date::datetime_from_serial(system, serial);
  if (!d) return std::nullopt;
  const auto base = checked_add(std::int64_t{d->year} * 12, d->month - 1);
  if (!base) return std::nullopt;
  const auto total = checked_add(*base, months);
  if (!total) return std::nullopt;
  const std::int64_t year = (*total - floor_mod(*total, 12)) / 12;
  const std::int64_t month = floor_mod(*total, 12) + 1;
  if (year < INT32_MIN || year > INT32_MAX) return std::nullopt;
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::int64_t days = DAYS[month - 1];
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) days = 29;
  // Years below 1900 are no shorthand here: they name no supported date.
  if (year < 1900) return std::nullopt;
  return tabulex_core::date::serial_from_ymd(system, year, month, std::min<std::int64_t>(d->day, days));
}

Pattern Pattern::detect(const std::vector<Source>& cells, const std::vector<std::vector<std::string>>& custom_lists,
                        DateSystem system, std::string_view number_format) {
  for (const auto& [at, cell] : cells) {
    if (cell && cell->formula) return Pattern{Copy{}};
  }
  std::vector<double> numbers;
  std::vector<std::string_view> texts;
  for (const auto& [at, cell] : cells) {
    const Value* v = cell ? &cell->value : nullptr;
    if (v && v->is_number()) numbers.push_back(v->as_number());
    if (v && v->is_text()) texts.push_back(v->as_text());
  }
  if (cells.empty()) return Pattern{Copy{}};
  if (numbers.size() == cells.size()) return number_pattern(numbers, system, number_format);
  if (texts.size() == cells.size()) return text_pattern(texts, custom_lists);
  return Pattern{Copy{}};
}

Result<void> fill(cmd::Ctx& ctx, std::size_t sheet_index, const RangeRef& source, const RangeRef& target,
                  FillMode mode) {
  const auto custom = ctx.wb.custom_lists;
  if (sheet_index >= ctx.wb.sheets.size()) return {};
  const Sheet& sheet = *ctx.wb.sheets[sheet_index];
  const DateSystem system = ctx.wb.date_system;
  const std::uint64_t src_rows = std::uint64_t{source.end.row} - source.start.row + 1;
  const std::uint64_t src_cols = std::uint64_t{source.end.col} - source.start.col + 1;
  const std::uint64_t tgt_rows = std::uint64_t{target.end.row} - target.start.row + 1;
  const std::uint64_t tgt_cols = std::uint64_t{target.end.col} - target.start.col + 1;
  const bool horizontal = src_rows == tgt_rows && src_cols != tgt_cols;
  const std::uint32_t start = horizontal ? source.start.col : source.start.row;
  const std::uint32_t end = horizontal ? source.end.col : source.end.row;
  const std::uint32_t tstart = horizontal ? target.start.col : target.start.row;
  const std::uint32_t tend = horizontal ? target.end.col : target.end.row;
  const bool forward = end < tend || start == tstart;
  const std::uint32_t lane_first = horizontal ? source.start.row : source.start.col;
  const std::uint32_t lane_last = horizontal ? source.end.row : source.end.col;
  const auto style_code = [&](const std::optional<Cell>& c) {
    return std::string(ctx.wb.styles.get(c ? c->style : 0).num_fmt.code());
  };

  std::vector<std::pair<CellRef, std::optional<Cell>>> writes;
  std::vector<std::pair<CellRef, std::shared_ptr<const tabulex_model::cell::CellPicture>>> pictures;
  struct Lane {
    std::vector<Pattern::Source> src;
    Pattern line{Pattern::Copy{}};
    std::vector<Pattern> own;
  };
  std::vector<Lane> lanes;
  for (std::uint32_t lane = lane_first; lane <= lane_last; ++lane) {
    const auto at = [&](std::uint32_t along) { return horizontal ? CellRef{lane, along} : CellRef{along, lane}; };
    std::vector<Pattern::Source> src;
    for (std::uint32_t a = start; a <= end; ++a) {
      const CellRef c = at(a);
      const Cell* stored = sheet.cell(c.row, c.col);
      src.emplace_back(c, stored ? std::optional<Cell>(*stored) : std::nullopt);
    }
    const std::size_t n = src.size();
    Pattern line{Pattern::Copy{}};
    std::vector<Pattern> own;
    if (mode == FillMode::Series) {
      line = Pattern::detect(src, custom, system, style_code(src[0].second));
      if (std::holds_alternative<Pattern::Copy>(line.v) && n >= 2) {
        for (const auto& s : src) own.push_back(Pattern::detect({s}, custom, system, style_code(s.second)));
      }
    } else if (mode == FillMode::Alternate && n == 1 && src[0].second && src[0].second->value.is_number() &&
               !src[0].second->formula &&
               std::holds_alternative<Pattern::Copy>(
                   Pattern::detect(src, custom, system, style_code(src[0].second)).v)) {
      const double x = src[0].second->value.as_number();
      line = Pattern{Pattern::Linear{x, x, 1}};
    }
    lanes.push_back(Lane{std::move(src), std::move(line), std::move(own)});
  }
  // Cells are made in row order (the store keeps each band's cells so):
  // a vertical fill goes across the lanes for each target row.
  const std::uint64_t count = forward ? (tend > end ? tend - end : 0) : (tstart < start ? start - tstart : 0);
  const std::size_t n = static_cast<std::size_t>(end - start) + 1;
  const auto make = [&](std::uint32_t lane, const Lane& ln, std::uint64_t k) {
    const auto at = [&](std::uint32_t along) { return horizontal ? CellRef{lane, along} : CellRef{along, lane}; };
    const auto& own = ln.own;
    const auto& line = ln.line;
    const auto& src = ln.src;
    const std::uint32_t along =
        forward ? static_cast<std::uint32_t>(end + 1 + k) : static_cast<std::uint32_t>(start - 1 - k);
    const CellRef to = at(along);
    const std::size_t i = forward ? k % n : n - 1 - (k % n);
    const auto& [from, source_cell] = src[i];
    const Cell* sc = absent_or(source_cell);
    Cell cell = sc ? *sc : Cell{};
    const Cell* existing = sheet.cell(to.row, to.col);
    if (mode == FillMode::Formats) {
      Cell kept = existing ? *existing : Cell{};
      kept.style = sc ? sc->style : 0;
      writes.emplace_back(to, std::move(kept));
      return;
    }
    if (mode == FillMode::Values) cell.style = existing ? existing->style : 0;
    if (sc && sc->formula) {
      if (auto expr = sc->formula->expr()) {
        cell.formula = std::make_shared<const Formula>(Formula::from_expr(tabulex_formula::adjust::shift_relative(
            *expr, std::int64_t{to.row} - from.row, std::int64_t{to.col} - from.col)));
        cell.value = Value();
      }
    } else {
      const bool per_cell = !own.empty();
      const Pattern& p = per_cell ? own[i] : line;
      const auto m = static_cast<std::int64_t>(per_cell ? k / n + 1 : k + 1);
      if (auto v = next_value(p, forward, m, system)) cell.value = std::move(*v);
    }
    if (const auto pic = sheet.cell_pictures.find(from); pic != sheet.cell_pictures.end()) {
      pictures.emplace_back(to, pic->second);
    }
    if (cell.value.is_empty() && !cell.formula && cell.style == 0) {
      writes.emplace_back(to, std::nullopt);
    } else {
      writes.emplace_back(to, std::move(cell));
    }
  };
  if (horizontal) {
    for (std::size_t li = 0; li < lanes.size(); ++li) {
      for (std::uint64_t k = 0; k < count; ++k) make(lane_first + static_cast<std::uint32_t>(li), lanes[li], k);
    }
  } else {
    for (std::uint64_t k = 0; k < count; ++k) {
      for (std::size_t li = 0; li < lanes.size(); ++li) make(lane_first + static_cast<std::uint32_t>(li), lanes[li], k);
    }
  }
  auto out = ctx.sheet_mut(sheet_index);
  if (!out) return std::unexpected(out.error());
  Sheet& dest = **out;
  for (auto& [to, cell] : writes) {
    if (!cell) {
      dest.remove_cell(to.row, to.col);
    } else if (mode == FillMode::Formats) {
      dest.cells.set(to.row, to.col, std::move(*cell));
    } else {
      dest.set_cell(to.row, to.col, std::move(*cell));
    }
  }
  for (auto& [to, pic] : pictures) dest.cell_pictures[to] = std::move(pic);
  for (const auto& [to, cell] : writes) ctx.changed_cell(sheet_index, to.row, to.col);
  return {};
}

Result<void> series(cmd::Ctx& ctx, std::size_t sheet_index, const RangeRef& range, bool by_rows, std::string_view type,
                    double step, std::optional<double> stop, std::string_view date_unit) {
  if (sheet_index >= ctx.wb.sheets.size()) return {};
  const Sheet& sheet = *ctx.wb.sheets[sheet_index];
  const DateSystem system = ctx.wb.date_system;
  std::vector<std::pair<CellRef, Cell>> writes;
  const std::uint32_t lane_first = by_rows ? range.start.row : range.start.col;
  const std::uint32_t lane_last = by_rows ? range.end.row : range.end.col;
  const std::uint32_t seed_at = by_rows ? range.start.col : range.start.row;
  const std::uint32_t last_at = by_rows ? range.end.col : range.end.row;
  for (std::uint32_t lane = lane_first; lane <= lane_last; ++lane) {
    const auto at = [&](std::uint32_t along) { return by_rows ? CellRef{lane, along} : CellRef{along, lane}; };
    const CellRef seed = at(seed_at);
    const Value seed_value = sheet.value(seed.row, seed.col);
    if (!seed_value.is_number()) continue;
    const double s = seed_value.as_number();
    const auto style = sheet.style_id(seed.row, seed.col);
    double f = s;
    for (std::uint64_t j = 1; seed_at + j <= last_at; ++j) {
      double g = 0;
      if (type == "growth") {
        g = step * f;
      } else if (type == "date") {
        const auto date = tabulex_core::date::datetime_from_serial(system, f);
        if (!date) {
          g = step + f;
        } else if (date_unit == "year" || date_unit == "month") {
          const double t = std::trunc(step);
          const double per = date_unit == "year" ? 12 * t : t;
          const double k = static_cast<double>(j) * per;
          std::optional<double> next;
          if (std::isfinite(k) && std::abs(k) < 9.0e15)
            next = add_months_clamped(system, s, static_cast<std::int64_t>(k));
          g = next.value_or(f);
        } else if (date_unit == "weekday") {
          const double count_d = std::trunc(std::abs(step));
          if (count_d < 1) {
            g = f;
          } else {
            // Whole weeks of five working days first, then the rest a day at a time.
            constexpr std::string_view PAST = "The weekday series runs past the supported date range.";
            const double dir = step < 0 ? -1 : 1;
            const double weeks = std::floor((count_d - 1) / 5);
            double rest = count_d - weeks * 5;
            double day = std::floor(f) + dir * weeks * 7;
            if (!tabulex_core::date::datetime_from_serial(system, day)) {
              return std::unexpected(EngineError::message(std::string(PAST)));
            }
            while (rest > 0) {
              day += dir;
              const auto parts = tabulex_core::date::datetime_from_serial(system, day);
              if (!parts) return std::unexpected(EngineError::message(std::string(PAST)));
              if (parts->weekday >= 1 && parts->weekday <= 5) rest -= 1;
            }
            g = day;
          }
        } else {
          g = step + f;
        }
      } else {
        g = step + f;
      }
      if (stop && ((g >= f && g > *stop) || (g < f && g < *stop))) break;
      Cell cell = Cell::of(generated(g), style);
      writes.emplace_back(at(seed_at + static_cast<std::uint32_t>(j)), std::move(cell));
      f = g;
    }
  }
  std::ranges::sort(writes, {}, &decltype(writes)::value_type::first);
  auto out = ctx.sheet_mut(sheet_index);
  if (!out) return std::unexpected(out.error());
  for (auto& [to, cell] : writes) {
    (*out)->set_cell(to.row, to.col, std::move(cell));
    ctx.changed_cell(sheet_index, to.row, to.col);
  }
  return {};
}

}  // namespace tabulex_engine::fill
