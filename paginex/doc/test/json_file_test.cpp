// The text document JSON file: key order and omissions, defaults of missing
// keys, the tag of blocks and objects anywhere in their object, the error
// texts, and opening files that break the model's rules.
#include <gtest/gtest.h>

#include "util.hpp"

namespace {

using namespace testutil;

std::vector<std::string> top_keys(const std::string& text) {
  // The keys at indentation 2 of the pretty form.
  std::vector<std::string> out;
  std::size_t pos = 0;
  while ((pos = text.find("\n  \"", pos)) != std::string::npos) {
    const std::size_t start = pos + 4;
    const std::size_t end = text.find('"', start);
    out.push_back(text.substr(start, end - start));
    pos = end;
  }
  return out;
}

TEST(JsonFile, NewDocumentKeysInOrderAndOmissions) {
  const std::string text = file::write_json(Document());
  EXPECT_EQ(top_keys(text), (std::vector<std::string>{"body", "lastSection", "parts", "styles", "numbering", "comments",
                                                      "revisions", "settings", "core", "sources", "customProps"}));
  EXPECT_NE(text.find("\"parts\": {}"), std::string::npos);
  EXPECT_EQ(text.back(), '}');
  EXPECT_NE(text.find("\"start\": \"nextPage\",\n    \"pageW\": 612.0"), std::string::npos);
}

TEST(JsonFile, WrittenAndReadBackCompareEqual) {
  Document d = doc({PB("first"), TB(T({{{"a"}, {"b", "c"}}})), PB("")});
  ASSERT_TRUE(d.format_range(Pos::body(0, 1), Pos::body(0, 3), [](props::CharProps& p) { p.set_font("Serif"); }));
  ASSERT_TRUE(d.insert_object(Pos::body(0, 2), object(R"({"type":"field","instr":"PAGE","result":"3"})"), {}));
  d.parts.mut()[10] = Part{PartKind::TextBox, BlockList{PB("box")}, {}};
  d.parts.mut()[2] = Part{PartKind::Footnote, BlockList{PB("note")}, {}};
  d.parts.mut()[10].body.auto_fit = true;
  d.add_media("\x01\x02\xff", "png");
  const std::string text = file::write_json(d);
  EXPECT_LT(text.find("\"2\": {"), text.find("\"10\": {"));
  EXPECT_NE(text.find("\"body\": {\n        \"vert\": \"horz\",\n        \"anchor\": \"top\",\n"
                      "        \"next\": null,\n        \"inset\": null,\n        \"autoFit\": true\n      }"),
            std::string::npos)
      << text;
  auto back = file::read_json(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->body, d.body);
  EXPECT_EQ(*back->parts, *d.parts);
  EXPECT_EQ(*back->media, *d.media);
  EXPECT_EQ(file::write_json(*back), text);
}

TEST(JsonFile, MissingKeysComeFromANewDocument) {
  auto d = file::read_json("  {}  ");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->body, Document().body);
  EXPECT_EQ(*d->styles, *Document().styles);
  EXPECT_EQ(*d->settings, *Document().settings);
  EXPECT_EQ(*d->last_section, *Document().last_section);
  auto empty = file::read_json(R"({"body": []})");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->body.empty());
  auto opened = file::open_json(R"({"body": []})");
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->body.size(), 1u);
}

TEST(JsonFile, TagAnywhereAndSeparateBlocks) {
  auto d = file::read_json(R"({"body": [{"text": "x", "runs": [{"len": 1}], "kind": "para"},
                                        {"kind": "para", "text": "x", "runs": [{"len": 1}]}]})");
  ASSERT_TRUE(d) << d.error();
  ASSERT_EQ(d->body.size(), 2u);
  EXPECT_EQ(d->body[0], d->body[1]);
  EXPECT_NE(d->body.ref(0).get(), d->body.ref(1).get());
}

