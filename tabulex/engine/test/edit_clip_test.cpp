// Copy, cut and paste: the text and HTML forms read back, the choice between
// a full cell paste and a text paste, paste special's parts, operations,
// tiling and transposing, and moves with their formula redirection and undo.
#include "tabulex/engine/files/clip_html.hpp"
#include "tabulex/engine/files/clip_text.hpp"
#include "tabulex/engine/test/edit_fixture.hpp"

namespace {

using namespace edit_test;
using tabulex_model::cell::Cell;

std::string err(const std::expected<json, std::string>& r) { return r ? std::string("(ok)") : r.error(); }

double num(const tabulex_engine::Session& s, const char* a1, std::size_t sheet = 0) {
  const CellRef c = at(a1);
  return shown(s, sheet).value(c.row, c.col).as_number();
}

// A1 = 1, A2 = 2, A3 =A1+A2, B1 = "x" bold, C5 =SUM(A1:A3).
tabulex_engine::Session fixture(int sheets = 1) {
  auto s = session_with(
      [](Workbook& wb) {
        const StyleId bold = style_with(wb, [](Style& st) { st.font.bold = true; });
        Sheet& sh = sheet_of(wb);
        sh.cells.set(0, 0, Cell::of(Value::number(1)));
        sh.cells.set(1, 0, Cell::of(Value::number(2)));
        sh.cells.set(0, 1, Cell::of(Value::text("x"), bold));
      },
      sheets);
  EXPECT_TRUE(s.run("cell.set", {{"cell", "A3"}, {"input", "=A1+A2"}}));
  EXPECT_TRUE(s.run("cell.set", {{"cell", "C5"}, {"input", "=SUM(A1:A3)"}}));
  return s;
}

TEST(EditClipText, ReadsQuotesTabsAndLineEnds) {
  struct Case {
    const char* text;
    tabulex_engine::clip_text::Rows rows;
  };
  const Case cases[] = {
      {"a\tb\nc", {{"a", "b"}, {"c"}}},
      {"a\r\nb\r\n", {{"a"}, {"b"}}},
      {"\"t\tu\nv\"\tx\n", {{"t\tu\nv", "x"}}},
      {"\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
      {"ab\"c", {{"ab\"c"}}},
      {"\"ab\"cd\te", {{"abcd", "e"}}},
      {"", {}},
      {"\t\n", {{"", ""}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tabulex_engine::clip_text::read(c.text, 100).rows, c.rows) << c.text;
  }
  EXPECT_TRUE(tabulex_engine::clip_text::read("a\tb\tc\nd", 3).too_large);
  EXPECT_FALSE(tabulex_engine::clip_text::read("a\tb\tc", 3).too_large);
}

TEST(EditClipHtml, ReadsTheFirstTable) {
  using tabulex_engine::clip_html::HtmlCell;
  using tabulex_engine::clip_html::read_table;
  const auto t = read_table(
      "<p>x</p><!-- <table> --><style>td{}</style><TABLE><tr><td x:num=\" 12 \">12 kg</td><th colspan='+2'>a&amp;b"
      "&#x41;&bogus;</th></tr><tr><td sdval=\"nan\">1<br>2</td></tr></table><table><tr><td>no</td></tr></table>",
      100);
  ASSERT_FALSE(t.too_large);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0], (std::vector<HtmlCell>{{12.0, "12 kg"}, {std::nullopt, "a&bA&bogus;"}, {std::nullopt, ""}}));
  EXPECT_EQ(t.rows[1], (std::vector<HtmlCell>{{std::nullopt, "1 2"}}));
  // Rows times spans: a few bytes that would make billions of cells stop at the bound.
  std::string page = "<table>";
  for (int i = 0; i < 1000; ++i) page += "<tr><td colspan=16384>x</td></tr>";
  EXPECT_TRUE(read_table(page, 4'000'000).too_large);
  EXPECT_TRUE(read_table("<table><tr><td>unclosed", 10).rows.size() == 1);
  // A full row takes no further cell, spanned or not.
  const auto full =
      read_table("<table><tr><td colspan=16384>a</td><td>b</td><td colspan=3>c</td></tr></table>", 100'000);
  ASSERT_EQ(full.rows.size(), 1u);
  EXPECT_EQ(full.rows[0].size(), 16'384u);
}

TEST(EditClip, CopyAnswersTheTextAndPasteOfThatTextIsACellPaste) {
  auto s = fixture();
  const auto copied = s.run("edit.copy", {{"range", "A1:B3"}});
  ASSERT_TRUE(copied) << copied.error();
  EXPECT_EQ((*copied)["range"], "A1:B3");
  EXPECT_EQ((*copied)["text"], "1\tx\n2\t\n3\t\n");
  // With CR LF line ends and no final break the text still names the copy.
  const auto pasted = s.run("edit.paste", {{"text", "1\tx\r\n2\t\r\n3\t"}, {"at", "D1"}});
  ASSERT_TRUE(pasted) << pasted.error();
  EXPECT_EQ((*pasted)["pasted"], "D1:E3");
  EXPECT_EQ(input_at(s, "D3"), "=D1+D2");
  EXPECT_TRUE(s.docs[0].wb->styles.get(cell_at(s, "E1")->style).font.bold);
  // One character changed: a text paste, which enters the texts as typed.
  const auto text = s.run("edit.paste", {{"text", "1\ty\n=A1*10"}, {"at", "G1"}});
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ((*text)["rows"], 2);
  EXPECT_EQ((*text)["cols"], 2);
  EXPECT_EQ(input_at(s, "G2"), "=A1*10");
  EXPECT_EQ(s.docs[0].sel.a1(), "G1:H2");
  EXPECT_EQ(cell_at(s, "H2"), nullptr);
}

TEST(EditClip, CopyKeepsTheSnapshotAndFailuresKeepTheClipboard) {
  auto s = fixture();
  ASSERT_TRUE(s.run("edit.copy", {{"range", "A1"}}));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", "99"}}));
  ASSERT_TRUE(s.run("edit.paste", {{"at", "F1"}}));
  EXPECT_EQ(num(s, "F1"), 1);
  EXPECT_EQ(err(s.run("edit.cut", {{"range", "A1:A2,C1:C2"}})), "This action won't work on multiple selections.");
  EXPECT_EQ(err(s.run("edit.copy", {{"range", "A1:A2,B5:B6"}})), "This action won't work on multiple selections.");
  EXPECT_EQ(s.clipboard->range.a1(), "A1");
  const auto joined = s.run("edit.copy", {{"range", "C1:C3,A1:A3"}});
  ASSERT_TRUE(joined) << joined.error();
  EXPECT_EQ((*joined)["range"], "A1:B3");
  EXPECT_EQ((*joined)["text"], "99\t\n2\t\n101\t\n");
  ASSERT_TRUE(s.run("edit.clearClipboard", json::object()));
  EXPECT_EQ(err(s.run("edit.paste", json::object())), "Nothing to paste.");
  EXPECT_NE(err(s.run("edit.pasteSpecial", json::object())).find("the clipboard is empty"), std::string::npos);
}

TEST(EditClip, WholeColumnCopyIsCutToTheUsedRange) {
  auto s = fixture();
  const auto copied = s.run("edit.copy", {{"range", "B:B"}});
  ASSERT_TRUE(copied);
  EXPECT_EQ((*copied)["range"], "B1:B5");
}

TEST(EditClip, TextPasteTakesExactNumbersFromHtml) {
  auto s = fixture();
  const auto r = s.run("edit.paste", {{"text", "12 kg\t1,234.50\tx"},
                                      {"html",
                                       "<table><tr><td x:num=12>12 kg</td><td x:num=1234.5>1,234.50</td>"
                                       "<td x:num=3>y</td></tr></table>"},
                                      {"at", "A10"}});
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(num(s, "A10"), 12);
  EXPECT_EQ(s.docs[0].wb->styles.get(cell_at(s, "A10")->style).num_fmt.code(), "0\" kg\"");
  EXPECT_EQ(num(s, "B10"), 1234.5);
  EXPECT_EQ(shown(s).value(9, 2).as_text(), "x");
}

TEST(EditClip, PasteBoundsRefuseAndChangeNothing) {
  auto s = fixture();
  const auto before = s.docs[0].wb;
  std::string wide(4'000'001, '\t');
  EXPECT_NE(err(s.run("edit.paste", {{"text", wide}})).find("too many to paste"), std::string::npos);
  std::string page = "<table>";
  for (int i = 0; i < 300; ++i) page += "<tr><td colspan=16384>x</td></tr>";
  EXPECT_NE(err(s.run("edit.paste", {{"text", "a"}, {"html", page}})).find("too many to paste"), std::string::npos);
  // Whole rows are cut to the used range at the copy; this block is not.
  ASSERT_TRUE(s.run("edit.copy", {{"range", "A1:XFC1048575"}}));
  EXPECT_NE(err(s.run("edit.paste", {{"at", "A1"}})).find("too many to paste"), std::string::npos);
  EXPECT_EQ(s.docs[0].wb, before);
}

TEST(EditPasteSpecial, OperationsOnNumbersFormulasTextsAndErrors) {
  struct Case {
    const char* dest;  // typed into D1 first ("" leaves it empty)
    const char* op;
    const char* input;  // D1 afterwards
    double value;       // when the result is a number
  };
  const Case cases[] = {
      {"10", "add", "15", 15},
      {"10", "subtract", "5", 5},
      {"10", "multiply", "50", 50},
      {"10", "divide", "2", 2},
      {"", "add", "5", 5},
      {"abc", "add", "abc", 0},
      {"=2*3", "add", "=(2*3)+5", 11},
      {"=2*3", "divide", "=(2*3)/5", 1.2},
      {"#N/A", "add", "#N/A", 0},
      {"10", "bogus", "5", 5},
  };
  for (const auto& c : cases) {
    auto s = session_with([](Workbook& wb) { sheet_of(wb).cells.set(0, 0, Cell::of(Value::number(5))); });
    if (*c.dest) ASSERT_TRUE(s.run("cell.set", {{"cell", "D1"}, {"input", c.dest}}));
    ASSERT_TRUE(s.run("edit.copy", {{"range", "A1"}}));
    const auto r = s.run("edit.pasteSpecial", {{"what", "values"}, {"operation", c.op}, {"at", "D1"}});
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(input_at(s, "D1"), c.input) << c.dest << " " << c.op;
    if (c.value != 0) EXPECT_EQ(num(s, "D1"), c.value) << c.dest << " " << c.op;
  }
  auto s = session_with([](Workbook& wb) { sheet_of(wb).cells.set(0, 1, Cell::of(Value::number(7))); });
  ASSERT_TRUE(s.run("edit.copy", {{"range", "A1"}}));  // empty: divides by zero
  ASSERT_TRUE(s.run("edit.pasteSpecial", {{"operation", "divide"}, {"at", "B1"}}));
  EXPECT_EQ(shown(s).value(0, 1).display(), "#DIV/0!");
}

TEST(EditPasteSpecial, WhatTilingTransposeSkipBlanksAndLink) {
  auto s = fixture(2);
  ASSERT_TRUE(s.run("edit.copy", {{"range", "A1:B2"}}));
  EXPECT_EQ(err(s.run("edit.pasteSpecial", {{"what", "Values"}})),
            "invalid parameters for `edit.pasteSpecial`: unknown `what`: Values");
  struct Tiling {
    const char* selection;
    bool with_at;
    const char* pasted;
  };
  for (const Tiling t : {Tiling{"D1:G4", false, "D1:G4"}, Tiling{"D1:G4", true, "D1:E2"},
                         Tiling{"D1:F4", false, "D1:E2"}, Tiling{"D:G", false, "D1:E2"}}) {
    ASSERT_TRUE(s.run("selection.set", {{"range", t.selection}}));
    json params = {{"what", "all"}};
    if (t.with_at) params["at"] = "D1";
    const auto r = s.run("edit.pasteSpecial", params);
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ((*r)["pasted"], t.pasted) << t.selection;
  }
  ASSERT_TRUE(s.run("edit.copy", {{"range", "A1:B3"}}));
  ASSERT_TRUE(s.run("edit.pasteSpecial", {{"transpose", true}, {"at", "J1"}, {"what", "values"}}));
  EXPECT_EQ(num(s, "L1"), 3);
  EXPECT_EQ(shown(s).value(1, 9).as_text(), "x");
  // Skip blanks keeps the destination where the source is empty (B2).
  ASSERT_TRUE(s.run("cell.set", {{"cell", "N2"}, {"input", "keep"}}));
  ASSERT_TRUE(s.run("edit.pasteSpecial", {{"skipBlanks", true}, {"at", "M1"}}));
  EXPECT_EQ(input_at(s, "N2"), "keep");
  ASSERT_TRUE(s.run("edit.pasteSpecial", {{"link", true}, {"at", "A1"}, {"sheet", "Sheet2"}}));
  EXPECT_EQ(input_at(s, "A3", 1), "=Sheet1!A3");
  ASSERT_TRUE(s.run("edit.pasteSpecial", {{"link", true}, {"at", "P1"}}));
  EXPECT_EQ(input_at(s, "P2"), "=A2");
  // "values" reads the formula's result, "formulas" moves its references.
  ASSERT_TRUE(s.run("edit.pasteSpecial", {{"what", "values"}, {"at", "R1"}}));
  EXPECT_EQ(input_at(s, "R3"), "3");
  ASSERT_TRUE(s.run("edit.pasteSpecial", {{"what", "formulas"}, {"at", "R1"}}));
  EXPECT_EQ(input_at(s, "R3"), "=R1+R2");
}

TEST(EditPasteSpecial, MoveRedirectsFormulasAndUndoRestores) {
  auto s = fixture();
  const auto before = s.docs[0].wb;
  ASSERT_TRUE(s.run("edit.cut", {{"range", "A1:A3"}}));
  // A cut pasted as values is a copy and leaves the cut pending.
  ASSERT_TRUE(s.run("edit.pasteSpecial", {{"what", "values"}, {"at", "H1"}}));
  EXPECT_EQ(num(s, "A1"), 1);
  ASSERT_TRUE(s.run("edit.paste", {{"at", "E1"}}));
  EXPECT_EQ(cell_at(s, "A1"), nullptr);
  EXPECT_EQ(input_at(s, "E3"), "=E1+E2");
  EXPECT_EQ(input_at(s, "C5"), "=SUM(E1:E3)");
  EXPECT_EQ(num(s, "C5"), 6);
  EXPECT_FALSE(s.clipboard);
  EXPECT_EQ(err(s.run("edit.paste", json::object())), "Nothing to paste.");
  ASSERT_TRUE(s.run("edit.undo", json::object()));
  ASSERT_TRUE(s.run("edit.undo", json::object()));
  EXPECT_EQ(s.docs[0].wb, before);
}

TEST(EditPasteSpecial, MoveToAnotherSheetKeepsWhatItsFormulasReadAndRedirectsThem) {
  auto s = fixture(2);
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A4"}, {"input", "=B1&C5"}}));
  ASSERT_TRUE(s.run("edit.cut", {{"range", "A3:A4"}}));
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1"}, {"sheet", "Sheet2"}}));
  ASSERT_TRUE(s.run("edit.paste", {{"at", "B2"}}));
  EXPECT_EQ(input_at(s, "B2", 1), "=Sheet1!A1+Sheet1!A2");
  EXPECT_EQ(input_at(s, "B3", 1), "=Sheet1!B1&Sheet1!C5");
  EXPECT_EQ(input_at(s, "C5"), "=SUM(A1:A3)");
  EXPECT_EQ(cell_at(s, "A3"), nullptr);
}

TEST(EditPasteSpecial, MoveFindsItsSheetByNameNotIndex) {
  auto s = fixture(2);
  ASSERT_TRUE(s.run("selection.set", {{"range", "A1"}, {"sheet", "Sheet2"}}));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", "on two"}, {"sheet", "Sheet2"}}));
  ASSERT_TRUE(s.run("edit.cut", {{"range", "A1"}, {"sheet", "Sheet2"}}));
  // Sheet2 becomes the first sheet: index 1 would now name Sheet1.
  auto wb = *s.docs[0].wb;
  std::swap(wb.sheets[0], wb.sheets[1]);
  wb.active_sheet = 0;
  s.docs[0].install(std::make_shared<const Workbook>(std::move(wb)));
  ASSERT_TRUE(s.run("edit.paste", {{"at", "B9"}}));
  EXPECT_EQ(input_at(s, "B9"), "on two");
  EXPECT_EQ(cell_at(s, "A1"), nullptr);
  EXPECT_EQ(num(s, "A1", 1), 1);
  // A sheet that has vanished refuses the move.
  ASSERT_TRUE(s.run("edit.cut", {{"range", "B9"}}));
  auto gone = *s.docs[0].wb;
  gone.sheets.erase(gone.sheets.begin());
  gone.active_sheet = 0;
  s.docs[0].install(std::make_shared<const Workbook>(std::move(gone)));
  EXPECT_EQ(err(s.run("edit.paste", json::object())), "The copied sheet no longer exists.");
}

}  // namespace
