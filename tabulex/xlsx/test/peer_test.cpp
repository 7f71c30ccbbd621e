// Packages written here checked from outside: `unzip -t` tests the archive,
// `xmllint --noout` every XML part, and, when they are installed, LibreOffice
// and Gnumeric convert the package to CSV without a word on standard error
// and with the values written. Skipped where a tool is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"
#include "tabulex/xlsx/package/package.hpp"
#include "tabulex/xlsx/read.hpp"

namespace tabulex_xlsx {
namespace {

namespace fs = std::filesystem;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::cell::Formula;

bool have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command; (exit code, standard error).
std::pair<int, std::string> run(const std::string& cmd, const fs::path& err) {
  const int rc = std::system((cmd + " >/dev/null 2>'" + err.string() + "'").c_str());
  std::ifstream in(err);
  std::stringstream s;
  s << in.rdbuf();
  return {rc, s.str()};
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

tabulex_model::workbook::Workbook sample() {
  tabulex_model::workbook::Workbook wb;
  auto* s = wb.sheet_mut(0);
  s->name = "Data";
  tabulex_model::style::Style st;
  st.font.bold = true;
  st.fill.pattern = tabulex_model::style::PatternType::Solid;
  st.fill.fg = tabulex_model::style::Color::theme(4, -250);
  st.borders.left.style = tabulex_model::style::BorderStyle::Thin;
  st.align.h = tabulex_model::style::HAlign::Center;
  st.align.rotation = -45;
  st.protection.locked = false;
  const auto id = wb.styles.intern(st);
  s->set_cell(0, 0, Cell::of(Value::text("name"), id));
  s->set_cell(0, 1, Cell::of(Value::text("value")));
  s->set_cell(1, 0, Cell::of(Value::text("a <b> & c")));
  s->set_cell(1, 1, Cell::of(Value::number(1.5)));
  s->set_cell(2, 0, Cell::of(Value::text("flag")));
  s->set_cell(2, 1, Cell::of(Value::boolean(true)));
  Cell f = Cell::with_formula(Formula("=SUM(B2,5.5)"));
  f.value = Value::number(7);
  s->set_cell(3, 0, Cell::of(Value::text("sum")));
  s->set_cell(3, 1, std::move(f));
  s->print.print_area = tabulex_core::addr::RangeRef::parse("A1:B4");
  s->rows[6].hidden = true;
  wb.names.push_back({"Total", std::nullopt, "Data!$B$4", "", false});
  wb.sheets.push_back(std::make_shared<const tabulex_model::sheet::Sheet>(tabulex_model::sheet::Sheet("Other")));
  return wb;
}

constexpr std::string_view EXPECTED_CSV = "name,value\na <b> & c,1.5\nflag,TRUE\nsum,7\n";

std::string normalise_csv(std::string s) {
  std::string out;
  for (char c : s) {
    if (c != '\r' && c != '"') out += c;
  }
  return out;
}

class Peers : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("velmic-peer-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const auto bytes = write_xlsx_as(sample(), XlsxKind::Xlsx);
    ASSERT_TRUE(bytes);
    bytes_ = *bytes;
    file_ = dir_ / "book.xlsx";
    std::ofstream(file_, std::ios::binary) << bytes_;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_, file_;
  std::string bytes_;
};

TEST_F(Peers, ArchiveAndPartsAreWellFormed) {
  if (!have("unzip") || !have("xmllint")) GTEST_SKIP() << "unzip or xmllint missing";
  const auto [rc, err] = run("unzip -tq '" + file_.string() + "'", dir_ / "err");
  EXPECT_EQ(rc, 0) << err;
  auto pkg = package::Package::open(bytes_);
  ASSERT_TRUE(pkg);
  for (const auto& name : pkg->names()) {
    const auto part = dir_ / "part.xml";
    std::ofstream(part, std::ios::binary) << **pkg->read(name);
    const auto [lint, lint_err] = run("xmllint --noout '" + part.string() + "'", dir_ / "err");
    EXPECT_EQ(lint, 0) << name << ": " << lint_err;
  }
}

TEST_F(Peers, LibreOfficeReadsTheValues) {
  if (!have("soffice")) GTEST_SKIP() << "LibreOffice missing";
  const auto [rc, err] = run("soffice --headless -env:UserInstallation=file://" + (dir_ / "profile").string() +
                                 " --convert-to csv --outdir '" + dir_.string() + "' '" + file_.string() + "'",
                             dir_ / "err");
  ASSERT_EQ(rc, 0) << err;
  std::string rest;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("javaldx") == std::string::npos && !line.empty()) rest += line + "\n";
  }
  EXPECT_EQ(rest, "");
  EXPECT_EQ(normalise_csv(slurp(dir_ / "book.csv")), EXPECTED_CSV);
}

TEST_F(Peers, GnumericReadsTheValues) {
  if (!have("ssconvert")) GTEST_SKIP() << "Gnumeric missing";
  const auto [rc, err] = run("ssconvert '" + file_.string() + "' '" + (dir_ / "g.csv").string() + "'", dir_ / "err");
  ASSERT_EQ(rc, 0) << err;
  EXPECT_EQ(err, "");
  EXPECT_EQ(normalise_csv(slurp(dir_ / "g.csv")), EXPECTED_CSV);
}

TEST_F(Peers, PeerWrittenPackagesReadBack) {
  if (!have("ssconvert")) GTEST_SKIP() << "Gnumeric missing";
  const auto peer = dir_ / "peer.xlsx";
  const auto [rc, err] = run("ssconvert '" + file_.string() + "' '" + peer.string() + "'", dir_ / "err");
  ASSERT_EQ(rc, 0) << err;
  const auto back = read_xlsx(slurp(peer));
  ASSERT_TRUE(back) << back.error().display();
  const auto& s = *back->first.sheets[0];
  EXPECT_EQ(s.cell(1, 0)->value, Value::text("a <b> & c"));
  EXPECT_EQ(s.cell(1, 1)->value, Value::number(1.5));
  EXPECT_EQ(s.cell(2, 1)->value, Value::boolean(true));
  ASSERT_TRUE(s.cell(3, 1)->formula);
  EXPECT_EQ(s.cell(3, 1)->value, Value::number(7));
}

}  // namespace
}  // namespace tabulex_xlsx
