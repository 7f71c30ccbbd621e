// The native file: documents holding every block kind survive a save and a
// reopen; damaged or hostile files give an error and never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tabulex/model/sheet.hpp"
#include "velmic/doc/document.hpp"
#include "velmic/doc/native_file.hpp"

namespace Velmic::doc {
namespace {

namespace fs = std::filesystem;

Document every_block_kind() {
  Document d = Document::empty();
  Paragraph p = Paragraph::make("Titolo ");
  CharFmt f;
  f.bold = true;
  f.color = 0xFF0000;
  f.size = 14;
  f.font = 3;
  f.sup = true;
  p.push("rosso", f);
  p.kind = ParaKind::Heading2;
  p.align = ParaAlign::Justify;
  p.indent = 3;
  p.look.shade = 0x00FF00;
  p.look.border = ParaBorder::Box;
  p.look.line = 1.5f;
  d.blocks.set(0, p);
  EXPECT_TRUE(d.insert_book(9, "Cartella1", {"Vendite", "Costi"}, 12, 6));
  d.set_control("Vendite", *tabulex_core::addr::RangeRef::parse("B2:B9"), control::List{"Costi!A1:A5", "Costi!B1:B5"});
  d.set_control("Vendite", *tabulex_core::addr::RangeRef::parse("C2"), control::Date{true});
  d.set_control("Vendite", *tabulex_core::addr::RangeRef::parse("D2"), control::Check{});
  d.set_control("Vendite", *tabulex_core::addr::RangeRef::parse("E2:E3"), control::Spin{1, 9, 0.5});
  d.blocks.edit_as<Book>(1, [](Book& book) {
    book.sheets[1].query = "SELECT * FROM Vendite";
    book.sheets[1].source = std::make_shared<const nlohmann::json>(nlohmann::json{{"Csv", {{"path", "a.csv"}}}});
    book.wrap = Wrap::TextLeft;
    book.active = 1;
  });
  d.blocks.push_back(PageBreak{});
  Figure image = Figure::make(
      fig::Image{std::make_shared<const Bytes>(Bytes{0x89, 'P', 'N', 'G', 0, 255}), "image/png"}, 120.5f, 80);
  image.align = ParaAlign::Center;
  image.shade = Rgb{1, 2, 3};
  d.blocks.push_back(image);
  d.blocks.push_back(Figure::make(fig::Shape{"ellipse", {10, 20, 30}, {40, 50, 60}, "ciao"}, 50, 50));
  d.blocks.push_back(Figure::make(fig::Icon{"star", {9, 9, 9}}, 24, 24));
  d.blocks.push_back(WordBlock::make(Bytes{'P', 'K', 3, 4}, false));
  EXPECT_TRUE(d.add_page("Seconda"));
  d.blocks.push_back(Paragraph::make("pagina due"));
  d.switch_page(0);
  return d;
}

// The document pinned by data/every_block.quorv.json: every block kind, cells
// with a formula, and a paragraph whose formats change mid-word over
// multi-byte characters.
Document fixture_document() {
  Document d = every_block_kind();
  EXPECT_TRUE(d.set_input("Vendite", {0, 0}, "10"));
  EXPECT_TRUE(d.set_input("Vendite", {1, 0}, "=A1*2"));
  EXPECT_TRUE(d.set_input("Costi", {0, 1}, "ciao"));
  Paragraph p = Paragraph::make("Perché ");
  CharFmt italic;
  italic.italic = true;
  italic.highlight = 0xFFFF00;
  p.push("così", italic);
  CharFmt under;
  under.underline = true;
  under.strike = true;
  under.sub = true;
  p.push("è", under);
  p.push(" fine", CharFmt{});
  p.kind = ParaKind::Bullet;
  d.blocks.push_back(p);
  return d;
}

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void expect_same(const Document& a, const Document& b) {
  const auto pa = a.full_pages();
  const auto pb = b.full_pages();
  ASSERT_EQ(pa.size(), pb.size());
  for (std::size_t i = 0; i < pa.size(); ++i) EXPECT_TRUE(same_content(pa[i], pb[i])) << "page " << i;
  EXPECT_EQ(a.active, b.active);
  EXPECT_EQ(a.sheet_names(), b.sheet_names());
}

TEST(NativeFile, EveryBlockKindRoundTrips) {
  const Document d = every_block_kind();
  auto bytes = d.to_bytes();
  ASSERT_TRUE(bytes) << bytes.error().text();
  auto back = Document::from_bytes(*bytes);
  ASSERT_TRUE(back) << back.error().text();
  expect_same(d, *back);
  // A second write gives the same text.
  EXPECT_EQ(back->to_bytes().value(), *bytes);
}

// The file form is pinned: the document built in memory writes exactly the
// stored file, and the stored file reads and writes back unchanged.
TEST(NativeFile, FixtureFileIsWrittenByteForByte) {
  const std::string fixture = read_text(fs::path(VELMIC_TEST_DATA) / "every_block.quorv.json");
  ASSERT_FALSE(fixture.empty());
  EXPECT_EQ(fixture_document().to_bytes().value(), fixture);
  auto back = Document::from_bytes(fixture);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(back->to_bytes().value(), fixture);
}

TEST(NativeFile, FormIsSnakeCaseTaggedAndOmitsAbsentOptions) {
  const std::string text = every_block_kind().to_bytes().value();
  const auto j = nlohmann::json::parse(text);
  const auto& blocks = j["pages"][0]["blocks"];
  EXPECT_EQ(blocks[2], "PageBreak");
  EXPECT_TRUE(blocks[0].contains("Text"));
  EXPECT_EQ(blocks[0]["Text"]["runs"].size(), 2u);
  EXPECT_EQ(blocks[0]["Text"]["runs"][1]["len"], 5);
  EXPECT_FALSE(blocks[0]["Text"]["runs"][0]["fmt"].contains("color"));
  EXPECT_FALSE(j["pages"][1]["blocks"][0]["Text"].contains("look"));  // default look left out
  EXPECT_EQ(blocks[3]["Figure"]["kind"]["Image"]["data"], "iVBORwD/");
  EXPECT_EQ(blocks[1]["Sheet"]["sheets"][0]["controls"][0]["range"], "B2:B9");
  EXPECT_EQ(blocks[1]["Sheet"]["sheets"][0]["controls"][2]["kind"], "Check");
  EXPECT_FALSE(blocks[1]["Sheet"]["sheets"][0].contains("source"));
  EXPECT_FALSE(blocks[1]["Sheet"]["sheets"][0].contains("query"));
  EXPECT_EQ(blocks[6]["Word"]["page"], false);
  EXPECT_TRUE(j["workbook"].contains("sheets"));
  EXPECT_NE(text.find("\n  \"pages\": ["), std::string::npos);
}

TEST(NativeFile, ReadingGivesFreshIds) {
  const Document d = every_block_kind();
  auto back = Document::from_bytes(d.to_bytes().value()).value();
  EXPECT_NE(std::get<Paragraph>(back.blocks[0]).id, std::get<Paragraph>(d.blocks[0]).id);
  EXPECT_NE(std::get<Figure>(back.blocks[3]).id, std::get<Figure>(d.blocks[3]).id);
}

TEST(NativeFile, IndexesFromTheFileAreClamped) {
  const char* text = R"({"pages": [{"name": "A", "blocks": [
      {"Sheet": {"title": "T", "active": 18446744073709551615,
                 "sheets": [{"name": "S", "rows": 4294967295, "cols": 4294967295},
                            {"name": "Z", "rows": 0, "cols": 0}]}},
      {"Text": {"text": "ab", "runs": [{"len": 18446744073709551615, "fmt": {"bold": true}}], "indent": 200}}]}],
    "active": 99})";
  auto d = Document::from_bytes(text);
  ASSERT_TRUE(d) << d.error().text();
  EXPECT_EQ(d->active, 0u);
  const auto& book = std::get<Book>(d->blocks[0]);
  EXPECT_EQ(book.active, 1u);  // the last view
  EXPECT_EQ(book.sheets[0].rows, VIEW_MAX_ROWS);
  EXPECT_EQ(book.sheets[0].cols, VIEW_MAX_COLS);
  EXPECT_EQ(book.sheets[1].rows, 1u);
  EXPECT_EQ(book.sheets[1].cols, 1u);
  EXPECT_TRUE(d->views_capped);
  EXPECT_FALSE(Document::from_bytes(Document::empty().to_bytes().value())->views_capped);
  const auto& p = std::get<Paragraph>(d->blocks[1]);
  EXPECT_EQ(p.char_count(), 2u);
  EXPECT_TRUE(p.fmt_at(1).bold);
  EXPECT_EQ(p.indent, 8);
}

