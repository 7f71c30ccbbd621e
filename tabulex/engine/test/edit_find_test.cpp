// Find and replace: the text test and the wildcard matcher, case-insensitive
// replacement, the order and wrap of find-next, the two answer shapes, and
// replace with changed, unchanged and unenterable texts.
#include "tabulex/engine/cmd/edit/match.hpp"
#include "tabulex/engine/test/edit_fixture.hpp"

namespace {

using namespace edit_test;
namespace edit = tabulex_engine::cmd::edit;

TEST(EditMatch, TextTest) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match_case, whole_cell, expected;
  };
  const Case cases[] = {
      {"Hello", "ell", false, false, true},  {"Hello", "ELL", false, false, true}, {"Hello", "ELL", true, false, false},
      {"Hello", "ell", false, true, false},  {"", "*", false, false, true},         // a style-only cell
      {"a*b", "~*", false, false, true},                                            // escaped star
      {"ab", "~*", false, false, false},     {"xa~bx", "a~b", false, false, true},  // no wildcard: the tilde is sought
      {"ab", "a?~", false, true, true},                                             // trailing tilde dropped
      {"abc", "a?c", false, true, true},     {"abcd", "a?c", false, true, false},  {"xabcd", "a?c", false, false, true},
      {"äpfel", "ÄPFEL", false, true, true},  // full Unicode lower-casing
      {"äpfel", "ÄPFEL", true, true, false}, {"anything", "", false, false, true}, {"a?", "a~?", false, true, true},
      {"ab", "a~?", false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edit::matches(c.text, c.pattern, c.match_case, c.whole_cell), c.expected) << c.text << " / " << c.pattern;
  }
}

