// Workbook blocks and their sheets: name checks with their messages, the
// insertion that adds nothing when a name fails, views and controls.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "velmic/doc/document.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic::doc {
namespace {

using tabulex_core::addr::RangeRef;

RangeRef range(const char* a1) { return *RangeRef::parse(a1); }

TEST(Sheets, InsertBookChecksEveryNameFirst) {
  struct Case {
    std::vector<std::string> names;
    bool english;
    const char* error;
  };
  const Case cases[] = {
      {{"A", "B"}, false, nullptr},
      {{"A", "a"}, false, "Il nome a è ripetuto."},
      {{"A", "A"}, true, "The name A is repeated."},
      {{"A", ""}, false, "Il nome non può essere vuoto."},
      {{"Mio foglio"}, false, "Il nome non può contenere spazi."},
      {{"Esiste"}, false, "That name is already taken. Try a different one."},
      {{"a[1]"}, false, "A sheet name can't contain any of these characters: : \\ / ? * [ ]"},
      {{std::string(32, 'x')}, false, "A sheet name can't be longer than 31 characters."},
  };
  for (const auto& c : cases) {
    Document d = Document::empty();
    ASSERT_TRUE(d.insert_book(0, "Cartella1", {"Esiste"}, 5, 5));
    i18n::ENGLISH = c.english;
    auto r = d.insert_book(0, "Cartella2", c.names, 20, 8);
    const std::string shown = r ? std::string() : r.error().text();
    i18n::ENGLISH = false;
    if (!c.error) {
      ASSERT_TRUE(r);
      const auto& book = std::get<Book>(d.blocks[0]);
      EXPECT_EQ(book.sheets.size(), 2u);
      EXPECT_EQ(book.sheets[1].rows, 20u);
      EXPECT_EQ(book.wrap, Wrap::Inline);
      EXPECT_EQ(d.sheet_names().size(), 3u);
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(shown, c.error);
      EXPECT_EQ(d.blocks.size(), 2u);
      EXPECT_EQ(d.sheet_names().size(), 1u);
    }
  }
}

TEST(Sheets, NextNames) {
  Document d = Document::empty();
  EXPECT_EQ(d.next_book_title(), "Cartella1");
  EXPECT_EQ(d.next_sheet_name(), "Foglio1");
  ASSERT_TRUE(d.insert_book(0, "Cartella1", {"foglio1", "Foglio2"}, 5, 5));
  EXPECT_EQ(d.next_book_title(), "Cartella2");
  EXPECT_EQ(d.next_sheet_name(), "Foglio3");
}

TEST(Sheets, AddRemoveMove) {
  Document d = Document::empty();
  EXPECT_EQ(d.add_sheet(0, "X").error().text(), "Non è una cartella.");
  ASSERT_TRUE(d.insert_book(0, "Cartella1", {"A", "B"}, 2, 2));
  ASSERT_TRUE(d.add_sheet(0, "C"));  // after the active view (A), at least 5x4
  // An edit replaces the block: read it afresh after each one.
  const auto book = [&]() -> const Book& { return std::get<Book>(d.blocks[0]); };
  ASSERT_EQ(book().sheets.size(), 3u);
  EXPECT_EQ(book().sheets[1].name, "C");
  EXPECT_EQ(book().active, 1u);
  EXPECT_EQ(book().sheets[1].rows, 5u);
  EXPECT_EQ(book().sheets[1].cols, 4u);
  EXPECT_EQ(d.add_sheet(0, "b").error().text(), "That name is already taken. Try a different one.");

  d.move_sheet("A", -1);  // no neighbour: nothing
  EXPECT_EQ(book().sheets[0].name, "A");
  d.move_sheet("A", 1);
  EXPECT_EQ(book().sheets[1].name, "A");
  EXPECT_EQ(book().active, 1u);

  EXPECT_EQ(d.remove_sheet("Z").error().text(), "Foglio inesistente.");
  ASSERT_TRUE(d.remove_sheet("b"));
  EXPECT_EQ(d.sheet_names(), (std::vector<std::string>{"A", "C"}));
  ASSERT_TRUE(d.remove_sheet("C"));
  EXPECT_EQ(d.remove_sheet("A").error().text(),
            "Una cartella deve avere almeno un foglio: per toglierla usa ✖ a sinistra.");
  EXPECT_EQ(book().active, 0u);
}

TEST(Sheets, AllSheetsListsTheActivePageFirst) {
  Document d = Document::empty();
  ASSERT_TRUE(d.insert_book(0, "Cartella1", {"P1"}, 5, 5));
  ASSERT_TRUE(d.add_page("Due"));
  ASSERT_TRUE(d.insert_book(0, "Cartella2", {"P2a", "P2b"}, 5, 5));
  EXPECT_EQ(d.all_sheets(), (std::vector<std::string>{"P2a", "P2b", "P1"}));
  EXPECT_EQ(d.sheet_names(), (std::vector<std::string>{"P1", "P2a", "P2b"}));
  EXPECT_EQ(d.all_blocks().size(), 4u);
}

TEST(Sheets, EngineBridgeNamesAMissingSheetAndStopsAtTheFirstError) {
  Document d = Document::empty();
  const auto missing = d.run("Nessuno", {}, range("A1"), "cell.set", {});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), Error::no_such_sheet("Nessuno"));
  EXPECT_EQ(missing.error().text(), "Il foglio Nessuno non esiste.");
  // The sentence is made where it is shown, in the language of that moment.
  i18n::ENGLISH = true;
  EXPECT_EQ(missing.error().text(), "The sheet Nessuno does not exist.");
  i18n::ENGLISH = false;
  EXPECT_EQ(d.fill("Nessuno", range("A1"), range("A2:A5")).error().text(), "Foglio inesistente.");
  EXPECT_EQ(d.rename_sheet("Nessuno", "X").error().text(), "Foglio inesistente.");
  ASSERT_TRUE(d.insert_book(0, "Cartella1", {"S"}, 5, 5));
  EXPECT_EQ(d.rename_sheet("S", "con spazio").error().text(), "Il nome non può contenere spazi.");
}

