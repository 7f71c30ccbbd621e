// Splitting codes into sections, tokenizing, analysing sections and
// classifying whole codes.
#include <gtest/gtest.h>

#include <string>

#include "tabulex/numfmt/number_format.hpp"
#include "tabulex/numfmt/parse.hpp"

namespace tabulex_numfmt {
namespace {

using parse::DatePart;
using parse::Section;
using parse::SectionKind;
using parse::Tok;
using K = Tok::Kind;
using D = DatePart::Kind;

Section first(const NumberFormat& f) { return f.inner().sections.at(0); }

std::vector<DatePart> date_parts(const Section& s) {
  std::vector<DatePart> out;
  for (const Tok& t : s.toks) {
    if (t.kind == K::Date) out.push_back(t.date);
  }
  return out;
}

TEST(Parse, GeneralCodes) {
  for (const char* code : {"", "   ", "General", "GENERAL", "  general  ", "checkbox"}) {
    const NumberFormat f = NumberFormat::parse(code);
    EXPECT_TRUE(f.inner().general) << code;
    EXPECT_TRUE(f.inner().sections.empty()) << code;
    EXPECT_EQ(f.inner().code, code);
    EXPECT_EQ(f.kind(), FormatKind::General);
  }
  const NumberFormat checkbox = NumberFormat::parse("Checkbox");
  EXPECT_FALSE(checkbox.inner().general);
  EXPECT_EQ(first(checkbox).kind, SectionKind::Date);
  EXPECT_TRUE(NumberFormat::parse(std::string(256, '0')).inner().general);
  EXPECT_FALSE(NumberFormat::parse(std::string(255, '0')).inner().general);
}

struct SectionsCase {
  const char* code;
  std::size_t sections;
  std::size_t numeric;
  bool text;
};

TEST(Parse, Sections) {
  const SectionsCase cases[] = {
      {"0;-0;0;@;x", 4, 3, true}, {"0;-0", 2, 2, false},     {"@", 1, 0, true},      {"0;0;0;0", 4, 3, true},
      {"0;@", 2, 1, true},        {"\"a;b\"0", 1, 1, false}, {"0\\;0", 1, 1, false}, {"[<;5]0;0", 2, 2, false},
      {"0_;0", 1, 1, false},      {"0*;", 1, 1, false},      {"0;", 2, 2, false},    {"[;0", 2, 2, false},
  };
  for (const auto& c : cases) {
    const NumberFormat f = NumberFormat::parse(c.code);
    EXPECT_EQ(f.inner().sections.size(), c.sections) << c.code;
    EXPECT_EQ(f.inner().numeric_count, c.numeric) << c.code;
    EXPECT_EQ(f.inner().has_text_section, c.text) << c.code;
  }
  EXPECT_EQ(NumberFormat::parse("0;0;0;0").inner().text_index, 3u);
}

struct NumberFactsCase {
  const char* code;
  bool grouping;
  int scale_commas;
  int percent_count;
  bool exponent;
  bool fraction;
};

TEST(Analyze, NumberFacts) {
  const NumberFactsCase cases[] = {
      {"#,##0", true, 0, 0, false, false},  {"#,##0,,", true, 2, 0, false, false},
      {"0,.00", false, 1, 0, false, false}, {",0", false, 0, 0, false, false},
      {"0%%", false, 0, 2, false, false},   {"0.00E+00", false, 0, 0, true, false},
      {"# ?/?", false, 0, 0, false, true},  {"# ?/16", false, 0, 0, false, true},
      {"0.0/0", false, 0, 0, false, false}, {"?/?/?", false, 0, 0, false, true},
      {"0.0,0", false, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    const Section s = first(NumberFormat::parse(c.code));
    EXPECT_EQ(s.kind, SectionKind::Number) << c.code;
    EXPECT_EQ(s.grouping, c.grouping) << c.code;
    EXPECT_EQ(s.scale_commas, c.scale_commas) << c.code;
    EXPECT_EQ(s.percent_count, c.percent_count) << c.code;
    EXPECT_EQ(s.has_exponent, c.exponent) << c.code;
    EXPECT_EQ(s.fraction, c.fraction) << c.code;
  }
}

TEST(Analyze, LiteralTokens) {
  // A comma before the first digit stays literal; a second point is literal.
  EXPECT_EQ(first(NumberFormat::parse(",0")).toks, (std::vector<Tok>{Tok::lit(","), Tok::digit('0')}));
  EXPECT_EQ(
      first(NumberFormat::parse("0.0.0")).toks,
      (std::vector<Tok>{Tok::digit('0'), Tok::simple(K::Point), Tok::digit('0'), Tok::lit("."), Tok::digit('0')}));
  EXPECT_EQ(first(NumberFormat::parse("0.0E+0.0")).toks,
            (std::vector<Tok>{Tok::digit('0'), Tok::simple(K::Point), Tok::digit('0'), Tok::exp(true, true),
                              Tok::digit('0'), Tok::lit("."), Tok::digit('0')}));
  EXPECT_EQ(
      first(NumberFormat::parse("0.0/0")).toks,
      (std::vector<Tok>{Tok::digit('0'), Tok::simple(K::Point), Tok::digit('0'), Tok::lit("/"), Tok::digit('0')}));
  EXPECT_EQ(
      first(NumberFormat::parse("?/?/?")).toks,
      (std::vector<Tok>{Tok::digit('?'), Tok::simple(K::Slash), Tok::digit('?'), Tok::lit("/"), Tok::digit('?')}));
  EXPECT_EQ(
      first(NumberFormat::parse("# ?/16")).toks,
      (std::vector<Tok>{Tok::digit('#'), Tok::lit(" "), Tok::digit('?'), Tok::simple(K::Slash), Tok::denom("16")}));
  // Escapes, quotes, underscores and fills.
  EXPECT_EQ(first(NumberFormat::parse("\\a\"bc\"_)0*x")).toks,
            (std::vector<Tok>{Tok::lit("abc "), Tok::digit('0'), Tok::fill_char(U'x')}));
  EXPECT_EQ(first(NumberFormat::parse("0*€")).toks, (std::vector<Tok>{Tok::digit('0'), Tok::fill_char(U'€')}));
  EXPECT_EQ(first(NumberFormat::parse("0\\")).toks, (std::vector<Tok>{Tok::digit('0')}));
  EXPECT_EQ(first(NumberFormat::parse("[0")).toks, (std::vector<Tok>{Tok::lit("["), Tok::digit('0')}));
}

TEST(Analyze, DateParts) {
  const auto minute = DatePart{D::Minute, 2};
  EXPECT_EQ(date_parts(first(NumberFormat::parse("h:mm"))), (std::vector<DatePart>{{D::Hour, 1}, minute}));
  EXPECT_EQ(date_parts(first(NumberFormat::parse("mm:ss"))), (std::vector<DatePart>{minute, {D::Second, 2}}));
  EXPECT_EQ(date_parts(first(NumberFormat::parse("[h]:mm"))), (std::vector<DatePart>{{D::ElapsedHours, 1}, minute}));
  EXPECT_EQ(date_parts(first(NumberFormat::parse("mm/dd"))), (std::vector<DatePart>{{D::Month, 2}, {D::Day, 2}}));
  EXPECT_EQ(date_parts(first(NumberFormat::parse("h:mm AM/PM"))),
            (std::vector<DatePart>{{D::Hour, 1}, minute, {D::AmPm, 0}}));
  EXPECT_EQ(date_parts(first(NumberFormat::parse("a/P"))), (std::vector<DatePart>{{D::AP, 0, 'a', 'P'}}));
  EXPECT_EQ(date_parts(first(NumberFormat::parse("ss.000"))),
            (std::vector<DatePart>{{D::Second, 2}, {D::FracSeconds, 3}}));
  EXPECT_EQ(date_parts(first(NumberFormat::parse("0e"))), (std::vector<DatePart>{{D::Year, 4}}));
  EXPECT_EQ(date_parts(first(NumberFormat::parse("mmm"))), (std::vector<DatePart>{{D::Month, 3}}));
  EXPECT_EQ(date_parts(first(NumberFormat::parse("[mm]:ss"))),
            (std::vector<DatePart>{{D::ElapsedMinutes, 2}, {D::Second, 2}}));
}

TEST(Analyze, Brackets) {
  const Section euro = first(NumberFormat::parse("[$€-410] #,##0.00"));
  EXPECT_TRUE(euro.currency);
  EXPECT_EQ(euro.toks.front(), Tok::lit("€ "));
  const Section locale = first(NumberFormat::parse("[$-409]d/m"));
  EXPECT_FALSE(locale.currency);
  EXPECT_EQ(locale.toks.front().kind, K::Date);
  EXPECT_EQ(first(NumberFormat::parse("[Color 10]0")).colour,
            (parse::FormatColor{parse::FormatColor::Kind::Indexed, 10}));
  EXPECT_FALSE(first(NumberFormat::parse("[Color 57]0")).colour);
  EXPECT_FALSE(first(NumberFormat::parse("[Color 0]0")).colour);
  EXPECT_FALSE(first(NumberFormat::parse("[Color-5]0")).colour);
  EXPECT_EQ(first(NumberFormat::parse("[Blue][Red]0")).colour, (parse::FormatColor{parse::FormatColor::Kind::Red, 0}));
  EXPECT_EQ(first(NumberFormat::parse("[<>0]0")).condition, (parse::Condition{parse::CondOp::Ne, 0}));
  EXPECT_EQ(first(NumberFormat::parse("[ >= -1.5 ]0")).condition, (parse::Condition{parse::CondOp::Ge, -1.5}));
  EXPECT_FALSE(first(NumberFormat::parse("[>=abc]0")).condition);
  EXPECT_FALSE(first(NumberFormat::parse("[foo]0")).colour);
  EXPECT_EQ(first(NumberFormat::parse("[foo]0")).toks, (std::vector<Tok>{Tok::digit('0')}));
}

struct KindCase {
  const char* code;
  FormatKind kind;
};

TEST(Kind, Table) {
  const KindCase cases[] = {
      {"0.00", FormatKind::Number},        {"$#,##0", FormatKind::Currency},
      {"* #,##0", FormatKind::Accounting}, {"0%", FormatKind::Percentage},
      {"d/m/yyyy", FormatKind::Date},      {"h:mm", FormatKind::Time},
      {"00000", FormatKind::Special},      {"[<=9999999]###-####;(###) ###-####", FormatKind::Special},
      {"\"abc\"", FormatKind::Custom},     {"@", FormatKind::Text},
      {"# ?/?", FormatKind::Fraction},     {"0.00E+00", FormatKind::Scientific},
      {"General;0", FormatKind::General},  {"\"€\"0.00", FormatKind::Currency},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::parse(c.code).kind(), c.kind) << c.code;
}

TEST(IsDate, OnlyNumericSections) {
  EXPECT_TRUE(NumberFormat::parse("d/m/yyyy").is_date());
  EXPECT_TRUE(NumberFormat::parse("0;d").is_date());
  EXPECT_FALSE(NumberFormat::parse("0;0;0;d").is_date());
  EXPECT_FALSE(NumberFormat::parse("General").is_date());
}

TEST(Analyze, CurrencyFlag) {
  const std::pair<const char*, bool> cases[] = {
      {"$0", true},        {"\\€0", true}, {"\"£\"0", true}, {"0\\¥", true}, {"[$₹-4009]0", true},
      {"[$-409]0", false}, {"0", false},   {"*$0", false},   {"_$0", false}, {"[$USD]0", true},
  };
  for (const auto& [code, currency] : cases) {
    EXPECT_EQ(first(NumberFormat::parse(code)).currency, currency) << code;
  }
}

TEST(Analyze, SectionKinds) {
  const std::pair<const char*, SectionKind> cases[] = {
      {"0 @", SectionKind::Number}, {"\"x\"@", SectionKind::Text},    {"General \"u\"", SectionKind::General},
      {"[h]", SectionKind::Date},   {"\"abc\"", SectionKind::Number}, {"0.00 h", SectionKind::Date},
  };
  for (const auto& [code, kind] : cases) EXPECT_EQ(first(NumberFormat::parse(code)).kind, kind) << code;
}

TEST(ParseCache, SharesAndEvicts) {
  const NumberFormat a = NumberFormat::parse_cached("0.000");
  EXPECT_TRUE(a.same_as(NumberFormat::parse_cached("0.000")));
  EXPECT_FALSE(a.same_as(NumberFormat::parse_cached("0.000 ")));  // exact bytes
  const std::string long_code = "0" + std::string(256, ' ');
  EXPECT_FALSE(NumberFormat::parse_cached(long_code).same_as(NumberFormat::parse_cached(long_code)));
  // Filling the cache past 64 distinct codes empties it first.
  const NumberFormat b = NumberFormat::parse_cached("#.#");
  for (int i = 0; i < 70; ++i) NumberFormat::parse_cached("0" + std::string(std::size_t(i), '#'));
  EXPECT_FALSE(b.same_as(NumberFormat::parse_cached("#.#")));
}

}  // namespace
}  // namespace tabulex_numfmt
