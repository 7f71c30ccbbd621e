// JSON forms of addresses, values, errors, arrays and the date system.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/json/json.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/core/date_json.hpp"
#include "tabulex/core/test/value_print.hpp"
#include "tabulex/core/value_json.hpp"

namespace {

using namespace tabulex_core;
using addr::CellRef;
using addr::RangeRef;
using value::Array;
using value::CellError;
using value::Value;

template <class T>
std::string compact(const T& v) {
  return *support::json::to_string(v, support::json::Layout::Compact);
}

// The error message without its position.
template <class T>
std::string read_error(std::string_view text) {
  const auto r = support::json::from_text<T>(text);
  if (r) return "no error";
  return r.error().message;
}

TEST(AddrJson, CellForms) {
  EXPECT_EQ(compact(CellRef{4, 1}), R"({"row":4,"col":1})");
  EXPECT_EQ(support::json::from_text<CellRef>("[4, 1]"), (CellRef{4, 1}));
  EXPECT_EQ(support::json::from_text<CellRef>(R"({"col": 1, "row": 4, "x": [1]})"), (CellRef{4, 1}));
  EXPECT_EQ(read_error<CellRef>(R"({"row": 4})"), "missing field `col`");
  EXPECT_EQ(read_error<CellRef>("[4]"), "invalid length 1, expected struct CellRef with 2 elements");
  EXPECT_EQ(read_error<CellRef>("5"), "invalid type: integer `5`, expected struct CellRef");
  EXPECT_EQ(read_error<CellRef>(R"({"row": 1, "row": 2, "col": 3})"), "duplicate field `row`");
  EXPECT_NE(read_error<CellRef>(R"({"row": -1, "col": 3})"), "no error");
  EXPECT_EQ(support::json::from_text<CellRef>(R"({"row": 4294967295, "col": 99999})"), (CellRef{4294967295u, 99999}));
}

TEST(AddrJson, RangeTakenAsWritten) {
  const RangeRef swapped = RangeRef::as_written({1, 1}, {0, 0});
  EXPECT_EQ(compact(swapped), R"({"start":{"row":1,"col":1},"end":{"row":0,"col":0}})");
  const auto back = support::json::from_text<RangeRef>(compact(swapped));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, swapped);
  EXPECT_EQ(back->a1(), "B2:A1");
  EXPECT_EQ(support::json::from_text<RangeRef>("[[0,0],[2,2]]")->a1(), "A1:C3");
  EXPECT_EQ(read_error<RangeRef>("null"), "invalid type: null, expected struct RangeRef");
}

TEST(AddrJson, CellKeyedMaps) {
  using Obj = addr::CellKeyedObject<std::string>;
  using Pairs = addr::CellPairList<std::string>;
  std::map<CellRef, std::string> m{{{1, 0}, "a2"}, {{0, 1}, "b1"}};
  std::string out;
  support::json::Writer w(out, support::json::Layout::Compact);
  Obj::write(w, m);
  EXPECT_EQ(out, R"({"B1":"b1","A2":"a2"})");

  auto r = support::json::Reader::from_text(R"({"$a$1": "x", "A1": "y", "b2": "z", "B2": "w"})");
  std::map<CellRef, std::string> read;
  ASSERT_TRUE(Obj::read(r, read));
  EXPECT_EQ(read.size(), 2u);
  EXPECT_EQ(read[(CellRef{0, 0})], "y");  // "A1" sorts after "$a$1"
  EXPECT_EQ(read[(CellRef{1, 1})], "z");  // "b2" sorts after "B2"

  auto bad = support::json::Reader::from_text(R"({"A1": "x", "nope": "y"})");
  std::map<CellRef, std::string> ignored;
  EXPECT_FALSE(Obj::read(bad, ignored));
  EXPECT_EQ(bad.error().message, "invalid cell reference `nope`");

  auto pairs = support::json::Reader::from_text(R"([[{"row":0,"col":0},"x"],[[0,0],"y"],[[0,1],"z"]])");
  std::map<CellRef, std::string> pm;
  ASSERT_TRUE(Pairs::read(pairs, pm));
  EXPECT_EQ(pm[(CellRef{0, 0})], "y");
  auto short_pair = support::json::Reader::from_text(R"([[[0,0]]])");
  EXPECT_FALSE(Pairs::read(short_pair, pm));
  EXPECT_EQ(short_pair.error().message, "invalid length 1, expected a tuple of size 2");
}

TEST(ValueJson, WrittenForms) {
  EXPECT_EQ(compact(Value()), R"({"t":"Empty"})");
  EXPECT_EQ(compact(Value::number(1.5)), R"({"t":"Number","v":1.5})");
  EXPECT_EQ(compact(Value::text("a\"b")), R"({"t":"Text","v":"a\"b"})");
  EXPECT_EQ(compact(Value::boolean(true)), R"({"t":"Bool","v":true})");
  EXPECT_EQ(compact(Value::error(CellError::Div0)), R"({"t":"Error","v":"Div0"})");
  const Value col = Value::array(Array::column({Value::number(1), Value::number(2)}));
  EXPECT_EQ(compact(col),
            R"({"t":"Array","v":{"rows":2,"cols":1,"data":[{"t":"Number","v":1.0},{"t":"Number","v":2.0}]}})");
}

TEST(ValueJson, NonFiniteNeverWritten) {
  for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    const auto r = support::json::to_string(Value::number(x));
    EXPECT_FALSE(r);
  }
}

