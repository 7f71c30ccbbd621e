// Print settings: the default record, what reading requires and defaults,
// the errors, the header/footer query and the JSON value's exact margins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/json/json.hpp"
#include "tabulex/model/test/json_helpers.hpp"
#include "tabulex/model/features_print_json.hpp"

namespace tabulex_model::features {
namespace {

using test::compact;
using test::error_of;

const std::string REQUIRED =
    R"("orientation":"Portrait","paper":"Letter","margins":[0.7,0.7,0.75,0.75,0.3,0.3],"scale":100,)"
    R"("gridlines":false,"headings":false,"center_h":false,"center_v":false,"header":"","footer":"",)"
    R"("row_breaks":[],"col_breaks":[])";

std::string with(std::string_view from, std::string_view to) {
  std::string s = "{" + REQUIRED + "}";
  s.replace(s.find(from), from.size(), to);
  return s;
}

TEST(PrintSettings, DefaultRecord) {
  const std::string text = compact(PrintSettings{});
  EXPECT_EQ(text,
            R"({"orientation":"Portrait","paper":"Letter","margins":[0.7,0.7,0.75,0.75,0.3,0.3],"print_area":null,)"
            R"("title_rows":null,"title_cols":null,"scale":100,"fit_to":null,"gridlines":false,"headings":false,)"
            R"("center_h":false,"center_v":false,"header":"","footer":"","row_breaks":[],"col_breaks":[],)"
            R"("different_first":false,"different_odd_even":false,"first_header":"","first_footer":"",)"
            R"("even_header":"","even_footer":"","hf_scale_with_doc":true,"hf_align_with_margins":true})");
  EXPECT_EQ(support::json::from_bytes<PrintSettings>(text).value(), PrintSettings{});
  // The twelve required keys alone give the default record: the two
  // header/footer flags default to true.
  EXPECT_EQ(support::json::from_text<PrintSettings>("{" + REQUIRED + "}").value(), PrintSettings{});
  EXPECT_EQ(
      support::json::from_text<PrintSettings>(
          R"(["Portrait","Letter",[0.7,0.7,0.75,0.75,0.3,0.3],null,null,null,100,null,false,false,false,false,"","",[],[]])")
          .value(),
      PrintSettings{});
}

TEST(PrintSettings, ReadsEveryField) {
  PrintSettings p;
  p.orientation = Orientation::Landscape;
  p.paper = "A4";
  p.margins = {0.0f, 1.0f, 0.5f, 2.25f, 0.1f, 0.2f};
  p.print_area = tabulex_core::addr::RangeRef::parse("B2:D9");
  p.title_rows = std::pair{0u, 1u};
  p.title_cols = std::pair{2u, 2u};
  p.scale = 65535;
  p.fit_to = std::pair<std::uint16_t, std::uint16_t>{1, 0};
  p.row_breaks = {30, 10, 10};  // kept unsorted and repeated
  p.different_first = true;
  p.first_header = "&CFirst";
  p.even_footer = "&CPage &P of &N";
  p.hf_scale_with_doc = false;
  const std::string text = support::json::to_string(p).value();
  EXPECT_EQ(support::json::from_text<PrintSettings>(text).value(), p);
  EXPECT_EQ(support::json::from_text<PrintSettings>(
                with(R"("orientation":"Portrait")", R"("orientation":{"Landscape":null})"))
                .value()
                .orientation,
            Orientation::Landscape);
  EXPECT_EQ(support::json::from_text<PrintSettings>(with(R"("scale":100)", R"("scale":100,"print_area":null,"x":[{}])"))
                .value(),
            PrintSettings{});
  EXPECT_EQ(support::json::from_text<PrintSettings>(with("[0.7,0.7,0.75,0.75,0.3,0.3]", "[1,0,0,0,0,0]"))
                .value()
                .margins[0]
                .value(),
            1.0f);
}

TEST(PrintSettings, ReadingErrors) {
  const struct {
    std::string json;
    std::string message;
  } cases[] = {
      {with(R"("scale":100,)", ""), "missing field `scale`"},
      {R"({"orientation":"Portrait","margins":[0.7,0.7,0.75,0.75,0.3,0.3],"gridlines":false,"headings":false,)"
       R"("center_h":false,"center_v":false,"header":"","footer":"","row_breaks":[],"col_breaks":[]})",
       "missing field `paper`"},
      {with(R"("paper":"Letter")", R"("paper":"Letter","paper":"A4")"), "duplicate field `paper`"},
      {with(R"("orientation":"Portrait")", R"("orientation":"landscape")"),
       "unknown variant `landscape`, expected one of `Portrait`, `Landscape`"},
      {with("[0.7,0.7,0.75,0.75,0.3,0.3]", "[0.7,0.7,0.75,0.75,0.3]"),
       "invalid length 5, expected an array of length 6"},
      {with("[0.7,0.7,0.75,0.75,0.3,0.3]", "[0.7,0.7,0.75,0.75,0.3,0.3,1]"), "trailing characters"},
      {with("[0.7,0.7,0.75,0.75,0.3,0.3]", "[1e39,0.7,0.75,0.75,0.3,0.3]"), "number out of range"},
      {with(R"("scale":100)", R"("scale":100,"title_rows":[1,2,3])"), "trailing characters"},
      {with(R"("scale":100)", R"("scale":100.5)"), "invalid type: floating point `100.5`, expected u16"},
      {with(R"("scale":100)", R"("scale":70000)"), "invalid value: integer `70000`, expected u16"},
      {with(R"("paper":"Letter")", R"("paper":null)"), "invalid type: null, expected a string"},
      {R"(["Portrait","Letter",[0.7,0.7,0.75,0.75,0.3,0.3],null,null,null,100,null,false,false,false,false,"","",[]])",
       "invalid length 15, expected struct PrintSettings with 24 elements"},
      {"1", "invalid type: integer `1`, expected struct PrintSettings"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<PrintSettings>(c.json), c.message) << c.json;
}

TEST(PrintSettings, HasHeaderFooter) {
  PrintSettings p;
  p.different_first = true;
  p.hf_scale_with_doc = false;
  EXPECT_FALSE(p.has_header_footer());
  p.even_header = "x";  // counts even without different odd and even pages
  EXPECT_TRUE(p.has_header_footer());
  PrintSettings space;
  space.header = " ";
  EXPECT_TRUE(space.has_header_footer());
}

TEST(PrintSettings, JsonValueHasExactMargins) {
  const nlohmann::json tree = to_tree(PrintSettings{});
  EXPECT_EQ(tree["margins"][0].get<double>(), static_cast<double>(0.7f));
  EXPECT_EQ(tree["margins"][0].dump(), "0.699999988079071");
  EXPECT_EQ(tree["margins"][2].get<double>(), 0.75);
  EXPECT_EQ(tree["margins"][4].dump(), "0.30000001192092896");
  EXPECT_EQ(tree["paper"], "Letter");
  EXPECT_EQ(tree.size(), 24u);
}

}  // namespace
}  // namespace tabulex_model::features
