// The workbook record: a new workbook, copy-on-write sharing of sheets, the
// look-ups by name, sheet-name checks and object ids.
#include "tabulex/model/workbook.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tabulex/model/preserved.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_model::workbook {
namespace {

using tabulex_core::value::Value;

Workbook with_sheets(std::initializer_list<const char*> names) {
  Workbook wb = Workbook::empty();
  for (const char* name : names) wb.sheets.push_back(std::make_shared<const sheet::Sheet>(name));
  return wb;
}

template <class Record>
Record record(std::uint32_t id) {
  Record r;
  r.id = id;
  return r;
}

features::Table table(std::uint32_t id, std::string name) {
  features::Table t;
  t.id = id;
  t.name = std::move(name);
  return t;
}

TEST(Workbook, New) {
  const Workbook wb;
  ASSERT_EQ(wb.sheets.size(), 1u);
  EXPECT_EQ(wb.sheets[0]->name, "Sheet1");
  EXPECT_EQ(wb.active_sheet, 0u);
  EXPECT_TRUE(wb.names.empty());
  EXPECT_EQ(wb.date_system, tabulex_core::date::DateSystem::D1900);
  EXPECT_EQ(wb.calc, CalcSettings{});
  EXPECT_EQ(wb.props, DocProps{});
  EXPECT_EQ(wb.styles, style::StyleTable{});
  EXPECT_EQ(wb.theme, style::Theme{});
  EXPECT_FALSE(wb.protected_structure);
  EXPECT_FALSE(wb.structure_password);
  EXPECT_TRUE(wb.custom_lists.empty());
  EXPECT_TRUE(wb.cell_styles.empty());
  EXPECT_FALSE(wb.vba_project);
  EXPECT_FALSE(wb.csv_delimiter);
  EXPECT_FALSE(wb.preserved);
  EXPECT_FALSE(wb.source_dir);
}

TEST(Workbook, CopySharesSheetsUntilChanged) {
  Workbook original = with_sheets({"A", "B", "C"});
  original.preserved = std::make_shared<const preserved::Preserved>();
  original.sheet_mut(1)->set_value(0, 0, Value::number(1));
  const Workbook copy = original;
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(copy.sheets[i], original.sheets[i]);
  EXPECT_EQ(copy.preserved, original.preserved);

  Workbook changed = copy;
  const sheet::Sheet* before = changed.sheets[1].get();
  sheet::Sheet* mine = changed.sheet_mut(1);
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(mine, before);
  mine->set_value(0, 0, Value::number(2));
  EXPECT_EQ(copy.sheets[1]->value(0, 0), Value::number(1));
  EXPECT_EQ(changed.sheets[1]->value(0, 0), Value::number(2));
  EXPECT_EQ(changed.sheets[0], copy.sheets[0]);
  EXPECT_EQ(changed.sheets[2], copy.sheets[2]);
}

TEST(Workbook, SheetMutInPlaceWhenSoleHolder) {
  Workbook wb = with_sheets({"A", "B"});
  const sheet::Sheet* before = wb.sheets[0].get();
  EXPECT_EQ(wb.sheet_mut(0), before);
  EXPECT_EQ(wb.sheet_mut(2), nullptr);
  EXPECT_EQ(wb.sheets.size(), 2u);
}

TEST(Workbook, SheetIndex) {
  const Workbook wb = with_sheets({"Sheet1", "\xc3\xa4", "Data", "DATA"});
  const struct {
    const char* name;
    std::optional<std::size_t> index;
  } cases[] = {{"SHEET1", 0}, {"sheet1", 0},           {"\xc3\x84", std::nullopt}, {"\xc3\xa4", 1},
               {"data", 2},   {"Sheet", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(wb.sheet_index(c.name), c.index) << c.name;
}

TEST(Workbook, NameLookUpPrefersSheetScope) {
  Workbook wb = with_sheets({"A", "B"});
  wb.names = {{"Rate", std::nullopt, "0.1", "", false}, {"rate", 1, "0.2", "", false}, {"Local", 1, "1", "", false}};
  const struct {
    const char* name;
    std::size_t sheet;
    const char* formula;  // null: nothing found
  } cases[] = {{"RATE", 1, "0.2"}, {"RATE", 0, "0.1"}, {"local", 1, "1"}, {"local", 0, nullptr}, {"none", 0, nullptr}};
  for (const auto& c : cases) {
    const DefinedName* found = wb.name(c.name, c.sheet);
    if (!c.formula) {
      EXPECT_EQ(found, nullptr) << c.name;
    } else {
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_EQ(found->formula, c.formula);
    }
  }
}

TEST(Workbook, TableLookUp) {
  Workbook wb = with_sheets({"A", "B", "C", "D"});
  wb.sheet_mut(1)->tables.push_back(table(1, "Costs"));
  wb.sheet_mut(3)->tables.push_back(table(2, "Other"));
  wb.sheet_mut(3)->tables.push_back(table(3, "Sales"));
  wb.sheet_mut(3)->tables.push_back(table(4, "Citt\xC3\x80"));
  EXPECT_EQ(wb.table("sales"), (std::pair<std::size_t, std::size_t>{3, 1}));
  EXPECT_EQ(wb.table("COSTS"), (std::pair<std::size_t, std::size_t>{1, 0}));
  EXPECT_EQ(wb.table("none"), std::nullopt);
  // Only ASCII letters fold: a capital accented letter does not find the small one.
  EXPECT_EQ(wb.table("citt\xC3\x80"), (std::pair<std::size_t, std::size_t>{3, 2}));
  EXPECT_EQ(wb.table("Citt\xC3\xA0"), std::nullopt);
}

TEST(Workbook, NextSheetName) {
  const struct {
    std::initializer_list<const char*> sheets;
    const char* next;
  } cases[] = {
      {{"Sheet1", "sheet3"}, "Sheet2"},
      {{"Sheet1", "SHEET2"}, "Sheet3"},
      {{"Sheet1", "sheet2"}, "Sheet3"},
      {{"Sheet2", "Data"}, "Sheet1"},
      {{}, "Sheet1"},
  };
  for (const auto& c : cases) EXPECT_EQ(with_sheets(c.sheets).next_sheet_name(), c.next);
}

TEST(Workbook, CheckSheetName) {
  const std::string blank = "A sheet name can't be blank.";
  const std::string longer = "A sheet name can't be longer than 31 characters.";
  const std::string chars = "A sheet name can't contain any of these characters: : \\ / ? * [ ]";
  const std::string apostrophe = "A sheet name can't begin or end with an apostrophe.";
  const std::string reserved = "\"History\" is a reserved name.";
  const std::string taken = "That name is already taken. Try a different one.";
  const std::string ok;
  std::string multibyte31;
  for (int i = 0; i < 31; ++i) multibyte31 += "\xc3\xa9";
  const struct {
    std::string name;
    std::optional<std::size_t> except;
    std::string message;  // empty: accepted
  } cases[] = {
      {"", std::nullopt, blank},
      {std::string(31, 'x'), std::nullopt, ok},
      {std::string(32, 'x'), std::nullopt, longer},
      {multibyte31, std::nullopt, ok},
      {multibyte31 + "e", std::nullopt, longer},
      {"Q1:Q2", std::nullopt, chars},
      {"a\\b", std::nullopt, chars},
      {"a/b", std::nullopt, chars},
      {"a?", std::nullopt, chars},
      {"*", std::nullopt, chars},
      {"[x]", std::nullopt, chars},
      {"'Plan", std::nullopt, apostrophe},
      {"Plan'", std::nullopt, apostrophe},
      {"Plan'B", std::nullopt, ok},
      {"HISTORY", std::nullopt, reserved},
      {"history", std::nullopt, reserved},
      {"History1", std::nullopt, ok},
      {std::string(39, 'x') + ":", std::nullopt, longer},
      {"'a:b", std::nullopt, chars},
      {" Sheet2 ", std::nullopt, ok},
      {"SHEET2", 1, ok},
      {"SHEET2", 0, taken},
      {"SHEET2", std::nullopt, taken},
      {"Sheet3", std::nullopt, ok},
  };
  const Workbook wb = with_sheets({"Sheet1", "Sheet2"});
  for (const auto& c : cases) {
    const auto result = wb.check_sheet_name(c.name, c.except);
    if (c.message.empty()) {
      EXPECT_TRUE(result.has_value()) << c.name << ": " << message(result.error());
    } else {
      ASSERT_FALSE(result.has_value()) << c.name;
      EXPECT_EQ(message(result.error()), c.message) << c.name;
    }
  }
}

TEST(Workbook, NextObjectId) {
  Workbook wb = with_sheets({"A", "B"});
  EXPECT_EQ(wb.next_object_id(), 1u);
  wb.sheet_mut(0)->charts.push_back(record<features::Chart>(7u));
  wb.sheet_mut(1)->tables.push_back(table(12, "T"));
  wb.sheet_mut(1)->pivots.push_back(record<features::PivotTable>(50u));
  EXPECT_EQ(wb.next_object_id(), 13u);
  wb.sheet_mut(0)->slicers.push_back(record<features::Slicer>(20u));
  wb.sheet_mut(1)->images.push_back(record<features::Image>(21u));
  wb.sheet_mut(1)->shapes.push_back(record<features::Shape>(22u));
  EXPECT_EQ(wb.next_object_id(), 23u);
}

TEST(Workbook, NextObjectIdNeverWraps) {
  Workbook wb = with_sheets({"A"});
  for (const std::uint32_t id : {4294967295u, 1u, 2u, 4u}) {
    wb.sheet_mut(0)->shapes.push_back(record<features::Shape>(id));
  }
  EXPECT_EQ(wb.next_object_id(), 3u);
}

TEST(Workbook, CopyEqualsOriginal) {
  Workbook wb = with_sheets({"A"});
  wb.names.push_back({"n", std::nullopt, "1", "", false});
  wb.vba_project = std::vector<std::uint8_t>{1, 2};
  const Workbook copy = wb;
  EXPECT_EQ(copy, wb);
  Workbook other = copy;
  other.sheet_mut(0)->set_value(1, 1, Value::number(3));
  EXPECT_FALSE(other == wb);
}

}  // namespace
}  // namespace tabulex_model::workbook
