// The round-trip property over a generated corpus: the formulas written in
// the project's tests, the known faults, and random mixes of operators and
// operands, each in both notations. Every formula is refused or prints as
// text that reads back as the same tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "round_trip.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/formula/printer.hpp"

namespace {

using tabulex_formula::parser::parse_syntax;
using tabulex_formula::printer::print;
using tabulex_formula::test::round_trip_fault;

// Each case was a formula that changed meaning when printed and read again.
struct Mended {
  const char* text;
  bool localized;
  const char* printed;  // null: refused
  const char* error;    // the refusal's message
};

const Mended MENDED[] = {
    {"SINGLE(A1+1)", false, "@(A1+1)", nullptr},
    {"SINGLE(A1:A2*10)", false, "@(A1:A2*10)", nullptr},
    {"SINGLE(A1):B2", false, "@(A1):B2", nullptr},
    {"SINGLE(A1:A5)", false, "@A1:A5", nullptr},
    {"F(A1) SINGLE(A1)", false, "F(A1) (@(A1))", nullptr},
    {"@_xlfn._TRO_LEADING(abcd:efgh)", false, "@(abcd .:efgh)", nullptr},
    {"C3:_xlfn._TRO_ALL(A1:C9)", false, "C3:(A1.:.C9)", nullptr},
    {"C3:ANCHORARRAY(A1)", false, "C3:(A1#)", nullptr},
    {"ANCHORARRAY(A1) B1", false, "A1# B1", nullptr},
    {"x :y!A1", false, "x:'y'!A1", nullptr},
    {"TRUE :y!A1", false, "TRUE:'y'!A1", nullptr},
    {"x :Sheet1!Total", false, "x:'Sheet1'!Total", nullptr},
    {"A1:Sheet2!B2", false, "A1:Sheet2!B2", nullptr},
    {"1 :5", false, "1:5", nullptr},
    {"SUM(1 :2)", false, "SUM(1:2)", nullptr},
    {"2 :0", false, nullptr, "a range cannot begin or end with a number"},
    {"A1:5", false, nullptr, "a range cannot begin or end with a number"},
    {"x1y .:z", false, "x1y .:z", nullptr},
    {"abc. :z", false, "abc. :z", nullptr},
    {"A1.:INDEX(B:B,3)", false, "A1.:INDEX(B:B,3)", nullptr},
    {"9 .:a", false, nullptr, "a range cannot begin or end with a number"},
    {"A1:.'My Sheet'!B2", false, "A1:.'My Sheet'!B2", nullptr},
    {"A1.:.(B2)", false, "A1.:.(B2)", nullptr},
    {"_xlfn.(1)", false, nullptr, "`_xlfn.` is not a function name"},
    {"_xlfn.1(2)", false, nullptr, "`_xlfn.1` is not a function name"},
    {"_xleta.", false, nullptr, "unexpected `_xleta.`"},
    {"_xleta.+1", false, nullptr, "unexpected `_xleta.`"},
    {"_xleta.x:_xleta.z", false, "X:Z", nullptr},
    {"_xleta._xleta.x", false, "X", nullptr},
    {".5", true, nullptr, "unexpected `.5`"},
    {".5[a]", true, nullptr, "unexpected `.5`"},
    {"$x", false, nullptr, "unexpected `$x`"},
    {"'.:.'!A1", false, "'.:.'!A1", nullptr},
    {"T[[@a b]]", false, "T['@a b]", nullptr},
    {"T[@[ a]]", false, "T[@[ a]]", nullptr},
    {"T[[]]", false, nullptr, "empty column name in structured reference"},
    {"_xlfn._TRO_LEADING(A1)", false, "_TRO_LEADING(A1)", nullptr},
    {"_xlfn._xludf.f(1)", false, "_xludf.F(1)", nullptr},
    {"_xlfn._xlfn.sum(1)", false, "SUM(1)", nullptr},
};

TEST(RoundTrip, MendedFaults) {
  for (const auto& c : MENDED) {
    auto e = parse_syntax(c.text, c.localized);
    if (!c.printed) {
      ASSERT_FALSE(e.has_value()) << c.text << " parsed as " << print(*e);
      EXPECT_EQ(e.error().message, c.error) << c.text;
      continue;
    }
    ASSERT_TRUE(e.has_value()) << c.text << ": " << e.error().message;
    EXPECT_EQ(print(*e), c.printed) << c.text;
    EXPECT_EQ(round_trip_fault(c.text, c.localized), std::nullopt);
  }
}

// The printed form of an accepted formula can be longer (1e14 prints as
// 100000000000000) or nest deeper (SINGLE(x) as @(x)) than its text: past
// the limits, it is refused rather than stored as text that cannot be read.
TEST(RoundTrip, PrintedFormStaysWithinLimits) {
  std::string numbers = "1e14";
  while (numbers.size() + 5 <= tabulex_formula::parser::MAX_FORMULA_CHARS) numbers += "+1e14";
  auto long_one = parse_syntax(numbers, false);
  ASSERT_FALSE(long_one.has_value());
  EXPECT_EQ(long_one.error().message, "formula is too long (more than 8192 characters)");

  std::string nested;
  for (int i = 0; i < 200; ++i) nested += "SINGLE(";
  nested += "A1+1";
  nested.append(200, ')');
  auto deep = parse_syntax(nested, false);
  ASSERT_FALSE(deep.has_value());
  EXPECT_EQ(deep.error().message, "formula is nested too deeply");
  EXPECT_EQ(round_trip_fault(nested, false), std::nullopt);
}

// C++ string literals of the project's test sources that hold formulas: those
// starting with "=", and every literal of the formula tests.
std::vector<std::string> test_formulas() {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  const fs::path root = VELMIC_SOURCE_DIR;
  for (const char* folder : {"tabulex", "velmic", "tools"}) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root / folder, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const fs::path& p = it->path();
      if (p.extension() != ".cpp" || p.parent_path().filename() != "test") continue;
      const bool all = p.parent_path().parent_path().filename() == "formula";
      std::ifstream in(p, std::ios::binary);
      const std::string src{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      for (size_t i = 0; i < src.size(); ++i) {
        if (src[i] != '"' || (i > 0 && (src[i - 1] == '\'' || src[i - 1] == 'R'))) continue;
        std::string lit;
        size_t j = i + 1;
        for (; j < src.size() && src[j] != '"' && src[j] != '\n'; ++j) {
          if (src[j] == '\\' && j + 1 < src.size()) {
            const char e = src[++j];
            lit += e == 'n' ? '\n' : e == 't' ? '\t' : e;
          } else {
            lit += src[j];
          }
        }
        i = j;
        if (all || lit.starts_with("=")) out.push_back(std::move(lit));
      }
    }
  }
  return out;
}