TEST(JsonFile, ReadingErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"  ", "EOF while parsing a value at line 1 column 2"},
      {"[1]", "invalid type: integer `1`, expected a sequence at line 1 column 2"},
      {"7", "invalid type: integer `7`, expected struct Document at line 1 column 1"},
      {R"({} x)", "trailing characters at line 1 column 4"},
      {R"({"body": [], "body": []})", "duplicate field `body` at line 1 column 19"},
      {R"({"body": [{"kind": "image"}]})",
       "unknown variant `image`, expected one of `para`, `table` at line 1 column 26"},
      {R"({"body": [{"text": "a", "runs": []}]})", "missing field `kind` at line 1 column 35"},
      {R"({"body": [{"kind": "para", "kind": "para", "text": "a", "runs": []}]})",
       "duplicate field `kind` at line 1 column 33"},
      {R"({"body": ["para"]})",
       "invalid type: string \"para\", expected internally tagged enum Block at line 1 column 16"},
      {R"({"body": [{"kind": "para", "runs": []}]})", "missing field `text` at line 1 column 38"},
      {R"({"body": [{"kind": "para", "text": "", "runs": [{"props": {}}]}]})",
       "missing field `len` at line 1 column 61"},
      {R"({"parts": {"x": {"kind": "header", "blocks": []}}})",
       "invalid value: expected key to be a number in quotes at line 1 column 14"},
      {R"({"parts": {"4294967296": {"kind": "header", "blocks": []}}})",
       "invalid value: integer `4294967296`, expected u32 at line 1 column 23"},
      {R"({"parts": {"1": {"kind": "Header", "blocks": []}}})",
       "unknown variant `Header`, expected one of `header`, `footer`, `footnote`, `endnote`, `comment`, `textBox` at "
       "line 1 column 33"},
      {R"({"parts": {"1": {"kind": "header"}}})", "missing field `blocks` at line 1 column 34"},
      {R"({"parts": {"1": ["header"]}})", "invalid length 1, expected struct Part with 3 elements at line 1 column 26"},
      {R"({"parts": {"1": {"kind": "textBox", "blocks": [], "body": {"inset": [1, 2, 3]}}}})",
       "invalid length 3, expected an array of length 4 at line 1 column 77"},
      {R"({"media": {"a": [1, 256]}})", "invalid value: integer `256`, expected u8 at line 1 column 23"},
      {R"({"media": {"a": ["x"]}})", "invalid type: string \"x\", expected u8 at line 1 column 20"},
  };
  for (const auto& [in, want] : cases) {
    auto d = file::read_json(in);
    EXPECT_EQ(d ? std::string("read") : d.error(), want) << in;
  }
}

TEST(JsonFile, AlsoAcceptedForms) {
  auto d = file::read_json(R"([[["para", "ab", [[2]]]], null, {"1": [{"header": null}, [], {"next": null}]}])");
  ASSERT_FALSE(d);  // a null section properties record is refused
  auto e = file::read_json(R"([[["para", "ab", [[2]]]]])");
  ASSERT_TRUE(e) << e.error();
  EXPECT_EQ(e->body[0].para()->text, "ab");
  auto f = file::read_json(R"({"parts": {"1": [{"footer": null}, [], {"vert": "vert270", "autoColor": "#0a0B0c"}],
                                         "1": ["header", []]}})");
  ASSERT_TRUE(f) << f.error();
  EXPECT_EQ(f->parts->at(1).kind, PartKind::Header);
  auto g = file::read_json(R"({"parts": {"1": [{"footer": null}, [], {"vert": "vert270", "autoColor": "#0a0B0c"}]}})");
  ASSERT_TRUE(g) << g.error();
  EXPECT_EQ(g->parts->at(1).body.vert, props::TextVert::Vert270);
  EXPECT_EQ(g->parts->at(1).body.auto_color, (props::Rgb{10, 11, 12}));
}

TEST(JsonFile, UnknownKeysAreSkipped) {
  auto d = file::read_json(R"({"future": {"x": [1, {"y": null}]},
      "parts": {"3": {"kind": "footer", "blocks": [], "extra": 1,
                      "body": {"vert": "horz", "zzz": true}}}})");
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(d->parts->at(3).kind, PartKind::Footer);
}

TEST(JsonFile, NestingIsBounded) {
  std::string deep(200, '[');
  deep += std::string(200, ']');
  auto d = file::read_json(R"({"body": [{"kind": "para", "text": "", "runs": [], "x": )" + deep + "}]}");
  ASSERT_FALSE(d);
  EXPECT_NE(d.error().find("recursion limit exceeded"), std::string::npos);
}

