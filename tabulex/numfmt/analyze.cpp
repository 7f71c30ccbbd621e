// Decides what a tokenized section is (Date, General, Text or Number) and
// rewrites its tokens into the form the renderers expect: month or minute
// resolved, fraction seconds recognised, grouping and scaling commas removed,
// and every token that has no role in the section turned into literal text.
#include <algorithm>

#include "tabulex/numfmt/parse.hpp"

namespace tabulex_numfmt::parse {
namespace {

using K = Tok::Kind;
using D = DatePart::Kind;

bool any_of_kind(const std::vector<Tok>& toks, K kind) {
  return std::any_of(toks.begin(), toks.end(), [&](const Tok& t) { return t.kind == kind; });
}

void push(std::vector<Tok>& out, Tok t) {
  if (t.kind == K::Lit) {
    push_lit(out, t.text);
  } else {
    out.push_back(std::move(t));
  }
}

// "m" next to hours or seconds means minutes. Runs left to right, so an "m"
// already turned into a minute is what a later one sees before it.
void resolve_minutes(std::vector<Tok>& toks) {
  std::optional<D> before;
  for (std::size_t i = 0; i < toks.size(); ++i) {
    if (toks[i].kind != K::Date) continue;
    DatePart& p = toks[i].date;
    if (p.kind == D::Month && p.count <= 2) {
      bool minute = before == D::Hour || before == D::ElapsedHours;
      if (!minute) {
        for (std::size_t j = i + 1; j < toks.size(); ++j) {
          if (toks[j].kind != K::Date) continue;
          minute = toks[j].date.kind == D::Second || toks[j].date.kind == D::ElapsedSeconds;
          break;
        }
      }
      if (minute) p.kind = D::Minute;
    }
    before = p.kind;
  }
}

std::vector<Tok> date_tokens(std::vector<Tok> toks) {
  resolve_minutes(toks);
  std::vector<Tok> out;
  for (std::size_t i = 0; i < toks.size();) {
    if (toks[i].kind == K::Point && i + 1 < toks.size() && toks[i + 1].is_digit('0')) {
      std::size_t j = i + 1;
      while (j < toks.size() && toks[j].is_digit('0')) ++j;
      out.push_back(Tok::date_part({D::FracSeconds, std::uint8_t(std::min<std::size_t>(j - i - 1, 255))}));
      i = j;
      continue;
    }
    if (toks[i].kind == K::Date || toks[i].kind == K::Fill) {
      out.push_back(std::move(toks[i]));
    } else {
      push_lit(out, toks[i].literal_text());
    }
    ++i;
  }
  return out;
}

// General and Text sections keep their one placeholder kind and fills.
std::vector<Tok> keep_only(std::vector<Tok> toks, K keep) {
  std::vector<Tok> out;
  for (Tok& t : toks) {
    if (t.kind == keep || t.kind == K::Fill) {
      out.push_back(std::move(t));
    } else {
      push_lit(out, t.literal_text());
    }
  }
  return out;
}

struct NumberWalk {
  bool digit_seen = false;
  bool point_seen = false;
  bool in_exp = false;
  bool bar_seen = false;
};

std::vector<Tok> number_tokens(std::vector<Tok> toks, Section& sec) {
  const std::size_t n = toks.size();
  // digits_follow[i]: the next token after i that is not a comma is a digit.
  std::vector<bool> digits_follow(n, false);
  bool next_digit = false;
  for (std::size_t i = n; i-- > 0;) {
    digits_follow[i] = next_digit;
    if (toks[i].kind != K::Comma) next_digit = toks[i].kind == K::Digit;
  }
  std::optional<std::size_t> first_digit, last_exp;
  for (std::size_t i = 0; i < n; ++i) {
    if (toks[i].kind == K::Digit && !first_digit) first_digit = i;
    if (toks[i].kind == K::Exp) last_exp = i;
  }
  const bool exp_after_digit = first_digit && last_exp && *last_exp > *first_digit;
  sec.has_digits = first_digit.has_value();

  NumberWalk w;
  std::vector<Tok> out;
  for (std::size_t i = 0; i < n; ++i) {
    Tok& t = toks[i];
    switch (t.kind) {
      case K::Digit:
        w.digit_seen = true;
        out.push_back(std::move(t));
        break;
      case K::Point:
        if (w.point_seen || w.in_exp) {
          push_lit(out, ".");
        } else {
          w.point_seen = true;
          w.in_exp = false;
          out.push_back(std::move(t));
        }
        break;
      case K::Comma:
        if (!w.point_seen && !w.in_exp && w.digit_seen && digits_follow[i]) {
          sec.grouping = true;
        } else if (w.digit_seen && exp_after_digit) {
          // A comma inside a scientific number has no effect.
        } else if (w.digit_seen && !digits_follow[i]) {
          sec.scale_commas += 1;
        } else {
          push_lit(out, ",");
        }
        break;
      case K::Percent:
        sec.percent_count += 1;
        out.push_back(std::move(t));
        break;
      case K::Exp:
        if (!w.in_exp && w.digit_seen) {
          sec.has_exponent = true;
          w.in_exp = true;
          out.push_back(std::move(t));
        } else {
          push_lit(out, t.literal_text());
        }
        break;
      case K::Slash: {
        bool numerator_after = i + 1 < n && toks[i + 1].kind == K::Denom;
        if (!numerator_after) {
          std::size_t j = i + 1;
          while (j < n && toks[j].kind == K::Lit) ++j;
          numerator_after = j < n && toks[j].kind == K::Digit;
        }
        const bool blocked = w.in_exp || w.bar_seen || w.point_seen || (last_exp && *last_exp > i);
        if (w.digit_seen && numerator_after && !blocked) {
          sec.fraction = true;
          w.digit_seen = true;
          w.bar_seen = true;
          w.point_seen = false;
          w.in_exp = false;
          out.push_back(std::move(t));
        } else {
          push_lit(out, "/");
        }
        break;
      }
      case K::Denom:
        if (!out.empty() && out.back().kind == K::Slash && sec.fraction) {
          out.push_back(std::move(t));
        } else {
          push_lit(out, t.text);
        }
        break;
      default: push(out, std::move(t)); break;
    }
  }
  if (!sec.fraction) return out;
  std::vector<Tok> merged;
  for (Tok& t : out) {
    if (t.kind == K::Point) {
      push_lit(merged, ".");
    } else {
      push(merged, std::move(t));
    }
  }
  return merged;
}

}  // namespace

Section analyze(Raw raw) {
  Section sec;
  sec.condition = raw.condition;
  sec.colour = raw.colour;
  sec.currency = raw.currency;
  if (any_of_kind(raw.toks, K::Date)) {
    sec.kind = SectionKind::Date;
    sec.toks = date_tokens(std::move(raw.toks));
  } else if (any_of_kind(raw.toks, K::General)) {
    sec.kind = SectionKind::General;
    sec.toks = keep_only(std::move(raw.toks), K::General);
  } else if (!any_of_kind(raw.toks, K::Digit) && any_of_kind(raw.toks, K::At)) {
    sec.kind = SectionKind::Text;
    sec.toks = keep_only(std::move(raw.toks), K::At);
  } else {
    sec.kind = SectionKind::Number;
    sec.toks = number_tokens(std::move(raw.toks), sec);
  }
  sec.has_fill = any_of_kind(sec.toks, K::Fill);
  sec.has_at = any_of_kind(sec.toks, K::At);
  return sec;
}

}  // namespace tabulex_numfmt::parse