TEST(RoundTrip, FormulasOfTheTests) {
  const auto formulas = test_formulas();
  ASSERT_GT(formulas.size(), 500u);
  size_t accepted = 0;
  for (const auto& f : formulas) {
    for (const bool localized : {false, true}) {
      EXPECT_EQ(round_trip_fault(f, localized), std::nullopt);
      accepted += parse_syntax(f, localized).has_value();
    }
  }
  EXPECT_GT(accepted, formulas.size() / 2);
}

// Random mixes of pieces that meet at the joints where printing once went
// wrong: words next to dots and colons, rewritten calls, sheets, tables.
TEST(RoundTrip, RandomMixes) {
  static const char* const PIECES[] = {
      "A1",
      "$B$2",
      "C3",
      "x",
      "abc",
      "x1y",
      "T",
      "Sheet1!",
      "'My Sheet'!",
      "Jan:Mar!",
      "1",
      "5",
      "0.5",
      "1,5",
      ".5",
      "1e14",
      "\"t\"",
      "TRUE",
      "#REF!",
      "#N/A",
      "[a]",
      "[@b]",
      "[[#Totals],[c]]",
      "A:C",
      "1:5",
      "$3",
      "{1,2;3,4}",
      "{1\\2}",
      "SUM(",
      "F(",
      "SINGLE(",
      "ANCHORARRAY(",
      "_xlfn._TRO_ALL(",
      "_xlfn.",
      "_xleta.",
      "_xludf.",
      "LAMBDA(",
      "(",
      ")",
      ")",
      ",",
      ";",
      ":",
      ".:",
      ":.",
      ".:.",
      " ",
      "@",
      "#",
      "%",
      "+",
      "-",
      "*",
      "^",
      "&",
      "=",
      "<>",
      "!",
      "'",
      ".",
  };
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<size_t> piece(0, std::size(PIECES) - 1);
  std::uniform_int_distribution<int> length(1, 10);
  size_t accepted = 0;
  constexpr int ROUNDS = 30000;
  for (int i = 0; i < ROUNDS; ++i) {
    std::string text;
    for (int n = length(rng); n > 0; --n) text += PIECES[piece(rng)];
    for (const bool localized : {false, true}) {
      const auto fault = round_trip_fault(text, localized);
      ASSERT_EQ(fault, std::nullopt);
      accepted += parse_syntax(text, localized).has_value();
    }
  }
  EXPECT_GT(accepted, size_t{ROUNDS} / 20);
}

}  // namespace
