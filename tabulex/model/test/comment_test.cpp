// Comment and hyperlink records and the per-sheet maps keyed by A1 text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/json/generic.hpp"
#include "support/json/json.hpp"
#include "tabulex/model/test/json_helpers.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/features_comment_json.hpp"

namespace tabulex_model::features {
namespace {

using support::json::Layout;
using tabulex_core::addr::CellKeyedObject;
using tabulex_core::addr::CellRef;
using test::compact;
using test::error_of;

const char* const NOTE =
    R"({"author":"Ann","text":"Check","replies":[],"threaded":false,"resolved":false,"visible":false})";

TEST(Comment, WrittenForm) {
  const Comment note{"Ann", "Check", {}, false, false, false, {}};
  EXPECT_EQ(compact(note), NOTE);
  const Comment thread{"Ann", "Why?", {{"Bob", "Because"}, {"Ann", "OK"}}, true,
                       true,  true,   {"", "2024-03-01T10:00:00Z"}};
  const std::string text = compact(thread);
  EXPECT_EQ(text, R"({"author":"Ann","text":"Why?","replies":[["Bob","Because"],["Ann","OK"]],"threaded":true,)"
                  R"("resolved":true,"visible":true,"dates":["","2024-03-01T10:00:00Z"]})");
  EXPECT_EQ(support::json::from_bytes<Comment>(text).value(), thread);
  EXPECT_EQ(support::json::from_text<Comment>(support::json::to_string(thread).value()).value(), thread);
  // An empty list of dates is left out, and reads back the same.
  const std::string empty_dates = std::string(NOTE).insert(std::string(NOTE).size() - 1, R"(,"dates":[],"id":{"x":1})");
  EXPECT_EQ(compact(support::json::from_text<Comment>(empty_dates).value()), NOTE);
  EXPECT_EQ(support::json::from_text<Comment>(R"(["Ann","Check",[],false,false,false])").value(), note);

  // The JSON value keeps its keys sorted by name.
  EXPECT_EQ(support::json::to_generic(thread).value().dump(),
            R"({"author":"Ann","dates":["","2024-03-01T10:00:00Z"],"replies":[["Bob","Because"],["Ann","OK"]],)"
            R"("resolved":true,"text":"Why?","threaded":true,"visible":true})");
}

TEST(Comment, ReadingErrors) {
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"author":"a","text":"t","replies":[],"threaded":false,"resolved":false})", "missing field `visible`"},
      {R"({"author":"a","replies":[],"threaded":false,"resolved":false})", "missing field `text`"},
      {R"({"author":"a","author":"b"})", "duplicate field `author`"},
      {R"({"author":"a","text":"t","replies":[["b"]],"threaded":false,"resolved":false,"visible":false})",
       "invalid length 1, expected a tuple of size 2"},
      {R"({"author":"a","text":"t","replies":[["b","c","d"]],"threaded":false,"resolved":false,"visible":false})",
       "trailing characters"},
      {R"({"author":"a","text":"t","replies":[],"threaded":0,"resolved":false,"visible":false})",
       "invalid type: integer `0`, expected a boolean"},
      {R"({"author":"a","text":"t","replies":[],"threaded":false,"resolved":false,"visible":false,"dates":[1]})",
       "invalid type: integer `1`, expected a string"},
      {R"(["a","t",[],false,false])", "invalid length 5, expected struct Comment with 7 elements"},
      {R"(["a","t",[],false,false,false,[],1])", "trailing characters"},
      {R"("note")", "invalid type: string \"note\", expected struct Comment"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<Comment>(c.json), c.message) << c.json;
}

TEST(Hyperlink, FormsAndErrors) {
  const Hyperlink bare{"https://example.com", std::nullopt, false};
  EXPECT_EQ(support::json::from_text<Hyperlink>(R"({"target":"https://example.com"})").value(), bare);
  EXPECT_EQ(compact(bare), R"({"target":"https://example.com","tooltip":null,"external":false})");
  const Hyperlink full{"Sheet2!A1", "Go", true};
  EXPECT_EQ(support::json::from_bytes<Hyperlink>(compact(full)).value(), full);
  EXPECT_EQ(support::json::from_text<Hyperlink>(R"(["Sheet2!A1","Go"])").value(),
            (Hyperlink{"Sheet2!A1", "Go", false}));
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"tooltip":"x"})", "missing field `target`"},
      {R"(["t"])", "invalid length 1, expected struct Hyperlink with 3 elements"},
      {R"(["t",null,true,1])", "trailing characters"},
      {R"({"target":"t","external":"yes"})", "invalid type: string \"yes\", expected a boolean"},
      {"[]", "invalid length 0, expected struct Hyperlink with 3 elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of<Hyperlink>(c.json), c.message) << c.json;
}

TEST(Comment, MapsKeyedByCell) {
  using Map = CellKeyedObject<Comment>;
  std::map<CellRef, Comment> comments;
  for (const auto& [at, text] : {std::pair{CellRef{0, 1}, "b1"}, {CellRef{1, 0}, "a2"}, {CellRef{0, 0}, "a1"}}) {
    comments[at] = Comment{"x", text, {}, false, false, false, {}};
  }
  std::string out;
  support::json::Writer w(out, Layout::Compact);
  Map::write(w, comments);
  EXPECT_LT(out.find("\"A1\""), out.find("\"B1\""));
  EXPECT_LT(out.find("\"B1\""), out.find("\"A2\""));

  const auto read = [](const std::string& json) {
    support::json::Reader r = support::json::Reader::from_text(json);
    std::map<CellRef, Comment> m;
    if (!Map::read(r, m))
      return std::expected<std::map<CellRef, Comment>, std::string>(std::unexpect, r.error().message);
    return std::expected<std::map<CellRef, Comment>, std::string>(std::move(m));
  };
  const auto note = [](const char* text) {
    return std::string(R"({"author":"x","text":")") + text +
           R"(","replies":[],"threaded":false,"resolved":false,"visible":false})";
  };
  for (const char* key : {"b5", "$B$5", "B05"}) {
    const auto m = read("{\"" + std::string(key) + "\":" + note("n") + "}");
    ASSERT_TRUE(m) << key;
    EXPECT_EQ(m->begin()->first, (CellRef{4, 1})) << key;
  }
  // Keys are taken in byte order and the later one for a cell wins: "a1" sorts last.
  const auto three =
      read("{\"a1\":" + note("small") + ",\"A1\":" + note("plain") + ",\"$A$1\":" + note("dollar") + "}");
  ASSERT_TRUE(three);
  EXPECT_EQ(three->size(), 1u);
  EXPECT_EQ(three->at(CellRef{0, 0}).text, "small");
  const auto twice = read("{\"A1\":" + note("first") + ",\"A1\":" + note("second") + "}");
  EXPECT_EQ(twice->at(CellRef{0, 0}).text, "second");
  for (const char* bad : {"B0", "XFE1", "A1048577", "Sheet1!A1", " A1", "A1 "}) {
    EXPECT_EQ(read("{\"" + std::string(bad) + "\":" + note("n") + "}").error(),
              std::string("invalid cell reference `") + bad + "`")
        << bad;
  }
  EXPECT_EQ(read("[]").error(), "invalid type: sequence, expected a map");
  EXPECT_EQ(read(R"({"A1":{"author":"x"}})").error(), "missing field `text`");
}

}  // namespace
}  // namespace tabulex_model::features