TEST(JsonFile, OpeningRestoresTheRulesWithoutLosingObjects) {
  const std::string o = "\\ufffc";
  const std::string file = R"({"body": [
      {"kind": "para", "text": "a)" +
                           o + "b" + o + R"(", "runs": [{"len": 99}],
       "objects": [{"type": "bookmarkStart", "name": "kept"}]},
      {"kind": "para", "text": "x", "runs": [],
       "objects": [{"type": "commentStart", "id": 1}, {"type": "commentEnd", "id": 1}]},
      {"kind": "table", "grid": [1], "rows": [{"cells": [{"blocks": []}]}]}],
    "parts": {"2": {"kind": "header", "blocks": []},
              "3": {"kind": "footer", "blocks": [{"kind": "table", "grid": [], "rows": []}]}}})";
  auto raw = file::read_json(file);
  ASSERT_TRUE(raw) << raw.error();
  EXPECT_FALSE(invariant_breaks(*raw).empty());
  auto d = file::open_json(file);
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(invariant_breaks(*d), std::vector<std::string>{});
  EXPECT_EQ(d->body[0].para()->objects.size(), 1u);
  EXPECT_EQ(d->body[0].para()->text, "a" + std::string(para::OBJ) + "b");
  EXPECT_EQ(d->body[1].para()->objects.size(), 2u);
  EXPECT_EQ(d->body[1].para()->text, "x" + std::string(para::OBJ) + std::string(para::OBJ));
  EXPECT_EQ(d->body.size(), 4u);
  // And it edits like any document.
  ASSERT_TRUE(d->delete_range(Pos::body(0, 0), Pos::body(3, 0)));
  EXPECT_TRUE(invariant_breaks(*d).empty());
}

TEST(JsonFile, OpeningRepairsNoteSeparatorsToo) {
  const std::string file = R"({"footnoteSeparators": {"separator": [],
      "continuationNotice": [{"kind": "table", "grid": [1], "rows": [{"cells": [{"blocks": []}]}]}]},
    "endnoteSeparators": {"continuationSeparator": [{"kind": "para", "text": "ab", "runs": [{"len": 1}]}]}})";
  auto raw = file::read_json(file);
  ASSERT_TRUE(raw) << raw.error();
  EXPECT_EQ(invariant_breaks(*raw), (std::vector<std::string>{
                                        "Footnote separator []: empty block list",
                                        "Footnote continuation notice []: block list ends with a table",
                                        "Footnote continuation notice [0/0/0]: empty block list",
                                        "Endnote continuation separator 0: runs cover 1 of 2 bytes",
                                    }));
  auto d = file::open_json(file);
  ASSERT_TRUE(d) << d.error();
  EXPECT_EQ(invariant_breaks(*d), std::vector<std::string>{});
  EXPECT_EQ(d->endnote_separators->continuation_separator->front().para()->text, "ab");
}

TEST(JsonFile, OpeningRefusesNestingBeyondTheBounds) {
  std::string blocks = R"([{"kind":"para","text":"x","runs":[]}])";
  for (int i = 0; i < 17; ++i) {
    blocks = R"([{"kind":"table","grid":[],"rows":[{"cells":[{"blocks":)" + blocks +
             R"(}]}]},{"kind":"para","text":"","runs":[]}])";
  }
  auto d = file::open_json(R"({"body":)" + blocks + "}");
  ASSERT_FALSE(d);
  EXPECT_EQ(d.error(), "tables nest deeper than 16 levels");
  auto s = file::open_json(R"({"footnoteSeparators":{"separator":)" + blocks + "}}");
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error(), "tables nest deeper than 16 levels");
}

