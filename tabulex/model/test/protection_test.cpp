// Sheet protection and allow-edit ranges: keys written or left out, reading
// defaults and errors, `contains`, and which password forms are checked and
// which are ever made.
#include <gtest/gtest.h>

#include "support/json/json.hpp"
#include "tabulex/model/test/json_helpers.hpp"
#include "tabulex/model/features_protection_json.hpp"

namespace tabulex_model::features {
namespace {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using test::compact;
using test::error_of;

const std::string FLAGS =
    R"("select_locked":false,"select_unlocked":false,"format_cells":false,"format_columns":false,)"
    R"("format_rows":false,"insert_columns":false,"insert_rows":false,"delete_columns":false,)"
    R"("delete_rows":false,"sort":false,"autofilter":false)";

SheetProtection all_false() {
  SheetProtection p;
  p.select_locked = false;
  p.select_unlocked = false;
  return p;
}

TEST(SheetProtection, WrittenForm) {
  EXPECT_EQ(compact(all_false()), "{" + FLAGS + "}");
  EXPECT_EQ(support::json::from_text<SheetProtection>("{" + FLAGS + "}").value(), all_false());
  EXPECT_EQ(
      support::json::from_text<SheetProtection>(R"({"password":null,"password_hash":null,)" + FLAGS + "}").value(),
      all_false());
  SheetProtection p = all_false();
  p.password = password::PasswordHash{password::Legacy{52811}};
  p.password_hash = 18446744073709551615u;
  const std::string text = compact(p);
  EXPECT_EQ(text, R"({"password":{"Legacy":52811},"password_hash":18446744073709551615,)" + FLAGS + "}");
  EXPECT_EQ(support::json::from_bytes<SheetProtection>(text).value(), p);
  const std::string extra = R"({"objects":true,)" + FLAGS + "}";
  EXPECT_EQ(compact(support::json::from_text<SheetProtection>(extra).value()), "{" + FLAGS + "}");
  EXPECT_EQ(support::json::from_text<SheetProtection>(
                R"([null,null,false,false,false,false,false,false,false,false,false,false,false])")
                .value(),
            all_false());
}

TEST(SheetProtection, ReadingErrors) {
  // The flags without the named ones.
  const auto without = [](std::initializer_list<std::string_view> keys) {
    std::string s = FLAGS + ",";
    for (const auto key : keys) {
      const auto at = s.find("\"" + std::string(key) + "\"");
      s.erase(at, s.find(',', at) + 1 - at);
    }
    s.pop_back();
    return "{" + s + "}";
  };
  const struct {
    std::string json;
    std::string message;
  } cases[] = {
      {without({"sort"}), "missing field `sort`"},
      {without({"sort", "format_rows"}), "missing field `format_rows`"},
      {without({"autofilter"}), "missing field `autofilter`"},
      {R"({"sort":true,)" + FLAGS + "}", "duplicate field `sort`"},
      {"{" + FLAGS.substr(0, FLAGS.size() - 5) + "1}", "invalid type: integer `1`, expected a boolean"},
      {R"({"password_hash":-1,)" + FLAGS + "}", "invalid value: integer `-1`, expected u64"},
      {R"({"password_hash":1.5,)" + FLAGS + "}", "invalid type: floating point `1.5`, expected u64"},
      {R"({"password_hash":"1",)" + FLAGS + "}", "invalid type: string \"1\", expected u64"},
      {R"([null,null,false,false,false,false,false,false,false,false,false,false])",
       "invalid length 12, expected struct SheetProtection with 13 elements"},
      {"[]", "invalid length 2, expected struct SheetProtection with 13 elements"},
      {"true", "invalid type: boolean `true`, expected struct SheetProtection"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<SheetProtection>(c.json), c.message) << c.json;
}

TEST(EditRange, WrittenFormAndReading) {
  EditRange e{"Range1", {RangeRef(CellRef{0, 0}, CellRef{1, 1})}, std::nullopt, std::nullopt};
  const std::string text = compact(e);
  EXPECT_EQ(text,
            R"({"title":"Range1","ranges":[{"start":{"row":0,"col":0},"end":{"row":1,"col":1}}],"password":null})");
  EXPECT_EQ(support::json::from_bytes<EditRange>(text).value(), e);
  EXPECT_EQ(support::json::from_text<EditRange>(R"({"title":"Range1","ranges":[{"start":[0,0],"end":[1,1]}]})").value(),
            e);
  e.security_descriptor = "O:WDG:WDD:(A;;CC;;;WD)";
  e.password = password::PasswordHash{password::Iterated{"SHA-512", "aGFzaA==", "c2FsdA==", 100000}};
  EXPECT_EQ(support::json::from_text<EditRange>(support::json::to_string(e).value()).value(), e);
  EXPECT_EQ(support::json::from_text<EditRange>(R"(["t",[],null])").value(), (EditRange{"t", {}, {}, {}}));

  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"ranges":[]})", "missing field `title`"},
      {R"({"password":null})", "missing field `title`"},
      {R"({"title":"t"})", "missing field `ranges`"},
      {R"(["t",[]])", "invalid length 2, expected struct EditRange with 4 elements"},
      {R"(["t",[],null,null,1])", "trailing characters"},
      {R"({"title":1,"ranges":[]})", "invalid type: integer `1`, expected a string"},
      {R"({"title":"t","ranges":["A1"]})", "invalid type: string \"A1\", expected struct RangeRef"},
      {R"({"title":"t","ranges":[],"password":{"Plain":"x"}})",
       "unknown variant `Plain`, expected one of `Legacy`, `Iterated`"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<EditRange>(c.json), c.message) << c.json;
}

TEST(EditRange, Contains) {
  const EditRange block{"b", {RangeRef(CellRef{0, 0}, CellRef{1, 1})}, {}, {}};
  const EditRange two{"t", {RangeRef(CellRef{0, 0}, CellRef{0, 0}), RangeRef(CellRef{2, 2}, CellRef{3, 3})}, {}, {}};
  const EditRange reversed{"r", {RangeRef::as_written(CellRef{5, 0}, CellRef{2, 0})}, {}, {}};
  const struct {
    const EditRange* range;
    std::uint32_t row, col;
    bool inside;
  } cases[] = {
      {&block, 0, 0, true},  {&block, 1, 1, true},     {&block, 0, 1, true},
      {&block, 2, 0, false}, {&block, 0, 2, false},    {&two, 2, 2, true},
      {&two, 1, 1, false},   {&reversed, 3, 0, false}, {&reversed, 5, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.range->contains(c.row, c.col), c.inside) << c.range->title << c.row << c.col;
  EXPECT_FALSE(EditRange{}.contains(0, 0));
}

TEST(SheetProtection, PasswordsAreCheckedInEveryFormButMadeOnlyIterated) {
  SheetProtection p;
  EXPECT_EQ(p.check_password("anything"), true);

  // The unsalted form a stored file may carry is checked when nothing else is held.
  p.password_hash = password::unsalted_hash("secret");
  EXPECT_EQ(p.check_password("secret"), true);
  EXPECT_EQ(p.check_password("Secret"), false);
  EXPECT_NE(password::unsalted_hash(""), 0xcbf29ce484222325ULL);  // not the published starting value
  EXPECT_EQ(password::unsalted_hash(""), password::UNSALTED_HASH_START);

  p.password = password::PasswordHash{password::Legacy{password::legacy_hash("old")}};
  EXPECT_EQ(p.check_password("old"), true);
  EXPECT_EQ(p.check_password("secret"), false);  // the unsalted hash is no longer consulted

  // Setting a password never writes the legacy or unsalted forms again.
  ASSERT_TRUE(p.set_password("new"));
  ASSERT_TRUE(p.password);
  const auto* iterated = std::get_if<password::Iterated>(&p.password->kind);
  ASSERT_NE(iterated, nullptr);
  EXPECT_EQ(iterated->algorithm, "SHA-512");
  EXPECT_EQ(p.password_hash, std::nullopt);
  EXPECT_EQ(p.check_password("new"), true);
  EXPECT_EQ(p.check_password("old"), false);
  ASSERT_TRUE(p.set_password(""));
  EXPECT_EQ(p.password, std::nullopt);
  EXPECT_EQ(p.check_password("x"), true);

  EditRange e;
  ASSERT_TRUE(e.set_password("r"));
  EXPECT_EQ(e.check_password("r"), true);
  EXPECT_EQ(e.check_password("R"), false);
}

}  // namespace
}  // namespace tabulex_model::features
