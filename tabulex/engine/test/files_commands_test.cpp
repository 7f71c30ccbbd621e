// The file commands through the session: open, save, encode, export, close,
// properties, options and switching windows.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

#include "tabulex/engine/io.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace {

using namespace tabulex_engine;
using nlohmann::json;
namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "files_cmd_XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() { fs::remove_all(path); }
  std::string at(const char* name) const { return (path / name).string(); }
};

TEST(FileCommands, OpenReplacesStartWorkbookAndSavesAsJson) {
  TempDir dir;
  std::ofstream(dir.at("sales.csv")) << "item,qty\npens,3\n";
  Session s;
  ASSERT_TRUE(s.run("file.new", nullptr));
  auto opened = s.run("file.open", {{"path", dir.at("sales.csv")}});
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_EQ(*opened, (json{{"index", 0}, {"sheets", {"sales"}}, {"title", "sales.csv"}, {"warnings", json::array()}}));
  EXPECT_EQ(s.docs.size(), 1u);
  auto again = s.run("file.open", {{"path", dir.at("sales.csv")}});
  EXPECT_EQ(*again, (json{{"alreadyOpen", true}, {"index", 0}}));

  ASSERT_TRUE(s.run("cell.set", {{"cell", "C1"}, {"input", "note"}}));
  EXPECT_TRUE(s.docs[0].dirty());
  auto csv = s.run("file.save", {{"path", dir.at("copy.CSV")}});
  ASSERT_TRUE(csv) << csv.error();
  EXPECT_TRUE(s.docs[0].dirty());
  auto saved = s.run("file.save", {{"path", dir.at("book.json")}});
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_FALSE(s.docs[0].dirty());
  EXPECT_EQ(s.docs[0].path, fs::path(dir.at("book.json")));

  Session t;
  auto back = t.run("file.open", {{"path", dir.at("book.json")}});
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(t.docs[0].wb->sheets[0]->value(0, 2), tabulex_core::value::Value::text("note"));
}

TEST(FileCommands, FailuresLeaveSessionAndDisk) {
  TempDir dir;
  std::ofstream(dir.at("bad.csv")) << "\"never closed";
  Session s;
  ASSERT_TRUE(s.run("file.new", nullptr));
  EXPECT_EQ(s.run("file.open", {{"path", dir.at("bad.csv")}}).error(),
            "We can't open '" + dir.at("bad.csv") + "': a quoted field that begins in row 1 never ends");
  EXPECT_EQ(s.docs.size(), 1u);
  EXPECT_EQ(s.run("file.save", {{"path", dir.at("old.xls")}}).error(),
            "Excel 97-2003 (.xls) is supported for import only. Save as .xlsx or another supported export format.");
  EXPECT_FALSE(fs::exists(dir.at("old.xls")));
  EXPECT_EQ(s.run("file.saveBytes", {{"format", "pdf"}}).error(),
            "x.pdf: unknown file format. Save as .xlsx, .csv, .tsv, .json or .html.");
  EXPECT_EQ(s.run("file.open", {{"base64", "**"}}).error(), "invalid parameters for `file.open`: invalid base64");
}

TEST(FileCommands, DialogsAndEncoding) {
  Session s;
  EXPECT_EQ(*s.run("file.open", json::object()), nullptr);
  ASSERT_EQ(s.ui_requests.size(), 1u);
  EXPECT_EQ(s.ui_requests[0].detail, "open");
  ASSERT_TRUE(s.run("file.new", nullptr));
  EXPECT_EQ(*s.run("file.save", json::object()), nullptr);
  EXPECT_EQ(s.ui_requests.back().detail, "saveAs");
  auto enc = s.run("file.saveBytes", {{"format", "tsv"}});
  ASSERT_TRUE(enc) << enc.error();
  EXPECT_EQ((*enc)["name"], "Book1.tsv");
  EXPECT_EQ((*enc)["bytes"], 0);
  auto opened = s.run("file.open", {{"base64", "data:text/csv;base64,YSxi"}, {"name", "x.csv"}});
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_EQ((*opened)["title"], "x.csv");
}

TEST(FileCommands, ExportsAppendTheirExtension) {
  TempDir dir;
  Session s;
  ASSERT_TRUE(s.run("file.new", nullptr));
  ASSERT_TRUE(s.run("cell.set", {{"cell", "A1"}, {"input", "<b>&"}}));
  auto csv = s.run("file.exportCsv", {{"path", dir.at("out.CSV")}});
  ASSERT_TRUE(csv) << csv.error();
  EXPECT_EQ((*csv)["path"], dir.at("out.CSV.csv"));
  auto html = s.run("file.exportHtml", {{"path", dir.at("page")}});
  ASSERT_TRUE(html) << html.error();
  const auto page = io::read_file(dir.at("page.html"));
  ASSERT_TRUE(page);
  EXPECT_NE(std::string(page->begin(), page->end()).find("&lt;b&gt;&amp;</td>"), std::string::npos);
  EXPECT_EQ(s.run("file.exportCsv", json::object()).error(), "invalid parameters for `file.export`: missing `path`");
  EXPECT_TRUE(s.docs[0].dirty());
}

TEST(FileCommands, PropertiesOptionsAndWindows) {
  Session s;
  auto opts = s.run("file.options", nullptr);
  EXPECT_EQ(*opts, (json{{"calculation", nullptr}}));
  ASSERT_TRUE(s.run("file.new", nullptr));
  ASSERT_TRUE(s.run("file.new", nullptr));
  auto props = s.run("file.properties", {{"title", 42}, {"author", "Ann"}});
  ASSERT_TRUE(props) << props.error();
  EXPECT_EQ((*props)["author"], "Ann");
  EXPECT_EQ((*props)["title"], "");
  EXPECT_EQ((*s.run("file.options", nullptr))["calculation"]["mode"], "automatic");
  for (const json& bad : {json(1.5), json(-1), json("1")}) {
    EXPECT_EQ(s.run("window.activate", {{"index", bad}}).error(),
              "invalid parameters for `window.activate`: missing `index`");
  }
  EXPECT_EQ(s.run("window.activate", {{"index", 2}}).error(),
            "invalid parameters for `window.activate`: no such window");
  ASSERT_TRUE(s.run("window.activate", {{"index", 0}}));
  EXPECT_EQ(s.active, 0u);
}

}  // namespace

namespace {

TEST(FileCommands, ReadsPipesToTheEnd) {
  TempDir dir;
  const std::string fifo = dir.at("pipe.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo) << "a,b\n1,2\n"; });
  auto bytes = tabulex_engine::io::read_file(fifo);
  writer.join();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "a,b\n1,2\n");
}

}  // namespace
