// The fill commands: pattern detection with its continuations, the fill
// engine's directions and modes, series by number and date, the drag's
// checks, flash fill, and undo after each.
#include "tabulex/core/date.hpp"
#include "tabulex/engine/cmd/edit/fill.hpp"
#include "tabulex/engine/test/edit_fixture.hpp"

namespace {

using namespace edit_test;
using tabulex_model::cell::Cell;

std::string err(const std::expected<json, std::string>& r) { return r ? std::string("(ok)") : r.error(); }

std::string shown_at(const tabulex_engine::Session& s, const char* a1) {
  const CellRef c = at(a1);
  return shown(s).value(c.row, c.col).display();
}

double serial(int y, int m, int d) {
  return *tabulex_core::date::serial_from_ymd(tabulex_core::date::DateSystem::D1900, y, m, d);
}

// A column of typed inputs from A1, dragged over A1:A(n + extra) in `mode`.
std::vector<std::string> dragged(const std::vector<std::string>& inputs, int extra, const char* mode = "series") {
  auto s = session_with([](Workbook&) {});
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    EXPECT_TRUE(s.run("cell.set", {{"cell", "A" + std::to_string(i + 1)}, {"input", inputs[i]}}));
  }
  const std::string source = "A1:A" + std::to_string(inputs.size());
  const std::string target = "A1:A" + std::to_string(inputs.size() + extra);
  const auto r = s.run("edit.autoFill", {{"source", source}, {"target", target}, {"mode", mode}});
  EXPECT_TRUE(r) << err(r);
  std::vector<std::string> out;
  for (std::size_t i = inputs.size(); i < inputs.size() + extra; ++i) {
    out.push_back(shown(s).value(static_cast<std::uint32_t>(i), 0).display());
  }
  return out;
}

