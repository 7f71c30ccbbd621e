#include "velmic/i18n/tr.hpp"

#include <gtest/gtest.h>

#include <string>

#include "velmic/i18n/table.hpp"

namespace Velmic::i18n {
namespace {

struct Lang {
  explicit Lang(bool english) { ENGLISH = english; }
  ~Lang() { ENGLISH = false; }
};

struct Case {
  const char* italian;
  const char* english;
};

TEST(Tr, ItalianInterfaceReturnsTheTextUnchanged) {
  Lang lang(false);
  const char* text = "Salvare le modifiche?";
  EXPECT_EQ(tr(text), text);
  EXPECT_EQ(tr(std::string_view("Nuovo documento.")), "Nuovo documento.");
  EXPECT_FALSE(en());
}

TEST(Tr, EnglishInterfaceUsesTheTable) {
  Lang lang(true);
  const Case cases[] = {
      {"Salvare le modifiche?", "Save changes?"},
      {"Documento senza nome", "Untitled document"},
      {"Nuovo documento.", "New document."},
      {"Recenti ⏷", "Recent ⏷"},
      {"Interfaccia e formule in inglese.", "Interface and formulas in English."},
      // Missing lines and near misses show the Italian text.
      {"Testo che non è in tabella", "Testo che non è in tabella"},
      {"salvare le modifiche?", "salvare le modifiche?"},
      {"Salvare le modifiche? ", "Salvare le modifiche? "},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(tr(c.italian), c.english) << c.italian;
    const std::string owned = c.italian;
    EXPECT_EQ(tr(owned), c.english) << c.italian;
  }
  EXPECT_TRUE(en());
}

TEST(Tr, EveryTableLineHasBothSides) {
  std::string_view rest = table_text();
  int lines = 0;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    ASSERT_NE(end, std::string_view::npos) << "the table ends with a newline";
    const std::string_view line = rest.substr(0, end);
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string_view::npos) << line;
    EXPECT_GT(tab, 0u) << line;
    EXPECT_LT(tab + 1, line.size()) << line;
    EXPECT_EQ(line.find('\t', tab + 1), std::string_view::npos) << line;
    EXPECT_NE(english_of(line.substr(0, tab)), nullptr) << line;
    rest = rest.substr(end + 1);
    ++lines;
  }
  EXPECT_GT(lines, 20);
}

}  // namespace
}  // namespace Velmic::i18n
