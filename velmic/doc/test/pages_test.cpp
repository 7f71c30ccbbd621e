// Page operations: name checks with their messages, switching that keeps the
// working list apart, removal that takes the page's sheets along.
#include <gtest/gtest.h>

#include "velmic/doc/document.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic::doc {
namespace {

const std::string& text_of(const Block& b) { return std::get<Paragraph>(b).text; }

TEST(Pages, EmptyDocument) {
  const Document d = Document::empty();
  ASSERT_EQ(d.pages.size(), 1u);
  EXPECT_EQ(d.pages[0].name, "Documento1");
  EXPECT_TRUE(d.pages[0].blocks.empty());
  ASSERT_EQ(d.blocks.size(), 1u);
  EXPECT_EQ(text_of(d.blocks[0]), "");
  EXPECT_TRUE(d.wb().sheets.empty());
  EXPECT_EQ(d.next_page_name(), "Documento2");
}

TEST(Pages, NameChecks) {
  struct Case {
    const char* name;
    bool english;
    const char* error;  // nullptr: accepted
  };
  const Case cases[] = {
      {"Nuova", false, nullptr},
      {"  Nuova  ", false, nullptr},
      {"", false, "Il nome della pagina non può essere vuoto."},
      {"   ", false, "Il nome della pagina non può essere vuoto."},
      {"documento1", false, "Esiste già una pagina chiamata documento1."},
      {" DOCUMENTO1 ", true, "A page called DOCUMENTO1 already exists."},
  };
  for (const auto& c : cases) {
    i18n::ENGLISH = c.english;
    Document d = Document::empty();
    auto r = d.add_page(c.name);
    const std::string shown = r ? std::string() : r.error().text();
    i18n::ENGLISH = false;
    if (!c.error) {
      ASSERT_TRUE(r) << c.name;
      EXPECT_EQ(d.pages[d.active].name, "Nuova");
    } else {
      ASSERT_FALSE(r) << c.name;
      EXPECT_EQ(shown, c.error);
      EXPECT_EQ(d.pages.size(), 1u);
    }
  }
}

TEST(Pages, AddSwitchAndRename) {
  Document d = Document::empty();
  d.blocks.edit_as<Paragraph>(0, [](Paragraph& p) { p.text = "uno"; });
  ASSERT_TRUE(d.add_page("B"));
  EXPECT_EQ(d.active, 1u);
  ASSERT_TRUE(d.add_page("C"));
  d.switch_page(0);
  ASSERT_TRUE(d.add_page("Mezzo"));  // right after the active page
  std::vector<std::string> names;
  for (const auto& p : d.pages) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Documento1", "Mezzo", "B", "C"}));
  d.switch_page(0);
  EXPECT_EQ(text_of(d.blocks[0]), "uno");
  EXPECT_TRUE(d.pages[0].blocks.empty());
  d.switch_page(99);
  EXPECT_EQ(d.active, 0u);

  EXPECT_TRUE(d.rename_page(0, "documento1"));  // its own name in another case
  EXPECT_EQ(d.pages[0].name, "documento1");
  EXPECT_EQ(d.rename_page(0, "b").error().text(), "Esiste già una pagina chiamata b.");
  EXPECT_TRUE(d.rename_page(42, "Altro"));  // past the end: nothing changes
}

TEST(Pages, RemovePage) {
  Document d = Document::empty();
  EXPECT_EQ(d.remove_page(0).error().text(), "Il documento deve avere almeno una pagina.");
  ASSERT_TRUE(d.add_page("B"));
  ASSERT_TRUE(d.insert_book(0, "Cartella1", {"Dati"}, 10, 5));
  ASSERT_TRUE(d.add_page("C"));
  ASSERT_EQ(d.sheet_names(), std::vector<std::string>{"Dati"});
  ASSERT_EQ(d.page_of_sheet("dati"), 1u);
  // Removing a page before the active one moves the active index down.
  ASSERT_TRUE(d.remove_page(1));
  EXPECT_EQ(d.active, 1u);
  EXPECT_EQ(d.pages[d.active].name, "C");
  EXPECT_TRUE(d.sheet_names().empty());
  EXPECT_FALSE(d.page_of_sheet("Dati"));
  // Removing the active first page makes the second one active.
  d.switch_page(0);
  ASSERT_TRUE(d.remove_page(0));
  EXPECT_EQ(d.pages.size(), 1u);
  EXPECT_EQ(d.pages[0].name, "C");
  EXPECT_EQ(d.active, 0u);
}

TEST(Pages, RemoveBlockKeepsAParagraph) {
  Document d = Document::empty();
  ASSERT_TRUE(d.insert_book(5, "Cartella1", {"S1", "S2"}, 10, 5));
  d.remove_block(7);  // past the end
  EXPECT_EQ(d.blocks.size(), 2u);
  d.remove_block(0);
  ASSERT_EQ(d.blocks.size(), 2u);  // a paragraph comes back
  EXPECT_TRUE(std::holds_alternative<Book>(d.blocks[0]));
  EXPECT_TRUE(std::holds_alternative<Paragraph>(d.blocks[1]));
  d.remove_block(0);
  EXPECT_TRUE(d.sheet_names().empty());
}

}  // namespace
}  // namespace Velmic::doc