TEST(EditFill, PatternsContinueTheirSeeds) {
  struct Case {
    std::vector<std::string> seed;
    std::vector<std::string> next;
    const char* mode = "series";
  };
  const Case cases[] = {
      {{"1", "2"}, {"3", "4", "5"}},
      {{"1", "2", "4"}, {"5.33333333333333", "6.83333333333333"}},
      {{"5"}, {"5", "5"}},
      {{"5"}, {"6", "7", "8"}, "alternate"},
      {{"1", "2"}, {"1", "2"}, "copy"},
      {{"Mon", "Wed"}, {"Fri", "Sun"}},
      {{"MONDAY"}, {"TUESDAY"}},
      {{"monday"}, {"tuesday"}},
      {{"May"}, {"Jun"}},
      {{"Q4"}, {"Q1", "Q2"}},
      {{"Qtr 3"}, {"Qtr 4", "Qtr 1"}},
      {{"Quarter 1"}, {"Quarter 2"}},
      {{"Item 9", "Item 10"}, {"Item 11"}},
      {{"Item 9", "Part 10"}, {"Item 10", "Part 11"}},
      {{"Week 007"}, {"Week 008"}},
      {{"File 09"}, {"File 10"}},
      {{"1st"}, {"2nd", "3rd", "4th"}},
      {{"10th"}, {"11th", "12th", "13th", "14th"}},
      {{"21ST"}, {"22ND"}},
      {{"Mon", "x1"}, {"Tue", "x2", "Wed", "x3"}},
      {{"x9223372036854775807"}, {"x9223372036854775807"}},
      {{"a", "b"}, {"a", "b", "a"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dragged(c.seed, static_cast<int>(c.next.size()), c.mode), c.next) << c.seed.front();
  }
}

TEST(EditFill, DetectsDatesTimesAndMonthSteps) {
  using tabulex_engine::fill::Pattern;
  const auto detect = [](std::vector<double> ys, const char* code) {
    std::vector<Pattern::Source> cells;
    for (double y : ys) cells.emplace_back(CellRef{}, Cell::of(Value::number(y)));
    return Pattern::detect(cells, {}, tabulex_core::date::DateSystem::D1900, code);
  };
  EXPECT_TRUE(std::holds_alternative<Pattern::Copy>(detect({5}, "General").v));
  EXPECT_EQ(std::get<Pattern::Linear>(detect({5}, "m/d/yyyy").v).step, 1);
  EXPECT_EQ(std::get<Pattern::Linear>(detect({0.5}, "h:mm").v).step, 1.0 / 24.0);
  EXPECT_EQ(std::get<Pattern::Linear>(detect({serial(2024, 1, 31), serial(2024, 2, 29)}, "m/d/yyyy").v).step, 29);
  EXPECT_EQ(std::get<Pattern::Months>(detect({serial(2024, 1, 15), serial(2024, 3, 15)}, "m/d/yyyy").v).step, 2);
  const auto fit = std::get<Pattern::Linear>(detect({1, 2, 4}, "General").v);
  EXPECT_EQ(fit.step, 1.5);
  // Padding past 255 digits is no number to count with.
  EXPECT_FALSE(tabulex_engine::fill::split_num("x" + std::string(256, '0') + "1"));
  EXPECT_EQ(tabulex_engine::fill::split_num("Item 12 of 3")->prefix, "Item 12 of ");
  EXPECT_EQ(tabulex_engine::fill::split_num("A007")->width, 3u);
}

TEST(EditFill, DirectionsModesAndBounds) {
  auto s = session_with([](Workbook& wb) {
    const StyleId bold = style_with(wb, [](Style& st) { st.font.bold = true; });
    Sheet& sh = sheet_of(wb);
    sh.cells.set(0, 0, Cell::of(Value::number(1)));
    sh.cells.set(0, 2, Cell::of(Value::text("t"), bold));
    sh.cells.set(4, 0, Cell::of(Value::number(9)));
    sh.cells.set(9, 2, Cell::of(Value::number(0)));
  });
  ASSERT_TRUE(s.run("cell.set", {{"cell", "B1"}, {"input", "=A1*2"}}));
  ASSERT_TRUE(s.run("edit.fillDown", {{"range", "A2:C2"}}));
  EXPECT_EQ(input_at(s, "B2"), "=A2*2");
  EXPECT_EQ(shown_at(s, "C2"), "t");
  ASSERT_TRUE(s.run("edit.fillUp", {{"range", "A3:A5"}}));
  EXPECT_EQ(shown_at(s, "A3"), "9");
  ASSERT_TRUE(s.run("edit.fillRight", {{"range", "D1:D2"}}));
  EXPECT_EQ(shown_at(s, "D1"), "t");
  ASSERT_TRUE(s.run("edit.fillLeft", {{"range", "E1:G1"}}));  // G1 is empty: clears E1:F1
  EXPECT_EQ(cell_at(s, "E1"), nullptr);
  ASSERT_TRUE(s.run("edit.fillDown", {{"range", "B:B"}}));
  EXPECT_EQ(input_at(s, "B10"), "=A10*2");
  EXPECT_EQ(cell_at(s, "B11"), nullptr);
  EXPECT_EQ(err(s.run("edit.fillDown", {{"range", "A1:E1000001"}})),
            "invalid parameters for `edit.fill`: range too large");
  // Equal sizes fill down the columns: the target row of one cell stays.
  ASSERT_TRUE(s.run("edit.autoFill", {{"source", "C1"}, {"target", "C1"}}));
  EXPECT_EQ(err(s.run("edit.autoFill", json::object())), "invalid parameters for `edit.autoFill`: missing `target`");
  // A target apart from the source is refused rather than filled from the far side.
  const auto before = s.docs[0].wb;
  EXPECT_NE(err(s.run("edit.autoFill", {{"source", "A5:A6"}, {"target", "B1:B3"}})).find("does not contain"),
            std::string::npos);
  EXPECT_EQ(s.docs[0].wb, before);
  ASSERT_TRUE(s.run("edit.autoFill", {{"source", "C1"}, {"target", "C1:C3"}, {"mode", "formats"}}));
  EXPECT_TRUE(s.docs[0].wb->styles.get(cell_at(s, "C3")->style).font.bold);
  EXPECT_EQ(shown_at(s, "C3"), "");
  EXPECT_EQ(s.docs[0].sel.a1(), "C1:C3");
  ASSERT_TRUE(s.run("edit.undo", json::object()));
  EXPECT_EQ(s.docs[0].wb, before);
}

TEST(EditFill, SeriesByNumberDateAndWeekday) {
  struct Case {
    const char* seed;
    json params;
    std::vector<std::string> next;  // A2 onwards
  };
  const double fri = serial(2024, 1, 5);
  const Case cases[] = {
      {"2", json::object(), {"3", "4", "5", "6"}},
      {"3", {{"type", "growth"}, {"step", 2}}, {"6", "12", "24", "48"}},
      {"3", {{"type", "growth"}, {"step", 2}, {"stop", 10}}, {"6", "", "", ""}},
      {"1", {{"step", 2}, {"stop", 6}}, {"3", "5", "", ""}},
      {"0.1", {{"type", "growth"}, {"step", 3}}, {"0.3", "0.9", "2.7", "8.1"}},
      {"5", {{"type", "autofill"}}, {"6", "7", "8", "9"}},
      {"1", {{"step", 1e308}, {"type", "growth"}}, {"1E+308", "#NUM!", "#NUM!", "#NUM!"}},
  };
  for (const auto& c : cases) {
    auto s = session_with([](Workbook&) {});
    ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", c.seed}}));
    json params = c.params;
    params["range"] = "A1:A5";
    ASSERT_TRUE(s.run("edit.fillSeries", params)) << params.dump();
    std::vector<std::string> got;
    for (const char* a1 : {"A2", "A3", "A4", "A5"}) got.push_back(shown_at(s, a1));
    EXPECT_EQ(got, c.next) << params.dump();
  }
  auto s = session_with([&](Workbook& wb) {
    sheet_of(wb).cells.set(0, 0, Cell::of(Value::number(serial(2024, 1, 31))));
    sheet_of(wb).cells.set(0, 1, Cell::of(Value::number(fri)));
    sheet_of(wb).cells.set(0, 2, Cell::of(Value::text("text")));
  });
  ASSERT_TRUE(s.run("edit.fillSeries", {{"range", "A1:A4"}, {"type", "date"}, {"dateUnit", "month"}}));
  EXPECT_EQ(shown(s).value(1, 0).as_number(), serial(2024, 2, 29));
  EXPECT_EQ(shown(s).value(2, 0).as_number(), serial(2024, 3, 31));
  ASSERT_TRUE(s.run("edit.fillSeries", {{"range", "B1:B3"}, {"type", "date"}, {"dateUnit", "weekday"}}));
  EXPECT_EQ(shown(s).value(1, 1).as_number(), fri + 3);
  ASSERT_TRUE(s.run("edit.fillSeries", {{"range", "B1:B2"}, {"type", "date"}, {"dateUnit", "weekday"}, {"step", 11}}));
  EXPECT_EQ(shown(s).value(1, 1).as_number(), fri + 17);
  ASSERT_TRUE(s.run("edit.fillSeries", {{"range", "B1:B2"}, {"type", "date"}, {"dateUnit", "weekday"}, {"step", 0.5}}));
  EXPECT_EQ(shown(s).value(1, 1).as_number(), fri);
  EXPECT_EQ(
      err(s.run("edit.fillSeries", {{"range", "B1:B2"}, {"type", "date"}, {"dateUnit", "weekday"}, {"step", 1e12}})),
      "The weekday series runs past the supported date range.");
  ASSERT_TRUE(s.run("edit.fillSeries", {{"range", "C1:C3"}}));
  EXPECT_EQ(cell_at(s, "C2"), nullptr);
  // A whole-sheet selection runs only the used columns.
  ASSERT_TRUE(s.run("edit.fillSeries", {{"range", "A:XFD"}, {"direction", "columns"}}));
  EXPECT_EQ(shown(s).value(1'048'575, 0).as_number(), serial(2024, 1, 31) + 1'048'575);
  // Used columns A:K make eleven lanes of a million cells: past the bound.
  ASSERT_TRUE(s.run("cell.set", {{"cell", "K1"}, {"input", "1"}}));
  const auto before = s.docs[0].wb;
  EXPECT_EQ(err(s.run("edit.fillSeries", {{"range", "A:XFD"}, {"direction", "columns"}})),
            "invalid parameters for `edit.fillSeries`: more than 10000000 cells to fill");
  EXPECT_EQ(s.docs[0].wb, before);
}

TEST(EditFill, FlashFillLearnsFromExamples) {
  auto s = session_with([](Workbook& wb) {
    Sheet& sh = sheet_of(wb);
    const char* names[] = {"Ada Lovelace", "alan turing", "Grace Brewster Hopper", "Edsger Dijkstra"};
    for (std::uint32_t r = 0; r < 4; ++r) sh.cells.set(r, 0, Cell::of(Value::text(names[r])));
    sh.cells.set(0, 1, Cell::of(Value::text("Lovelace, A.")));
    sh.cells.set(1, 1, Cell::of(Value::text("Turing, A.")));  // settles the casing
  });
  const auto r = s.run("edit.flashFill", {{"range", "B3"}});
  ASSERT_TRUE(r) << err(r);
  EXPECT_EQ((*r)["filled"], 2);
  EXPECT_EQ(shown_at(s, "B3"), "Hopper, G.");
  EXPECT_EQ(shown_at(s, "B4"), "Dijkstra, E.");
  EXPECT_EQ(err(s.run("edit.flashFill", {{"range", "A2"}})),
            "We looked at all the data next to your selection and didn't see a pattern for filling in values for you.");
}

}  // namespace