TEST(InlineObjectJson, TypeAnywhereByNameOrIndex) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"id":7,"type":"commentStart"})", R"({"type":"commentStart","id":7})"},
      {R"({"type":"fieldEnd","instr":"x"})", R"({"type":"fieldEnd"})"},
      {R"(["fieldEnd"])", R"({"type":"fieldEnd"})"},
      {R"(["commentStart",7])", R"({"type":"commentStart","id":7})"},
      {R"({"type":15,"id":2})", R"({"type":"permEnd","id":2})"},
      {R"({"type":"field","instr":"PAGE"})", R"({"type":"field","instr":"PAGE","result":"","locked":false})"},
      {R"({"type":"field","instr":"A","dirty":false,"code":true,"form":"<f/>"})",
       R"({"type":"field","instr":"A","result":"","locked":false,"code":true,"form":"<f/>"})"},
      {R"({"type":"noteRef","kind":"endnote","id":4294967295})",
       R"({"type":"noteRef","kind":"endnote","id":4294967295,"custom":""})"},
      {R"({"type":"permStart","id":1,"group":"","editor":""})", R"({"type":"permStart","id":1})"},
      {R"({"type":"shape","kind":"rectangle","w":10,"h":5,"zz":1})",
       R"({"type":"shape","kind":"rectangle","w":10,"h":5,"story":null})"},
      {R"({"h":5,"w":10,"type":"shape","story":3,"kind":"textBox"})",
       R"({"type":"shape","kind":"textBox","w":10,"h":5,"story":3})"},
      {R"({"type":"Image"})",
       "unknown variant `Image`, expected one of `image`, `graphic`, `shape`, `group`, `field`, `fieldStart`, "
       "`fieldEnd`, `controlStart`, `controlEnd`, `noteRef`, `bookmarkStart`, `bookmarkEnd`, `commentStart`, "
       "`commentEnd`, `permStart`, `permEnd`, `equation`, `ruby`, `positionalTab`, `opaque` at line 1 column 15"},
      {R"({"type":20})", "invalid value: integer `20`, expected variant index 0 <= i < 20 at line 1 column 10"},
      {R"({"type":-1})", "invalid type: integer `-1`, expected variant identifier at line 1 column 10"},
      {R"({"type":4.0})", "invalid type: floating point `4.0`, expected variant identifier at line 1 column 11"},
      {R"({"id":1})", "missing field `type` at line 1 column 8"},
      {R"({"type":"permEnd","type":"permEnd","id":1})", "duplicate field `type` at line 1 column 24"},
      {R"(null)", "invalid type: null, expected internally tagged enum InlineObject at line 1 column 4"},
      {R"([])", "missing field `type` at line 1 column 2"},
      {R"(["image","a.png"])",
       "invalid length 1, expected struct variant InlineObject::Image with 7 elements at line 1 column 17"},
      {R"(["commentStart"])",
       "invalid length 0, expected struct variant InlineObject::CommentStart with 1 element at line 1 column 16"},
      {R"({"type":"noteRef","kind":"side","id":1})",
       "unknown variant `side`, expected one of `footnote`, `endnote` at line 1 column 31"},
      {R"({"type":"noteRef","kind":"footnote"})", "missing field `id` at line 1 column 36"},
      {R"({"type":"commentEnd","id":4294967296})",
       "invalid value: integer `4294967296`, expected u32 at line 1 column 36"},
      {R"({"type":"commentEnd","id":-1})", "invalid value: integer `-1`, expected u32 at line 1 column 28"},
      {R"({"type":"bookmarkStart"})", "missing field `name` at line 1 column 24"},
      {R"({"type":"controlStart"})", "missing field `control` at line 1 column 23"},
  };
  for (const auto& [in, want] : cases) {
    auto o = json_form::read_object(in);
    EXPECT_EQ(o ? json_form::object(*o) : o.error(), want) << in;
  }
}

TEST(InlineObjectJson, GroupsKeepTheirChildren) {
  const char* text = R"({"type":"group","w":20,"h":10,"ch_w":40,"ch_h":20,
      "children":[{"x":2,"y":4,"obj":{"type":"shape","kind":"textBox","w":10,"h":6,"story":5}},
                  {"obj":{"type":"image","media":"m","w":4,"h":4},"y":0,"x":20}]})";
  auto o = json_form::read_object(text);
  ASSERT_TRUE(o) << o.error();
  EXPECT_EQ(o->text_boxes(), std::vector<std::uint32_t>{5});
  const auto rects = o->group_rects(100, 200, 20, 10);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].first.x, 101.0f);
  EXPECT_EQ(rects[0].first.y, 202.0f);
  EXPECT_EQ(rects[0].first.w, 5.0f);
  EXPECT_EQ(rects[0].first.h, 3.0f);
  auto back = json_form::read_object(json_form::object(*o));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, *o);
  const auto copy = *o;
  auto* slot = const_cast<para::InlineObject&>(copy).text_box_slots()[0];
  *slot = 9;
  EXPECT_EQ(o->text_boxes(), std::vector<std::uint32_t>{5});
}

TEST(InlineObjectJson, ControlStartOwnsItsRecord) {
  auto o = json_form::read_object(R"({"type":"controlStart","control":{"tag":"t","block":true,"lock":"sdtLocked"}})");
  ASSERT_TRUE(o) << o.error();
  para::InlineObject copy = *o;
  copy.as<para::ControlStart>()->control->members.set_string("tag", "changed");
  EXPECT_EQ(o->as<para::ControlStart>()->control->members.string_at("tag"), "t");
  EXPECT_TRUE(o->as<para::ControlStart>()->control->block());
  EXPECT_EQ(o->as<para::ControlStart>()->control->lock(), control::ControlLock::SdtLocked);
  EXPECT_NE(copy, *o);
}

}  // namespace
