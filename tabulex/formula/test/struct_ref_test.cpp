// Reading the inside of structured references: items, columns, escapes and
// the error texts.
#include <gtest/gtest.h>

#include "tabulex/formula/printer.hpp"
#include "tabulex/formula/struct_ref.hpp"

namespace {

using namespace tabulex_formula::ast;
using tabulex_formula::parser::parse_struct;

struct Case {
  const char* text;
  std::vector<StructItem> items;
  std::optional<std::string> first;
  std::optional<std::string> last;
};

TEST(StructRef, Reads) {
  const Case cases[] = {
      {"Amount", {}, "Amount", std::nullopt},
      {" Amount ", {}, " Amount ", std::nullopt},
      {"#totals", {StructItem::Totals}, std::nullopt, std::nullopt},
      {"#This  Row", {}, "#This  Row", std::nullopt},
      {"@Amount", {StructItem::ThisRow}, "Amount", std::nullopt},
      {"@[Amount]", {StructItem::ThisRow}, "Amount", std::nullopt},
      {"@", {StructItem::ThisRow}, std::nullopt, std::nullopt},
      {"@[]", {StructItem::ThisRow}, std::nullopt, std::nullopt},
      {"[#Headers],[#Data],[Amount]:[Tax]", {StructItem::Headers, StructItem::Data}, "Amount", "Tax"},
      {"[#This Row], Amount", {StructItem::ThisRow}, "Amount", std::nullopt},
      {"Unit'[eur']", {}, "Unit[eur]", std::nullopt},
      {"[A]:[C]", {}, "A", "C"},
      {"[A],[C]", {}, "A", "C"},
      {"[A] [C]", {}, "A", "C"},
      {"", {}, std::nullopt, std::nullopt},
      {"   ", {}, std::nullopt, std::nullopt},
      {"[#All],[#All]", {StructItem::All, StructItem::All}, std::nullopt, std::nullopt},
      {"[it''s]", {}, "it's", std::nullopt},
  };
  for (const auto& c : cases) {
    auto r = parse_struct("Sales", c.text);
    ASSERT_TRUE(r.has_value()) << c.text << ": " << r.error();
    EXPECT_EQ(r->table, "Sales");
    EXPECT_EQ(r->items, c.items) << c.text;
    EXPECT_EQ(r->first_column, c.first) << c.text;
    EXPECT_EQ(r->last_column, c.last) << c.text;
  }
  EXPECT_EQ(parse_struct("", "@x")->table, "");
}

TEST(StructRef, Errors) {
  struct Err {
    const char* text;
    const char* message;
  };
  const Err cases[] = {
      {"[#Data], Amount", "unexpected `, Amount` in structured reference"},
      {"Unit[eur]", "unexpected `Unit[eur]` in structured reference"},
      {"[A] x [B]", "unexpected `x` in structured reference"},
      {"[A]]", "unexpected `]` in structured reference"},
      {"[A],[B],[C]", "a structured reference names at most two columns"},
      {"[A", "unclosed `[` in structured reference"},
      {"[A],x", "unexpected `,x` in structured reference"},
  };
  for (const auto& c : cases) {
    auto r = parse_struct("Sales", c.text);
    ASSERT_FALSE(r.has_value()) << c.text;
    EXPECT_EQ(r.error(), c.message) << c.text;
  }
}

}  // namespace