TEST(ValueJson, RoundTrips) {
  const Value values[] = {
      Value(),
      Value::number(0.1 + 0.2),
      Value::number(-1e-300),
      Value::number(std::numeric_limits<double>::max()),
      Value::text("quote \" backslash \\ newline \n tab \t bell \x07 astral \U0001F600"),
      Value::boolean(false),
      Value::error(CellError::GettingData),
      Value::array(*Array::make(
          2, 2, {Value::number(1), Value::text("x"), Value(), Value::array(Array::scalar(Value::boolean(true)))})),
  };
  for (const Value& v : values) {
    const auto text = support::json::to_string(v);
    ASSERT_TRUE(text);
    const auto back = support::json::from_bytes<Value>(*text);
    ASSERT_TRUE(back) << *text << ": " << back.error().to_string();
    EXPECT_EQ(*back, v) << *text;
  }
}

struct ReadCase {
  const char* json;
  Value want;
};

TEST(ValueJson, AcceptedForms) {
  const ReadCase cases[] = {
      {R"({"t":"Empty"})", Value()},
      {R"({"t":"Empty","v":null})", Value()},
      {R"({"v":null,"t":"Empty"})", Value()},
      {R"(["Empty", null])", Value()},
      {R"({"v":3,"t":"Number"})", Value::number(3)},
      {R"({"x":[1,{}],"v":3,"y":null,"t":"Number","z":"q"})", Value::number(3)},
      {R"({"t":{"Bool":null},"v":true})", Value::boolean(true)},
      {R"({"t":"Error","v":{"Div0":null}})", Value::error(CellError::Div0)},
      {R"({"t":"Number","v":1e2})", Value::number(100)},
      {R"(["Text","hi"])", Value::text("hi")},
      {R"({"t":"Array","v":[2,1,[{"t":"Number","v":1},{"t":"Number","v":2}]]})",
       Value::array(Array::column({Value::number(1), Value::number(2)}))},
  };
  for (const auto& c : cases) {
    const auto v = support::json::from_text<Value>(c.json);
    ASSERT_TRUE(v) << c.json << ": " << v.error().to_string();
    EXPECT_EQ(*v, c.want) << c.json;
  }
}

TEST(ValueJson, Errors) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(["Empty"])", "invalid length 1, expected adjacently tagged enum Value"},
      {R"([])", "invalid length 0, expected adjacently tagged enum Value"},
      {R"({"t":"Number"})", "missing field `v`"},
      {R"({"t":"number","v":1})",
       "unknown variant `number`, expected one of `Empty`, `Number`, `Text`, `Bool`, `Error`, "
       "`Array`"},
      {R"({"v":null,"t":"Number"})", "invalid type: null, expected f64"},
      {R"({"t":"Number","t":"Number","v":1})", "duplicate field `t`"},
      {R"({"t":"Number","v":1,"v":2})", "duplicate field `v`"},
      {R"({"v":1,"v":2,"t":"Number"})", "duplicate field `v`"},
      {R"({})", "missing field `t`"},
      {R"({"v":1})", "missing field `t`"},
      {R"({"T":"Number","V":1})", "missing field `t`"},
      {R"({"t":"Error","v":"#DIV/0!"})",
       "unknown variant `#DIV/0!`, expected one of `Null`, `Div0`, `Value`, `Ref`, `Name`, `Num`, "
       "`NA`, `GettingData`, `Spill`, `Calc`, `Circ`"},
      {"null", "invalid type: null, expected adjacently tagged enum Value"},
      {R"([1, 2])", "invalid type: integer `1`, expected variant identifier"},
      {R"({"t":"Array","v":{"rows":2,"data":[]}})", "missing field `cols`"},
      {R"({"t":"Array","v":[1,1]})", "invalid length 2, expected struct Array with 3 elements"},
      {R"({"t":"Array","v":"x"})", "invalid type: string \"x\", expected struct Array"},
      {R"({"t":"Array","v":{"rows":0,"cols":0,"data":[]}})",
       "invalid array: 0 rows and 0 columns do not match 0 values"},
      {R"({"t":"Array","v":{"rows":2,"cols":2,"data":[{"t":"Empty"}]}})",
       "invalid array: 2 rows and 2 columns do not match 1 values"},
      {R"({"t":"Array","v":{"rows":4294967296,"cols":4294967296,"data":[]}})",
       "invalid array: 4294967296 rows and 4294967296 columns do not match 0 values"},
  };
  for (const auto& [json, message] : cases) EXPECT_EQ(read_error<Value>(json), message) << json;
  EXPECT_NE(read_error<Value>(R"({"t":"Empty","v":5})"), "no error");
  EXPECT_NE(read_error<Value>(R"(["Text","x",3])"), "no error");
}

TEST(ValueJson, DeepNestingIsAnErrorNotACrash) {
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += R"({"t":"Array","v":{"rows":1,"cols":1,"data":[)";
  EXPECT_NE(read_error<Value>(deep), "no error");
}

TEST(DateSystemJson, Forms) {
  using date::DateSystem;
  EXPECT_EQ(compact(DateSystem::D1904), R"("D1904")");
  EXPECT_EQ(support::json::from_text<DateSystem>(R"("D1900")"), DateSystem::D1900);
  EXPECT_EQ(support::json::from_text<DateSystem>(R"({"D1904": null})"), DateSystem::D1904);
  for (const char* bad : {R"("d1904")", R"("1904")", R"({"D1904": 0})", "1"}) {
    EXPECT_NE(read_error<DateSystem>(bad), "no error") << bad;
  }
  EXPECT_EQ(read_error<DateSystem>(R"("d1904")"), "unknown variant `d1904`, expected one of `D1900`, `D1904`");
}

}  // namespace
