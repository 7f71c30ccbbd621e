#include "tabulex/model/sheet_json.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tabulex_model::sheet {
namespace {

using cell::Cell;
using cell::CellPicture;
using cell::Formula;
using features::LineInfo;
using nlohmann::ordered_json;
using support::json::from_bytes;
using support::json::from_text;
using support::json::to_string;

template <class T>
std::string error_of(std::string_view text) {
  auto r = from_text<T>(text);
  return r ? std::string("read") : r.error().message;
}

ordered_json new_sheet_json() { return ordered_json::parse(to_string(Sheet("Sheet1")).value()); }

TEST(SheetJson, NewSheetKeysAndValues) {
  std::string text = to_string(Sheet("Sheet1")).value();
  ordered_json j = ordered_json::parse(text);
  std::vector<std::string> keys;
  for (auto& [k, v] : j.items()) keys.push_back(k);
  const std::vector<std::string> expected = {"name",
                                             "cells",
                                             "cols",
                                             "rows",
                                             "default_col_width",
                                             "default_row_height",
                                             "merges",
                                             "freeze",
                                             "tab_color",
                                             "visibility",
                                             "show_gridlines",
                                             "show_headings",
                                             "show_formulas",
                                             "show_zeros",
                                             "right_to_left",
                                             "zoom",
                                             "cond_formats",
                                             "validations",
                                             "tables",
                                             "autofilter",
                                             "comments",
                                             "hyperlinks",
                                             "charts",
                                             "images",
                                             "shapes",
                                             "sparklines",
                                             "slicers",
                                             "pivots",
                                             "protection",
                                             "print",
                                             "view_active",
                                             "view_top_left",
                                             "view"};
  EXPECT_EQ(keys, expected);
  EXPECT_NE(text.find("\"default_col_width\": 64.0"), std::string::npos);
  EXPECT_NE(text.find("\"default_row_height\": 20.0"), std::string::npos);
  EXPECT_NE(text.find("\"cells\": {\n    \"bands\": {},\n    \"len\": 0\n  }"), std::string::npos);
  EXPECT_NE(text.find("\"margins\": [\n      0.7,\n      0.7,\n      0.75,\n      0.75,\n      0.3,\n      0.3\n    ]"),
            std::string::npos);
  EXPECT_EQ(j["visibility"], "Visible");
  EXPECT_EQ(j["view"], "normal");
  EXPECT_EQ(j["zoom"], 100);
  EXPECT_TRUE(j["freeze"].is_null());
  EXPECT_EQ(j["print"].size(), 24u);
  EXPECT_EQ(j["view_active"], ordered_json::parse(R"({"row": 0, "col": 0})"));
  EXPECT_EQ(from_text<Sheet>(text).value(), Sheet("Sheet1"));
  EXPECT_EQ(from_bytes<Sheet>(text).value(), Sheet("Sheet1"));
}

TEST(SheetJson, OnlyRequiredKeys) {
  ordered_json j = new_sheet_json();
  for (const char* k : {"freeze", "tab_color", "autofilter", "slicers", "pivots", "protection", "view"}) j.erase(k);
  EXPECT_EQ(from_text<Sheet>(j.dump()).value(), Sheet("Sheet1"));
}

TEST(SheetJson, ReadErrors) {
  auto without = [](std::initializer_list<const char*> keys) {
    ordered_json j = new_sheet_json();
    for (const char* k : keys) j.erase(k);
    return j.dump();
  };
  EXPECT_EQ(error_of<Sheet>(without({"zoom"})).substr(0, 21), "missing field `zoom`");
  EXPECT_EQ(error_of<Sheet>(without({"cells", "zoom"})).substr(0, 22), "missing field `cells`");
  std::string dup = new_sheet_json().dump();
  dup.insert(1, R"("name": "x", )");
  EXPECT_EQ(error_of<Sheet>(dup).substr(0, 22), "duplicate field `name`");
  ordered_json renamed = new_sheet_json();
  renamed["Name"] = renamed["name"];
  renamed.erase("name");
  EXPECT_EQ(error_of<Sheet>(renamed.dump()).substr(0, 21), "missing field `name`");
  for (const char* v : {"\"x\"", "5", "null"}) {
    EXPECT_NE(error_of<Sheet>(v).find("expected struct Sheet"), std::string::npos) << v;
  }
}

TEST(SheetJson, MemberValues) {
  struct Case {
    const char* key;
    const char* value;
    bool reads;
  };
  const Case cases[] = {
      {"freeze", "null", true},
      {"freeze", "[2, 1]", true},
      {"freeze", "[2]", false},
      {"freeze", "[1, 2, 3]", false},
      {"freeze", "[-1, 0]", false},
      {"freeze", "[4294967296, 0]", false},
      {"slicers", "null", false},
      {"edit_ranges", "[]", true},
      {"zoom", "65536", false},
      {"zoom", "-1", false},
      {"zoom", "100.5", false},
      {"zoom", "0", true},
      {"visibility", "\"hidden\"", false},
      {"visibility", R"({"VeryHidden": null})", true},
      {"view", "\"pageLayout\"", true},
      {"default_col_width", "1e60", false},
      {"tab_color", R"({"Theme": [4, -250]})", true},
      {"unknown", "[1, {}]", true},
  };
  for (const auto& c : cases) {
    ordered_json j = new_sheet_json();
    j[c.key] = ordered_json::parse(c.value);
    auto read = from_text<Sheet>(j.dump());
    EXPECT_EQ(bool(read), c.reads) << c.key << " " << c.value << " " << (read ? "" : read.error().message);
  }
  ordered_json j = new_sheet_json();
  j["freeze"] = ordered_json::parse("[2, 1]");
  j["edit_ranges"] = ordered_json::array();
  Sheet s = from_text<Sheet>(j.dump()).value();
  EXPECT_EQ(s.freeze, (std::pair<std::uint32_t, std::uint32_t>{2, 1}));
  EXPECT_EQ(to_string(s).value().find("edit_ranges"), std::string::npos);
}

TEST(SheetJson, ArrayForm) {
  std::string text = to_string(Sheet("Sheet1")).value();
  ordered_json obj = ordered_json::parse(text);
  ordered_json arr = ordered_json::array();
  for (auto& [k, v] : obj.items()) {
    if (k == "slicers") continue;
    arr.push_back(v);
    if (k == "cells") arr.push_back(ordered_json::array());       // cell_pictures
    if (k == "sparklines") arr.push_back(ordered_json::array());  // slicers
    if (k == "protection") arr.push_back(ordered_json::array());  // edit_ranges
  }
  ASSERT_EQ(arr.size(), 35u);
  EXPECT_EQ(from_text<Sheet>(arr.dump()).value(), Sheet("Sheet1"));
  arr.erase(34);
  EXPECT_EQ(from_text<Sheet>(arr.dump()).value().view, SheetViewMode::normal);
  arr.erase(33);
  EXPECT_EQ(error_of<Sheet>(arr.dump()).substr(0, 53), "invalid length 33, expected struct Sheet with 35 elem");
  ordered_json long_arr = ordered_json::parse(arr.dump());
  long_arr.push_back(obj["view_top_left"]);
  long_arr.push_back("normal");
  long_arr.push_back(1);
  EXPECT_FALSE(from_text<Sheet>(long_arr.dump()));
}

TEST(SheetJson, RoundTripOfAFilledSheet) {
  Sheet s("Data");
  s.set_value(0, 0, Value::number(1.5));
  s.set_value(70, 2, Value::text("x"));
  Cell f = Cell::with_formula(Formula::stored("SUM(A1:A3)", RangeRef(CellRef{0, 5}, CellRef{2, 5})));
  f.value = Value::number(6);
  f.style = 3;
  s.set_cell(0, 5, f);
  s.set_style(9, 9, 4);
  s.set_picture(2, 2, std::make_shared<CellPicture>(CellPicture{{0, 1, 2, 250}, "image/png", "alt"}));
  s.set_picture(6, 0, std::make_shared<CellPicture>(CellPicture{{}, "image/jpeg", ""}));
  s.rows[4].size = 30.0f;
  s.cols[2].hidden = true;
  s.cols[2].style = 5;
  s.merges.push_back(RangeRef(CellRef{1, 1}, CellRef{2, 3}));
  s.tab_color = style::Color::rgb(0xFF0000);
  s.freeze = {{1, 0}};
  s.zoom = 85;
  s.view = SheetViewMode::pageBreakPreview;
  s.view_active = CellRef{3, 4};
  s.print.orientation = features::Orientation::Landscape;
  s.print.print_area = RangeRef(CellRef{0, 0}, CellRef{9, 9});
  s.print.row_breaks = {10, 20};
  auto comment =
      from_text<features::Comment>(
          R"({"author": "me", "text": "hi", "replies": [], "threaded": false, "resolved": false, "visible": false})")
          .value();
  s.comments[CellRef{1, 0}] = comment;
  s.comments[CellRef{0, 1}] = comment;
  s.tables.push_back(
      from_text<features::Table>(
          R"({"id": 1, "name": "T", "range": {"start": {"row": 0, "col": 0}, "end": {"row": 5, "col": 2}}, "header_row": true, "totals_row": true, "columns": [], "style": "", "banded_rows": true, "banded_cols": false, "first_col": false, "last_col": false, "filter_button": true, "filter": [[0, {"Values": [[], true]}]]})")
          .value());
  s.spills.place(CellRef{0, 0}, RangeRef(CellRef{0, 0}, CellRef{0, 1}),  // never saved
                 std::make_shared<const tabulex_core::value::Array>(
                     tabulex_core::value::Array::row({Value::number(1), Value::number(2)})));
  std::string text = to_string(s).value();
  EXPECT_LT(text.find("\"B1\""), text.find("\"A2\""));
  EXPECT_LT(text.find("\"cell_pictures\""), text.find("\"cols\""));
  Sheet back = from_text<Sheet>(text).value();
  EXPECT_TRUE(back.spills.empty());
  s.spills.clear();
  EXPECT_EQ(to_string(s).value(), text);  // spills leave the JSON form byte for byte as it is
  EXPECT_EQ(back, s);
  EXPECT_EQ(back.tables[0].range, RangeRef(CellRef{0, 0}, CellRef{5, 2}));
  EXPECT_TRUE(back.tables[0].totals_row);
  EXPECT_EQ(back.tables[0].filter.size(), 1u);
  EXPECT_EQ(to_string(back).value(), text);
  // Nothing read is shared with the sheet that was written.
  EXPECT_NE(back.cells.bands()[0].second, s.cells.bands()[0].second);
  EXPECT_NE(back.cell_pictures.begin()->second, s.cell_pictures.begin()->second);
}

TEST(SheetJson, PictureMap) {
  ordered_json j = new_sheet_json();
  auto pic = [](const char* alt) {
    return ordered_json::parse(std::string(R"({"data": "AQI=\n", "mime": "image/png", "alt": ")") + alt + "\"}");
  };
  j["cell_pictures"] = ordered_json::array({
      ordered_json::array({ordered_json::parse(R"({"row": 6, "col": 0})"), pic("a")}),
      ordered_json::array({ordered_json::parse(R"({"row": 2, "col": 2})"), pic("b")}),
      ordered_json::array({ordered_json::parse(R"({"row": 6, "col": 0})"), pic("c")}),
  });
  Sheet s = from_text<Sheet>(j.dump()).value();
  ASSERT_EQ(s.cell_pictures.size(), 2u);
  EXPECT_EQ(s.cell_pictures.begin()->first, (CellRef{2, 2}));
  EXPECT_EQ(s.cell_pictures.at(CellRef{6, 0})->alt, "c");
  EXPECT_EQ(s.cell_pictures.at(CellRef{6, 0})->data, (std::vector<std::uint8_t>{1, 2}));
  j["cell_pictures"][0][1]["data"] = "AQ*=";
  EXPECT_NE(error_of<Sheet>(j.dump()).find("invalid base64"), std::string::npos);
}

TEST(SheetJson, CommentKeys) {
  ordered_json j = new_sheet_json();
  const auto note = [](const char* text) {
    return ordered_json::parse(std::string(R"({"author": "a", "text": ")") + text +
                               R"(", "replies": [], "threaded": false, "resolved": false, "visible": false})");
  };
  j["comments"] = ordered_json::object({{"A1", note("1")}, {"$A$1", note("2")}});
  EXPECT_EQ(from_text<Sheet>(j.dump()).value().comments.size(), 1u);
  // Keys are taken in byte order: "A1" sorts after "$A$1" and wins.
  EXPECT_EQ(from_text<Sheet>(j.dump()).value().comments.at(CellRef{0, 0}).text, "1");
  for (const char* bad : {"AAAA1", "A0"}) {
    j["comments"] = ordered_json::object({{bad, note("x")}});
    EXPECT_EQ(error_of<Sheet>(j.dump()).substr(0, 26 + std::strlen(bad)),
              std::string("invalid cell reference `") + bad + "`")
        << bad;
  }
}