TEST(NativeFile, MissingKeysTakeDefaults) {
  auto d = Document::from_bytes(R"({"pages": [{"blocks": []}], "unknown": [1, 2]})");
  ASSERT_TRUE(d) << d.error().text();
  ASSERT_EQ(d->blocks.size(), 1u);  // an empty page gets one paragraph
  EXPECT_TRUE(std::holds_alternative<Paragraph>(d->blocks[0]));
  auto none = Document::from_bytes("{}");
  ASSERT_TRUE(none) << none.error().text();
  EXPECT_EQ(none->pages.size(), 1u);
  EXPECT_TRUE(none->sheet_names().empty());
}

TEST(NativeFile, DamagedFilesFailWithAMessage) {
  struct Case {
    std::string text;
    const char* message_part;
  };
  const std::string good = every_block_kind().to_bytes().value();
  const Case cases[] = {
      {good.substr(0, good.size() / 2), "EOF"},
      {"", "EOF"},
      {"[1, 2]", "invalid"},
      {R"({"pages": 3})", "invalid type"},
      {R"({"pages": [{"name": 5}]})", "invalid type"},
      {R"({"active": -1})", "invalid value"},
      {R"({"pages": [{"blocks": ["Bogus"]}]})", "unknown variant"},
      {R"({"pages": [{"blocks": ["Text"]}]})", "invalid type"},
      {R"({"pages": [{"blocks": [{"Sheet": {"sheets": []}}]}]})", "at least one sheet view"},
      {R"({"pages": [{"blocks": [{"Sheet": {"sheets": [{"name": "S", "controls": [{"range": "A0", "kind": "Check"}]}]}}]}]})",
       "invalid cell range `A0`"},
      {R"({"pages": [{"blocks": [{"Sheet": {"sheets": [{"name": "S", "controls": [{"range": "A1:XFE9", "kind": "Check"}]}]}}]}]})",
       "invalid cell range"},
      {R"({"pages": [{"blocks": [{"Word": {"docx": "@@@"}}]}]})", "base64"},
      {R"({"pages": [], "pages": []})", "duplicate field `pages`"},
      {R"({"workbook": {"sheets": []}})", "missing field `names`"},
      {"{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "recursion limit"},
      {R"({"pages": [{"blocks": [{"Sheet": {"sheets": [{"name": "S", "source": )" + std::string(500, '[') +
           std::string(500, ']') + "}]}}]}]}",
       "recursion limit"},
      {"{\"pages\": [{\"name\": \"\xff\"}]}", "invalid unicode"},
  };
  for (const auto& c : cases) {
    auto d = Document::from_bytes(c.text);
    ASSERT_FALSE(d) << c.text.substr(0, 80);
    EXPECT_NE(d.error().text().find(c.message_part), std::string::npos) << d.error().text();
  }
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("velmic_doc_save_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(SaveTest, SavesAndReopensLeavingNoTemporaryFile) {
  const Document d = every_block_kind();
  const fs::path path = dir / "documento.quorv.json";
  ASSERT_TRUE(d.save(path));
  ASSERT_TRUE(d.save(path));  // over an existing file
  auto back = Document::open(path);
  ASSERT_TRUE(back) << back.error().text();
  expect_same(d, *back);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SaveTest, AFailedSaveKeepsTheOldFile) {
  const fs::path path = dir / "doc.json";
  { std::ofstream(path) << "old"; }
  const fs::path missing = dir / "no" / "such" / "doc.json";
  EXPECT_FALSE(Document::empty().save(missing));
  Document bad = Document::empty();
  bad.blocks.edit_as<Paragraph>(0, [](Paragraph& p) { p.look.line = std::numeric_limits<float>::infinity(); });
  EXPECT_FALSE(bad.save(path));
  std::ifstream in(path);
  std::string content;
  in >> content;
  EXPECT_EQ(content, "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_FALSE(Document::open(dir / "absent.json"));
}

}  // namespace
}  // namespace Velmic::doc