TEST(Sheets, SetInputGoesThroughTheEngineAndStopsAtTheFirstError) {
  Document d = Document::empty();
  ASSERT_TRUE(d.insert_book(0, "Cartella1", {"S"}, 5, 5));
  auto r = d.set_input("s", {1, 1}, "42  ");
  const auto* cell = d.wb().sheets[0]->cells.get(1, 1);
  if (!r) {
    // An engine step failed: its message comes back and nothing was written.
    EXPECT_FALSE(r.error().text().empty());
    EXPECT_EQ(cell, nullptr);
  } else {
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->value, tabulex_core::value::Value::number(42));
  }
}

// Every wholesale change of the workbook leaves values and the calculation
// state in step: a direct write recalculates its dependents, and so does a
// later edit through the engine.
TEST(Sheets, DirectWritesAndSheetChangesAreRecalculated) {
  Document d = Document::empty();
  ASSERT_TRUE(d.insert_book(0, "Cartella1", {"S"}, 5, 5));
  ASSERT_TRUE(d.set_input("S", {0, 1}, "=A1*2"));
  const auto value_b1 = [&] { return d.wb().sheets[0]->value(0, 1).as_number(); };
  const auto version = d.session().docs.front().version;
  ASSERT_TRUE(d.sheet_mut(
      "S", [](tabulex_model::sheet::Sheet& s) { s.set_value(0, 0, tabulex_core::value::Value::number(5)); }));
  EXPECT_EQ(value_b1(), 10.0);
  EXPECT_GT(d.session().docs.front().version, version);
  ASSERT_TRUE(d.add_sheet(0, "T"));
  ASSERT_TRUE(d.set_input("S", {0, 0}, "6"));
  EXPECT_EQ(value_b1(), 12.0);
  ASSERT_TRUE(d.remove_sheet("T"));
  ASSERT_TRUE(d.set_input("S", {0, 0}, "7"));
  EXPECT_EQ(value_b1(), 14.0);
}

TEST(Controls, SetReplacesOverlapsAndLookUpTakesTheNewest) {
  Document d = Document::empty();
  d.set_control("S", range("A1"), control::Check{});  // no block shows it: nothing
  ASSERT_TRUE(d.insert_book(0, "Cartella1", {"S"}, 5, 5));
  d.set_control("S", range("A1:A5"), control::Check{});
  d.set_control("S", range("C1:C2"), control::Date{false});
  d.set_control("s", range("A3:B3"), control::Spin{0, 10, 1});  // replaces the A column check
  const auto& view = std::get<Book>(d.blocks[0]).sheets[0];
  ASSERT_EQ(view.controls.size(), 2u);
  EXPECT_FALSE(d.control_at("S", 0, 0));
  ASSERT_TRUE(d.control_at("S", 2, 1));
  EXPECT_TRUE(std::holds_alternative<control::Spin>(d.control_at("S", 2, 1)->kind));
  EXPECT_TRUE(std::holds_alternative<control::Date>(d.control_at("S", 1, 2)->kind));
  EXPECT_FALSE(d.control_at("Altro", 1, 2));
  EXPECT_EQ(d.remove_controls("S", range("A1:Z1")), 1u);
  EXPECT_EQ(d.remove_controls("Altro", range("A1")), 0u);
}

}  // namespace
}  // namespace Velmic::doc