TEST(SheetJson, SheetList) {
  EXPECT_EQ(to_string(SheetList{}).value(), "[]");
  EXPECT_TRUE(from_text<SheetList>("[]").value().empty());
  std::string one = to_string(Sheet("A")).value();
  auto list = from_text<SheetList>("[" + one + ", " + one + "]").value();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].use_count(), 1);
  EXPECT_FALSE(from_text<SheetList>("[" + one + ", 5]"));
}

TEST(StoreJson, Form) {
  store::CellStore s;
  s.set(70, 2, Cell::of(Value::number(1)));
  std::string text = to_string(s, support::json::Layout::Compact).value();
  EXPECT_EQ(
      text,
      R"({"bands":{"1":{"rows":{"70":{"2":{"value":{"t":"Number","v":1.0},"formula":null,"style":0}}}}},"len":1})");
  EXPECT_EQ(from_text<store::CellStore>(text).value().get(70, 2)->value, Value::number(1));
  EXPECT_EQ(to_string(store::CellStore{}, support::json::Layout::Compact).value(), R"({"bands":{},"len":0})");
}

TEST(StoreJson, ReadingTakesWhatIsWritten) {
  const std::pair<const char*, const char*> errors[] = {
      {R"({"bands": {"x": {"rows": {}}}, "len": 0})", "invalid value"},
      {R"({"bands": {}})", "missing field `len`"},
      {R"({"len": 0})", "missing field `bands`"},
      {R"({"bands": {}, "len": -1})", "invalid value"},
      {R"({"bands": {"0": {}}, "len": 0})", "missing field `rows`"},
      {R"({"bands": {"0": []}, "len": 0})", "invalid length 0, expected struct Band with 1 element"},
      {R"([{}])", "invalid length 1, expected struct CellStore with 2 elements"},
      {R"("x")", "invalid type: string \"x\", expected struct CellStore"},
  };
  for (auto [text, message] : errors) {
    EXPECT_EQ(error_of<store::CellStore>(text).substr(0, std::strlen(message)), message) << text;
  }
  const char* cell1 = R"({"value": {"t": "Number", "v": 1}, "style": 0})";
  const char* cell2 = R"({"value": {"t": "Number", "v": 2}, "style": 0})";
  auto s = from_text<store::CellStore>(std::string(R"({"extra": 1, "bands": {"0": {"rows": {"3": {"1": )") + cell1 +
                                       R"(, "1": )" + cell2 + R"(}}}, "1": {"rows": {"5": {"0": )" + cell1 +
                                       R"(}, "70": {}}}}, "len": 99})")
               .value();
  EXPECT_EQ(s.get(3, 1)->value, Value::number(2));
  EXPECT_EQ(s.get(5, 0), nullptr);  // stored under a band it does not belong to
  EXPECT_EQ(s.len(), 2u);           // recounted, never trusted
  s.remove(3, 1);
  s.remove(3, 1);
  EXPECT_EQ(s.len(), 1u);
  auto arr = from_text<store::CellStore>(R"([{"0": [{"0": {"0": [{"t": "Bool", "v": true}, null, 2]}}]}, 1])").value();
  EXPECT_EQ(arr.get(0, 0)->style, 2u);
}

