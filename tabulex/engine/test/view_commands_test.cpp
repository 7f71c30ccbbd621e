// The view and page-layout commands as tables of requests and answers: frozen
// panes, switches, zoom (which leaves a clean document clean), the theme,
// page setup, print area and titles, breaks, and headers and footers.
#include <gtest/gtest.h>

#include "edit_fixture.hpp"
#include "tabulex/engine/cmd/print/page_codes.hpp"
#include "tabulex/engine/cmd/view/view.hpp"

namespace {

using namespace edit_test;
using tabulex_model::features::Orientation;
using tabulex_model::features::PrintSettings;

tabulex_engine::Session two_sheets() {
  return session_with([](Workbook&) {}, 2);
}

json run_ok(tabulex_engine::Session& s, const char* id, const json& params) {
  auto r = s.run(id, params);
  EXPECT_TRUE(r) << id << " " << params.dump() << ": " << (r ? "" : r.error());
  return r ? *r : json();
}

std::string run_err(tabulex_engine::Session& s, const char* id, const json& params) {
  const auto before = s.docs.empty() ? nullptr : s.docs[0].wb;
  auto r = s.run(id, params);
  EXPECT_FALSE(r) << id << " " << params.dump();
  if (before) EXPECT_EQ(s.docs[0].wb, before) << id << " changed the workbook on failure";
  return r ? "" : r.error();
}

const PrintSettings& print_of(const tabulex_engine::Session& s) { return shown(s).print; }

TEST(ViewCommands, FreezePanes) {
  struct Case {
    std::optional<std::pair<std::uint32_t, std::uint32_t>> before;
    const char* active;
    json params;
    json answer;
  };
  const std::vector<Case> cases = {
      {std::pair{1u, 1u}, "A1", json::object(), json{{"freeze", nullptr}}},
      {std::pair{1u, 1u}, "A1", json{{"cell", "C3"}}, json{{"freeze", {2, 2}}}},
      {std::pair{1u, 1u}, "A1", json{{"cell", "A1"}}, json{{"freeze", nullptr}}},
      {std::nullopt, "D5", json::object(), json{{"freeze", {4, 3}}}},
      {std::nullopt, "A1", json::object(), json{{"freeze", nullptr}}},
      {std::nullopt, "A1", json{{"cell", "A3"}}, json{{"freeze", {2, 0}}}},
      {std::nullopt, "A1", json{{"cell", "Sheet1!C1"}}, json{{"freeze", {0, 2}}}},
  };
  for (const auto& c : cases) {
    auto s = session_with([&](Workbook& wb) { sheet_of(wb).freeze = c.before; });
    s.docs[0].sel.active = at(c.active);
    EXPECT_EQ(run_ok(s, "view.freezePanes", c.params), c.answer) << c.params.dump();
  }
  auto s = two_sheets();
  EXPECT_NE(run_err(s, "view.freezePanes", json{{"cell", "Sheet2!B2"}}).find("names a sheet other"), std::string::npos);
  EXPECT_NE(run_err(s, "view.freezePanes", json{{"cell", "B"}}).find("invalid cell reference"), std::string::npos);
  EXPECT_EQ(run_ok(s, "view.freezeTopRow", json::object()), (json{{"freeze", {1, 0}}}));
  EXPECT_EQ(run_ok(s, "view.freezeFirstColumn", json{{"cell", "Z9"}}), (json{{"freeze", {0, 1}}}));
  EXPECT_EQ(run_ok(s, "view.unfreezePanes", json::object()), (json{{"freeze", nullptr}}));
  EXPECT_FALSE(shown(s).freeze);
}

TEST(ViewCommands, SheetFlags) {
  auto s = two_sheets();
  EXPECT_EQ(run_ok(s, "view.gridlines", json{{"on", false}}), (json{{"on", false}}));
  EXPECT_FALSE(shown(s).show_gridlines);
  // A text is no boolean: it switches.
  EXPECT_EQ(run_ok(s, "view.gridlines", json{{"on", "false"}}), (json{{"on", true}}));
  run_ok(s, "view.headings", json::object());
  run_ok(s, "view.headings", json::object());
  EXPECT_TRUE(shown(s).show_headings);
  run_ok(s, "view.showZeros", json{{"on", 1}});
  EXPECT_FALSE(shown(s).show_zeros);
  run_ok(s, "view.rightToLeft", json{{"on", true}});
  EXPECT_TRUE(shown(s).right_to_left);
  run_ok(s, "pageLayout.printGridlines", json::object());
  run_ok(s, "pageLayout.printHeadings", json{{"on", true}});
  EXPECT_TRUE(print_of(s).gridlines);
  EXPECT_TRUE(print_of(s).headings);
  ASSERT_TRUE(s.run("edit.undo", nullptr));
  EXPECT_FALSE(print_of(s).headings);
}

TEST(ViewCommands, ZoomKeepsACleanDocumentClean) {
  struct Case {
    json percent;
    int stored;
  };
  const std::vector<Case> cases = {{150.9, 150}, {5, 10}, {1000, 400}, {9.99, 10}, {400.5, 400}};
  auto s = two_sheets();
  ASSERT_FALSE(s.docs[0].dirty());
  for (const auto& c : cases) {
    EXPECT_EQ(run_ok(s, "view.zoom", json{{"percent", c.percent}}), (json{{"zoom", c.stored}}));
    EXPECT_EQ(shown(s).zoom, c.stored);
  }
  EXPECT_FALSE(s.docs[0].dirty());
  // A viewing preference: no undo step, and the change counter stays.
  EXPECT_TRUE(s.docs[0].undo.empty());
  const auto version = s.docs[0].version;
  run_ok(s, "view.zoom", json{{"percent", 55}});
  EXPECT_EQ(s.docs[0].version, version);
  EXPECT_EQ(run_err(s, "view.zoom", json{{"percent", "150"}}), run_err(s, "view.zoom", json::object()));
  EXPECT_NE(run_err(s, "view.zoom", json::object()).find("missing `percent`"), std::string::npos);
  EXPECT_EQ(run_ok(s, "view.zoom100", json{{"percent", 30}}), (json{{"zoom", 100}}));
  // An edited document stays edited.
  run_ok(s, "view.gridlines", json::object());
  run_ok(s, "view.zoom", json{{"percent", 80}});
  EXPECT_TRUE(s.docs[0].dirty());
}

TEST(ViewCommands, ZoomToSelection) {
  auto s = two_sheets();
  // Columns A:C are 64 wide each (192), rows 1:5 20 high each (100).
  s.docs[0].sel.ranges = {*RangeRef::parse("A1:C5")};
  // min(1200 / 192, 700 / 100) is 625 %, above the largest zoom.
  EXPECT_EQ(run_ok(s, "view.zoomToSelection", json::object()), (json{{"zoom", 400}}));
  s.docs[0].sel.ranges = {*RangeRef::parse("A1:C5")};
  EXPECT_EQ(run_ok(s, "view.zoomToSelection", json{{"viewWidth", 384}, {"viewHeight", 700}}), (json{{"zoom", 200}}));
  s.docs[0].sel.ranges = {};
  s.docs[0].sel.active = at("B2");
  EXPECT_EQ(run_ok(s, "view.zoomToSelection", json::object()), (json{{"zoom", 400}}));
  EXPECT_EQ(run_ok(s, "view.zoomToSelection", json{{"viewWidth", 640}, {"viewHeight", "x"}}), (json{{"zoom", 400}}));
  EXPECT_EQ(run_ok(s, "view.zoomToSelection", json{{"viewWidth", 32}}), (json{{"zoom", 50}}));
}

TEST(ViewCommands, FormulaBarNeedsNoWorkbook) {
  tabulex_engine::Session s;
  EXPECT_EQ(run_ok(s, "view.formulaBar", json::object()), (json{{"on", false}}));
  EXPECT_EQ(run_ok(s, "view.formulaBar", json{{"on", false}}), (json{{"on", false}}));
  EXPECT_EQ(run_ok(s, "view.formulaBar", json{{"on", "yes"}}), (json{{"on", true}}));
  EXPECT_TRUE(s.journal.empty());
  EXPECT_FALSE(s.run("view.zoom", json{{"percent", 100}}));
}

TEST(ViewCommands, Theme) {
  auto s = two_sheets();
  auto theme = [&] { return s.docs[0].wb->theme; };
  run_ok(s, "pageLayout.theme", json{{"name", "ocean"}});
  EXPECT_EQ(theme().name, "ocean");
  EXPECT_EQ(theme().colors[1], 0x0B1E2Du);
  run_ok(s, "pageLayout.theme", json{{"majorFont", "Georgia"}});
  EXPECT_EQ(theme().name, "Mirtel");
  EXPECT_EQ(theme().colors[3], 0x0E2841u);
  EXPECT_EQ(theme().major_font, "Georgia");
  EXPECT_EQ(theme().minor_font, "Calibri");
  json twelve = json::array();
  for (int i = 0; i < 12; ++i) twelve.push_back(i % 3 == 0 ? "#1F2328" : i % 3 == 1 ? "##1f2328" : "+1F2328");
  EXPECT_EQ(run_ok(s, "pageLayout.theme", json{{"name", "Custom"}, {"colors", twelve}}), json(nullptr));
  EXPECT_EQ(theme().name, "Custom");
  for (auto c : theme().colors) EXPECT_EQ(c, 0x1F2328u);
  json eleven = twelve;
  eleven[4] = "-1";
  EXPECT_NE(run_err(s, "pageLayout.theme", json{{"name", "Custom"}, {"colors", eleven}}).find("unknown theme `Custom`"),
            std::string::npos);
  eleven.erase(4);
  run_ok(s, "pageLayout.theme", json{{"name", "Slate"}, {"colors", eleven}});
  EXPECT_EQ(theme().colors[1], 0x1F2328u);
  EXPECT_EQ(theme().colors[4], 0x4F6D8Au);

  using tabulex_engine::cmd::view::theme_color;
  EXPECT_EQ(theme_color("1F2328"), 0x1F2328u);
  EXPECT_EQ(theme_color("FFFFFFFF"), 0xFFFFFFFFu);
  for (const char* bad : {"", "#", "+", "++1", "-1", "1G", "100000000", "0x12"}) EXPECT_FALSE(theme_color(bad)) << bad;
}

TEST(ViewCommands, PageSetup) {
  auto s = two_sheets();
  const auto answer = run_ok(s, "pageLayout.orientation", json{{"orientation", "landscape"}});
  EXPECT_EQ(answer, json(nullptr));
  EXPECT_EQ(print_of(s).orientation, Orientation::Landscape);
  run_ok(s, "pageLayout.orientation", json{{"orientation", "Landscape"}});
  EXPECT_EQ(print_of(s).orientation, Orientation::Portrait);
  run_ok(s, "pageLayout.size", json{{"paper", " A4"}});
  EXPECT_EQ(print_of(s).paper, " A4");
  run_ok(s, "pageLayout.size", json{{"paper", 4}});
  EXPECT_EQ(print_of(s).paper, "Letter");

  struct Margins {
    json params;
    std::array<float, 6> after;
  };
  const std::vector<Margins> margins = {
      {json{{"preset", "wide"}, {"left", 0.5}}, {0.5f, 1, 1, 1, 0.5f, 0.5f}},
      {json{{"left", 25}}, {20, 1, 1, 1, 0.5f, 0.5f}},
      {json{{"left", -1}, {"footer", "2"}}, {0, 1, 1, 1, 0.5f, 0.5f}},
      {json{{"preset", "Narrow"}}, {0, 1, 1, 1, 0.5f, 0.5f}},
      {json{{"preset", "narrow"}, {"top", 2}}, {0.25f, 0.25f, 2, 0.75f, 0.3f, 0.3f}},
  };
  for (const auto& m : margins) {
    run_ok(s, "pageLayout.margins", m.params);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(print_of(s).margins[i].value(), m.after[i]) << m.params.dump();
  }

  struct Scale {
    json params;
    int scale;
    std::optional<std::pair<int, int>> fit;
  };
  using P = std::pair<int, int>;
  const std::vector<Scale> scales = {
      {json{{"scale", 5}}, 10, std::nullopt},
      {json{{"scale", 1000}}, 400, std::nullopt},
      {json{{"width", 1}, {"height", 0}}, 400, P{1, 0}},
      {json{{"scale", 80}}, 80, std::nullopt},
      {json{{"scale", 55.9}}, 55, std::nullopt},
      {json{{"height", 2.0}}, 55, P{0, 0}},
      {json{{"width", 70000}}, 55, P{32767, 0}},
      {json{{"width", nullptr}}, 55, P{0, 0}},
      {json{{"scale", 90}, {"width", 2}}, 90, P{2, 0}},
      {json::object(), 90, P{2, 0}},
  };
  for (const auto& c : scales) {
    EXPECT_EQ(run_ok(s, "pageLayout.scaleToFit", c.params), json(nullptr));
    EXPECT_EQ(print_of(s).scale, c.scale) << c.params.dump();
    const auto fit = print_of(s).fit_to;
    EXPECT_EQ(fit.has_value(), c.fit.has_value()) << c.params.dump();
    if (fit && c.fit) EXPECT_EQ((P{fit->first, fit->second}), *c.fit) << c.params.dump();
  }
}

TEST(ViewCommands, PrintAreaAndTitles) {
  auto s = two_sheets();
  run_ok(s, "pageLayout.printArea", json{{"range", "Sheet2!A1:D20"}});
  EXPECT_EQ(print_of(s).print_area, RangeRef::parse("A1:D20"));
  EXPECT_FALSE(shown(s, 1).print.print_area);
  run_ok(s, "pageLayout.printArea", json{{"range", "A1:B2,D4"}});
  EXPECT_EQ(print_of(s).print_area, RangeRef::parse("A1:B2"));
  EXPECT_NE(run_err(s, "pageLayout.printArea", json{{"clear", true}, {"range", "A1:?"}}).find("not a range: `A1:?`"),
            std::string::npos);
  run_ok(s, "pageLayout.printArea", json{{"clear", "yes"}, {"cell", "C3"}});
  EXPECT_EQ(print_of(s).print_area, RangeRef::parse("C3"));
  s.docs[0].sel.ranges = {*RangeRef::parse("B2:C4"), *RangeRef::parse("E5")};
  run_ok(s, "pageLayout.printArea", json::object());
  EXPECT_EQ(print_of(s).print_area, RangeRef::parse("B2:C4"));
  run_ok(s, "pageLayout.printArea", json{{"clear", true}});
  EXPECT_FALSE(print_of(s).print_area);

  using P = std::pair<std::uint32_t, std::uint32_t>;
  run_ok(s, "pageLayout.printTitles", json{{"rows", "1:2"}, {"cols", "A:B"}});
  EXPECT_EQ(print_of(s).title_rows, (P{0, 1}));
  EXPECT_EQ(print_of(s).title_cols, (P{0, 1}));
  run_ok(s, "pageLayout.printTitles", json{{"cols", "A:A"}});
  EXPECT_EQ(print_of(s).title_cols, (P{0, 0}));
  EXPECT_FALSE(print_of(s).title_rows);
  run_ok(s, "pageLayout.printTitles", json{{"rows", "A2:C4"}, {"cols", "nonsense"}});
  EXPECT_EQ(print_of(s).title_rows, (P{1, 3}));
  EXPECT_FALSE(print_of(s).title_cols);
  run_ok(s, "pageLayout.printTitles", json::object());
  EXPECT_FALSE(print_of(s).title_rows);
}

TEST(ViewCommands, PageBreaks) {
  auto s = two_sheets();
  using V = std::vector<std::uint32_t>;
  struct Case {
    json params;
    V rows;
    V cols;
  };
  const std::vector<Case> cases = {
      {json{{"cell", "C5"}}, {4}, {2}},
      {json{{"cell", "C5"}, {"insert", true}}, {4}, {2}},
      {json{{"cell", "A10"}}, {4, 9}, {2}},
      {json{{"cell", "D1"}}, {4, 9}, {2, 3}},
      {json{{"cell", "A1"}}, {4, 9}, {2, 3}},
      {json{{"cell", "A3"}, {"remove", "yes"}}, {2, 4, 9}, {2, 3}},
      {json{{"cell", "C5"}, {"remove", true}}, {2, 9}, {3}},
      {json{{"cell", "A8"}, {"remove", true}, {"insert", true}}, {2, 7, 9}, {3}},
      {json{{"reset", true}, {"insert", true}}, {}, {}},
  };
  for (const auto& c : cases) {
    run_ok(s, "pageLayout.breaks", c.params);
    EXPECT_EQ(print_of(s).row_breaks, c.rows) << c.params.dump();
    EXPECT_EQ(print_of(s).col_breaks, c.cols) << c.params.dump();
  }
  s.docs[0].sel.active = at("B2");
  run_ok(s, "pageLayout.breaks", json::object());
  EXPECT_EQ(print_of(s).row_breaks, (V{1}));
  EXPECT_NE(run_err(s, "pageLayout.breaks", json{{"cell", "Sheet2!B2"}}).find("names a sheet other"),
            std::string::npos);
}

TEST(ViewCommands, HeaderFooter) {
  auto s = two_sheets();
  auto r = run_ok(s, "pageLayout.headerFooter", json{{"header", "&C&P"}, {"footer", "&CPage &P of &N"}});
  EXPECT_EQ(r, (json{{"header", "&C&P"},
                     {"footer", "&CPage &P of &N"},
                     {"differentFirst", false},
                     {"differentOddEven", false},
                     {"firstHeader", ""},
                     {"firstFooter", ""},
                     {"evenHeader", ""},
                     {"evenFooter", ""}}));
  r = run_ok(s, "pageLayout.headerFooter",
             json{{"part", "footer"}, {"section", "right"}, {"text", "Page &[Page] of &[Pages]"}});
  EXPECT_EQ(r["footer"], "&CPage &P of &N&RPage &P of &N");
  r = run_ok(s, "pageLayout.headerFooter", json{{"section", "left"}, {"text", "&\"Arial,Bold\"Draft"}});
  EXPECT_EQ(r["header"], "&L&\"Arial,Bold\"Draft&C&P");
  r = run_ok(s, "pageLayout.headerFooter", json{{"section", "centre"}, {"text", "&[Tab]"}});
  EXPECT_EQ(r["header"], "&L&\"Arial,Bold\"Draft&C&A");
  r = run_ok(s, "pageLayout.headerFooter", json{{"part", "header"}, {"section", "left"}});
  r = run_ok(s, "pageLayout.headerFooter", json{{"part", "header"}});
  EXPECT_EQ(r["header"], "");
  r = run_ok(s, "pageLayout.headerFooter", json{{"part", "header"}, {"page", "first"}, {"text", "Cover"}});
  EXPECT_EQ(r["firstHeader"], "&CCover");
  EXPECT_EQ(r["differentFirst"], false);
  r = run_ok(s, "pageLayout.headerFooter", json{{"evenFooter", "plain"}, {"differentOddEven", true}});
  r = run_ok(s, "pageLayout.headerFooter", json{{"part", "footer"}, {"page", "even"}, {"section", "right"}});
  EXPECT_EQ(r["evenFooter"], "&Cplain");
  EXPECT_EQ(r["differentOddEven"], true);
  r = run_ok(s, "pageLayout.headerFooter", json{{"header", std::string(300, 'x')}, {"footer", 7}});
  EXPECT_EQ(r["header"], std::string(255, 'x'));
  EXPECT_EQ(run_ok(s, "pageLayout.headerFooter", json::object()), r);
  r = run_ok(s, "pageLayout.headerFooter", json{{"sheet", "Sheet2"}, {"header", "two"}});
  EXPECT_EQ(shown(s, 1).print.header, "two");

  struct Bad {
    json params;
    const char* message;
  };
  const std::vector<Bad> bad = {
      {json{{"part", "Header"}}, "`part` must be header or footer, not `Header`"},
      {json{{"section", "middle"}}, "`section` must be left, center or right, not `middle`"},
      {json{{"section", "left"}, {"page", "last"}}, "`page` must be odd, even or first, not `last`"},
      {json{{"sheet", "Nope"}}, "no sheet named `Nope`"},
  };
  for (const auto& b : bad) {
    EXPECT_NE(run_err(s, "pageLayout.headerFooter", b.params).find(b.message), std::string::npos) << b.params.dump();
  }
}

TEST(PageCodes, PaperFieldsAndSections) {
  using namespace tabulex_engine::cmd::print;
  EXPECT_EQ(known_paper(" US-Letter "), (std::pair{612.0, 792.0}));
  EXPECT_EQ(known_paper("A_4"), (std::pair{595.28, 841.89}));
  EXPECT_EQ(known_paper("11x17"), (std::pair{792.0, 1224.0}));
  EXPECT_FALSE(known_paper("A6"));
  EXPECT_EQ(fields_to_codes("Page &[Page] of &[Pages] &&[Page] &[page]"), "Page &P of &N &&[Page] &[page]");
  EXPECT_EQ(split_header_footer("mid&lleft&Rright&\"Arial\"x&&y"), (Sections{"left", "mid", "right&\"Arial\"x&&y"}));
  EXPECT_EQ(split_header_footer("&\"Arial&L"), (Sections{"", "&\"Arial&L", ""}));
  EXPECT_EQ(join_header_footer({"", "c", "r"}), "&Cc&Rr");
  EXPECT_EQ(first_chars("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
}

}  // namespace