TEST(EditMatch, WildcardBacktracksOnlyToTheLastStar) {
  EXPECT_TRUE(edit::wildcard("abcbcd", "a*bcd"));
  EXPECT_TRUE(edit::wildcard("a*b", "a*b"));  // a star in the text is swallowed like any character
  EXPECT_FALSE(edit::wildcard("abc", "a*x"));
  EXPECT_TRUE(edit::wildcard("abc", "abc**"));
  // Long inputs stay quick: no recursion, one back-track point.
  EXPECT_FALSE(edit::wildcard(std::string(20'000, 'a'), std::string(50, '*') + "b"));
}

TEST(EditMatch, ReplaceIgnoringCase) {
  EXPECT_EQ(edit::replace_ci("Hello HELLO hello", "hello", "bye"), "bye bye bye");
  EXPECT_EQ(edit::replace_ci("ANA", "a", "b"), "bNb");
  // The dotted capital I lower-cases to two characters: replaced with case.
  EXPECT_EQ(edit::replace_ci("İx ix", "ix", "y"), "İx y");
  EXPECT_EQ(edit::replace_all("=A1+A10", "A1", "B1"), "=B1+B10");
}

tabulex_engine::Session find_book() {
  auto s = session_with(
      [](Workbook& wb) {
        const StyleId two = style_with(wb, [](Style& st) { st.num_fmt = tabulex_model::style::NumFmt("0.00"); });
        Sheet& sh = sheet_of(wb);
        sh.cells.set(0, 2, tabulex_model::cell::Cell::of(Value::text("hit")));     // C1
        sh.cells.set(1, 3, tabulex_model::cell::Cell::of(Value::text("hit")));     // D2
        sh.cells.set(2, 0, tabulex_model::cell::Cell::of(Value::text("hit")));     // A3
        sh.cells.set(5, 0, tabulex_model::cell::Cell::of(Value::number(5), two));  // A6 shows 5.00
        sheet_of(wb, 1).set_value(0, 0, Value::text("hit"));
      },
      2);
  EXPECT_TRUE(s.run("cell.set", {{"cell", "B6"}, {"input", "=A6*5"}}));
  return s;
}

TEST(EditFind, NextHitByRowsAndByColumns) {
  auto s = find_book();
  ASSERT_TRUE(s.run("selection.set", {{"range", "B2"}}));
  EXPECT_EQ(*s.run("edit.find", {{"what", "hit"}}),
            (json{{"cell", "D2"}, {"count", 3}, {"sheet", 0}, {"value", "hit"}}));
  EXPECT_EQ(s.docs[0].sel.a1(), "D2");
  ASSERT_TRUE(s.run("selection.set", {{"range", "B2"}}));
  EXPECT_EQ((*s.run("edit.find", {{"what", "hit"}, {"byColumns", true}}))["cell"], "C1");
  // After the last hit the search wraps to the first.
  ASSERT_TRUE(s.run("selection.set", {{"range", "Z99"}}));
  EXPECT_EQ((*s.run("edit.find", {{"what", "hit"}}))["cell"], "C1");
  // The only hit being the active cell answers that cell.
  ASSERT_TRUE(s.run("selection.set", {{"range", "A6"}}));
  EXPECT_EQ((*s.run("edit.find", {{"what", "5.00"}}))["cell"], "A6");
}

TEST(EditFind, WorkbookSearchMovesToTheHitsSheet) {
  auto s = find_book();
  ASSERT_TRUE(s.run("selection.set", {{"range", "Z99"}}));
  auto hit = *s.run("edit.find", {{"what", "hit"}, {"within", "workbook"}});
  EXPECT_EQ(hit["sheet"], 1);
  EXPECT_EQ(s.docs[0].wb->active_sheet, 1u);
  // "Workbook" is not "workbook": the active sheet only.
  EXPECT_EQ((*s.run("edit.find", {{"what", "hit"}, {"within", "Workbook"}, {"all", true}}))["count"], 1);
}

TEST(EditFind, AllListsSheetNames) {
  auto s = find_book();
  const auto sel = s.docs[0].sel;
  auto all = *s.run("edit.find", {{"what", "hit"}, {"all", true}, {"within", "workbook"}});
  EXPECT_EQ(all["count"], 4);
  EXPECT_EQ(all["results"][0], (json{{"cell", "C1"}, {"sheet", "Sheet1"}, {"value", "hit"}}));
  EXPECT_EQ(all["results"][3]["sheet"], "Sheet2");
  EXPECT_EQ(s.docs[0].sel, sel);
}

TEST(EditFind, FormulasOrValues) {
  auto s = find_book();
  struct Case {
    json params;
    std::string cell;  // empty: no hit
  };
  const Case cases[] = {
      {{{"what", "5.00"}}, "A6"},                    // constants by their shown text
      {{{"what", "=A6"}}, "B6"},                     // formulas by their text
      {{{"what", "A6"}, {"lookIn", "values"}}, ""},  // values: B6 shows 25
      {{{"what", "25"}, {"lookIn", "values"}}, "B6"},
      {{{"what", "A6"}, {"lookIn", "Values"}}, "B6"},  // any other lookIn: formulas
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(s.run("selection.set", {{"range", "A1"}}));
    auto got = s.run("edit.find", c.params);
    if (c.cell.empty()) {
      EXPECT_EQ(got.error(), "We couldn't find what you were looking for: A6") << c.params;
    } else {
      ASSERT_TRUE(got) << c.params << got.error();
      EXPECT_EQ((*got)["cell"], c.cell) << c.params;
    }
  }
}

TEST(EditFind, HiddenFormulasAndSheetsShowingFormulas) {
  auto s = find_book();
  {
    auto wb = std::make_shared<Workbook>(*s.docs[0].wb);
    const StyleId hidden = wb->styles.derive(0, [](Style& st) { st.protection.hidden = true; });
    Sheet& sh = *wb->sheet_mut(0);
    sh.set_style(5, 1, hidden);  // B6 =A6*5 shows 25
    sh.protection = tabulex_model::features::SheetProtection{};
    s.docs[0].install(wb);
  }
  // A hidden formula is searched by its shown value in both modes.
  EXPECT_FALSE(s.run("edit.find", {{"what", "=A6"}}));
  EXPECT_EQ((*s.run("edit.find", {{"what", "25"}, {"all", true}}))["results"][0]["cell"], "B6");
  // Values on a sheet that shows formulas: a visible formula by its text.
  auto t = find_book();
  {
    auto wb = std::make_shared<Workbook>(*t.docs[0].wb);
    wb->sheet_mut(0)->show_formulas = true;
    t.docs[0].install(wb);
  }
  EXPECT_EQ((*t.run("edit.find", {{"what", "=A6"}, {"lookIn", "values"}, {"all", true}}))["count"], 1);
}

TEST(EditFind, MissingWhat) {
  auto s = find_book();
  for (const json& what : {json(""), json(5), json(nullptr)}) {
    EXPECT_EQ(s.run("edit.find", {{"what", what}}).error(), "invalid parameters for `edit.find`: missing `what`");
    EXPECT_EQ(s.run("edit.replace", {{"what", what}}).error(), "invalid parameters for `edit.replace`: missing `what`");
  }
}

TEST(EditReplace, Cases) {
  struct Case {
    json params;
    const char* before;
    const char* after;
    int replaced;
  };
  const Case cases[] = {
      {{{"what", "hello"}, {"with", "bye"}}, "Hello HELLO hello", "bye bye bye", 1},
      {{{"what", "hello"}, {"with", "bye"}, {"matchCase", true}}, "Hello HELLO hello", "Hello HELLO bye", 1},
      {{{"what", "a"}, {"with", "b"}, {"matchCase", true}}, "ANA", "ANA", 0},
      {{{"what", "A1"}, {"with", "B1"}}, "=A1+A10", "=B1+B10", 1},
      {{{"what", "cat"}, {"with", "dog"}, {"wholeCell", true}}, "cat food", "cat food", 0},
      {{{"what", "cat"}, {"with", "dog"}, {"wholeCell", true}}, "cat", "dog", 1},
      // A wildcard picks the cells, but `what` is replaced literally.
      {{{"what", "a*c"}, {"with", "x"}}, "abc", "abc", 1},
      {{{"what", "a*c"}, {"with", "x"}}, "a*c!", "x!", 1},
  };
  for (const Case& c : cases) {
    auto s = session_with([](Workbook&) {});
    ASSERT_TRUE(s.run("cell.set", {{"cell", "B2"}, {"input", c.before}}));
    auto got = s.run("edit.replace", c.params);
    ASSERT_TRUE(got) << got.error();
    EXPECT_EQ((*got)["replaced"], c.replaced) << c.params;
    EXPECT_EQ(input_at(s, "B2"), c.after) << c.params;
  }
}

TEST(EditReplace, UnchangedTextsAreNotEnteredAgain) {
  auto s = session_with([](Workbook& wb) {
    Sheet& sh = sheet_of(wb);
    sh.set_value(0, 0, Value::text("00123"));  // typed as '00123
    sh.set_value(1, 0, Value::text("1/2"));
  });
  // "0*" matches both through the wildcard; neither contains it literally.
  EXPECT_EQ((*s.run("edit.replace", {{"what", "*1*"}, {"with", "x"}}))["replaced"], 2);
  EXPECT_TRUE(cell_at(s, "A1")->value == Value::text("00123"));
  EXPECT_TRUE(cell_at(s, "A2")->value == Value::text("1/2"));
}

TEST(EditReplace, UnenterableTextKeepsTheCellsStyle) {
  StyleId bold = 0;
  auto s = session_with([&](Workbook& wb) { bold = style_with(wb, [](Style& st) { st.font.bold = true; }); });
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", "=1+2"}}));
  // Give A1 the bold style through the model, keeping its formula.
  {
    auto wb = std::make_shared<Workbook>(*s.docs[0].wb);
    wb->sheet_mut(0)->set_style(0, 0, bold);
    s.docs[0].install(wb);
  }
  ASSERT_TRUE(s.run("edit.replace", {{"what", "2"}, {"with", "+"}}));
  EXPECT_TRUE(cell_at(s, "A1")->value == Value::text("=1++"));
  EXPECT_EQ(cell_at(s, "A1")->style, bold);
  EXPECT_EQ(cell_at(s, "A1")->formula, nullptr);
}

TEST(EditReplace, EmptyWithClearsAndAllFalseTakesTheActiveAddressOnEverySheet) {
  StyleId bold = 0;
  auto s = session_with(
      [&](Workbook& wb) {
        bold = style_with(wb, [](Style& st) { st.font.bold = true; });
        sheet_of(wb, 0).set_value(0, 0, Value::text("x"));
        sheet_of(wb, 0).cells.set(0, 1, tabulex_model::cell::Cell::of(Value::text("x"), bold));
        sheet_of(wb, 1).set_value(0, 0, Value::text("x"));
        sheet_of(wb, 1).set_value(0, 1, Value::text("x"));
      },
      2);
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1"}}));
  EXPECT_EQ(
      (*s.run("edit.replace", {{"what", "x"}, {"with", "y"}, {"all", false}, {"within", "workbook"}}))["replaced"], 2);
  EXPECT_EQ(input_at(s, "A1", 1), "y");
  EXPECT_EQ(input_at(s, "B1", 1), "x");
  ASSERT_TRUE(s.run("edit.replace", {{"what", "x"}, {"wholeCell", true}}));
  ASSERT_NE(cell_at(s, "B1"), nullptr);  // styled: stays as an empty cell
  EXPECT_TRUE(cell_at(s, "B1")->value.is_empty());
  EXPECT_EQ(cell_at(s, "B1")->style, bold);
}

TEST(EditReplace, UndoGivesTheWorkbookBack) {
  auto s = find_book();
  expect_undo_restores(s, "edit.replace", {{"what", "hit"}, {"with", "=1+1"}, {"within", "workbook"}});
  EXPECT_EQ(s.docs[0].undo.size(), 1u);  // the formula entered by find_book
  ASSERT_TRUE(s.run("edit.replace", {{"what", "hit"}, {"with", "x"}}));
  EXPECT_EQ(s.docs[0].undo.back().label, "Replace");
}

}  // namespace