TEST(CellJson, Forms) {
  Cell c = Cell::with_formula(Formula::stored("=A1"));
  EXPECT_EQ(to_string(c, support::json::Layout::Compact).value(),
            R"({"value":{"t":"Empty"},"formula":{"text":"=A1","array":null},"style":0})");
  auto back = from_text<Cell>(to_string(c).value()).value();
  EXPECT_EQ(back.formula->text, "=A1");
  EXPECT_EQ(back.formula->parsed, nullptr);
  EXPECT_EQ(back, c);
  EXPECT_EQ(from_text<Cell>(R"({"value": {"t": "Empty"}, "style": 1, "x": 2})").value().formula, nullptr);
  EXPECT_EQ(from_text<Cell>(R"({"value": {"t": "Empty"}, "formula": null, "style": 1})").value().formula, nullptr);
  EXPECT_EQ(error_of<Cell>(R"({"value": {"t": "Empty"}})").substr(0, 22), "missing field `style`");
  EXPECT_EQ(error_of<Cell>(R"({"style": 0})").substr(0, 22), "missing field `value`");
  EXPECT_EQ(error_of<Cell>(R"([{"t": "Empty"}, null])"), "invalid length 2, expected struct Cell with 3 elements");
  EXPECT_EQ(from_text<Formula>(R"({"text": "A1"})").value().array, std::nullopt);
  EXPECT_EQ(error_of<Formula>(R"(["A1"])"), "invalid length 1, expected struct Formula with 2 elements");
  EXPECT_EQ(error_of<CellPicture>(R"({"data": "", "mime": ""})").substr(0, 20), "missing field `alt`");
  EXPECT_EQ(error_of<CellPicture>("[\"\", \"\"]"), "invalid length 2, expected struct CellPicture with 3 elements");
  Cell inf = Cell::of(Value::number(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(to_string(inf));  // a non-finite value never reaches a file
}

TEST(LineJson, Records) {
  EXPECT_EQ(to_string(LineInfo{}, support::json::Layout::Compact).value(),
            R"({"size":null,"hidden":false,"outline":0,"collapsed":false,"style":null,"custom":false})");
  LineInfo hidden;
  hidden.hidden = true;
  EXPECT_EQ(from_text<LineInfo>(R"({"hidden": true, "outline": 0, "collapsed": false})").value(), hidden);
  EXPECT_EQ(error_of<LineInfo>(R"({"size": 30, "outline": 1, "collapsed": false})"), "missing field `hidden`");
  EXPECT_EQ(error_of<LineInfo>(R"({"hidden": false})"), "missing field `outline`");
  EXPECT_EQ(error_of<LineInfo>(R"({"hidden": true, "hidden": false, "outline": 0, "collapsed": false})").substr(0, 24),
            "duplicate field `hidden`");
  EXPECT_EQ(from_text<LineInfo>(R"({"height": 1, "hidden": false, "outline": 0, "collapsed": false})").value(),
            LineInfo{});
  for (const char* bad : {R"({"hidden": false, "outline": 256, "collapsed": false})",
                          R"({"hidden": false, "outline": -1, "collapsed": false})",
                          R"({"hidden": false, "outline": 0, "collapsed": false, "custom": null})"}) {
    EXPECT_FALSE(from_text<LineInfo>(bad)) << bad;
  }
  LineInfo arr = from_text<LineInfo>("[24.5, false, 2, true, 7]").value();
  EXPECT_EQ(arr.size, 24.5f);
  EXPECT_EQ(arr.style, style::StyleId{7});
  EXPECT_FALSE(arr.custom);
  EXPECT_EQ(error_of<LineInfo>("[null, false, 0, false]"),
            "invalid length 4, expected struct LineInfo with 6 elements");
  LineInfo nan;
  nan.size = std::nanf("");
  EXPECT_FALSE(nan == nan);
  EXPECT_EQ(from_text<LineInfo>(to_string(nan).value()).value().size, std::nullopt);
  auto map =
      from_text<features::LineMap>(
          R"({"7": {"hidden": true, "outline": 0, "collapsed": false}, "7": {"hidden": false, "outline": 1, "collapsed": false}})")
          .value();
  EXPECT_EQ(map.at(7).outline, 1);
  for (const char* key : {"-1", "1.5", "x"}) {
    EXPECT_FALSE(from_text<features::LineMap>(std::string("{\"") + key +
                                              R"(": {"hidden": true, "outline": 0, "collapsed": false}})"))
        << key;
  }
}

TEST(PrintJson, DefaultRecord) {
  features::PrintSettings p;
  std::string text = to_string(p, support::json::Layout::Compact).value();
  EXPECT_EQ(
      text,
      R"({"orientation":"Portrait","paper":"Letter","margins":[0.7,0.7,0.75,0.75,0.3,0.3],"print_area":null,"title_rows":null,"title_cols":null,"scale":100,"fit_to":null,"gridlines":false,"headings":false,"center_h":false,"center_v":false,"header":"","footer":"","row_breaks":[],"col_breaks":[],"different_first":false,"different_odd_even":false,"first_header":"","first_footer":"","even_header":"","even_footer":"","hf_scale_with_doc":true,"hf_align_with_margins":true})");
  EXPECT_EQ(from_text<features::PrintSettings>(text).value(), p);
  EXPECT_FALSE(p.has_header_footer());
}

}  // namespace
}  // namespace tabulex_model::sheet
