#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <unistd.h>

#include "support/json/generic.hpp"
#include "support/json/json.hpp"
#include "support/json/number.hpp"

namespace json = support::json;

namespace {

TEST(JsonWriter, LaysOutContainersTwoSpacesPerLevel) {
  std::string out;
  json::Writer w(out);
  w.begin_object();
  w.key("a");
  w.begin_array();
  w.i64(1);
  w.begin_object();
  w.end_object();
  w.begin_array();
  w.end_array();
  w.begin_array();
  w.null();
  w.end_array();
  w.end_array();
  w.key("b");
  w.boolean(false);
  w.end_object();
  EXPECT_EQ(out, "{\n  \"a\": [\n    1,\n    {},\n    [],\n    [\n      null\n    ]\n  ],\n  \"b\": false\n}");
}

TEST(JsonWriter, WritesScalarsAtTopLevelWithoutLineBreaks) {
  EXPECT_EQ(*json::to_string(std::string("x")), "\"x\"");
  EXPECT_EQ(*json::to_string(std::vector<int>{}), "[]");
  EXPECT_EQ(*json::to_string(std::map<std::string, int>{}), "{}");
}

TEST(JsonWriter, EscapesOnlyWhatJsonRequires) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"q\"b\\s/", "\"q\\\"b\\\\s/\""},
      {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
      {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"è€😀", "\"è€😀\""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(*json::to_string(in), want);
}

TEST(JsonWriter, PrintsShortestRoundTripNumbers) {
  const std::pair<double, const char*> f64[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {64.0, "64.0"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e+16"},
      {1.5e16, "1.5e+16"},
      {123456.789, "123456.789"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {1.5e-7, "1.5e-07"},
      {1e300, "1e+300"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {9007199254740993.0, "9007199254740992.0"},
      {0.30000000000000004, "0.30000000000000004"},
  };
  for (const auto& [v, want] : f64) {
    std::string out;
    json::append_f64(out, v);
    EXPECT_EQ(out, want) << v;
  }
  const std::pair<float, const char*> f32[] = {
      {64.0f, "64.0"},
      {20.0f, "20.0"},
      {0.1f, "0.1"},
      {0.75f, "0.75"},
      {8.43f, "8.43"},
      {1e20f, "1e+20"},
      {3.4028235e38f, "3.4028235e+38"},
  };
  for (const auto& [v, want] : f32) {
    std::string out;
    json::append_f32(out, v);
    EXPECT_EQ(out, want) << v;
  }
  EXPECT_EQ(*json::to_string(std::vector<std::int64_t>{0, -1, INT64_MIN}), "[\n  0,\n  -1,\n  -9223372036854775808\n]");
  EXPECT_EQ(*json::to_string(UINT64_MAX), "18446744073709551615");
}

TEST(JsonWriter, RefusesNonFiniteNumbers) {
  const std::pair<double, const char*> cases[] = {
      {std::nan(""), "cannot write the non-finite number NaN after key `w` (JSON numbers must be finite)"},
      {INFINITY, "cannot write the non-finite number infinity after key `w` (JSON numbers must be finite)"},
      {-INFINITY, "cannot write the non-finite number -infinity after key `w` (JSON numbers must be finite)"},
  };
  for (const auto& [v, want] : cases) {
    std::map<std::string, double> m{{"w", v}};
    std::string out = "kept";
    auto r = json::write_to(out, m);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().to_string(), want);
    EXPECT_EQ(out, "kept");  // nothing half-written stays in the buffer
  }
  auto f = json::to_string(std::vector<float>{1.0f, std::numeric_limits<float>::quiet_NaN()});
  ASSERT_FALSE(f);
  EXPECT_EQ(f.error().message, "cannot write the non-finite number NaN (JSON numbers must be finite)");
}

// Python's json module with indent=2 and ensure_ascii=False writes the same
// layout; where python3 is installed it checks ours byte for byte.
TEST(JsonWriter, MatchesPythonJsonDumpsByteForByte) {
  if (std::system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
  const char* doc = R"({"a":[1,-2,0.5,1e16,1e-7,123456789.125,-0.0,0,18446744073709551615,[],{},[[]],
    {"x":{"y":[true,false,null]}}],"s":"è\"\\\n\t\u0001\u007f😀 /","e":{},"z":1.0,"big":1e300,
    "f":0.1,"neg":-9223372036854775808})";
  auto value = json::from_bytes<nlohmann::json>(doc);
  ASSERT_TRUE(value) << value.error().to_string();
  const std::string ours = *json::to_string(*value);

  const auto dir = std::filesystem::temp_directory_path();
  const auto in = dir / ("json_writer_in_" + std::to_string(::getpid()) + ".json");
  const auto out = dir / ("json_writer_out_" + std::to_string(::getpid()) + ".json");
  std::ofstream(in, std::ios::binary) << ours;
  const std::string cmd =
      "python3 -c 'import json,sys; d=json.load(open(sys.argv[1],encoding=\"utf-8\")); "
      "open(sys.argv[2],\"w\",encoding=\"utf-8\").write(json.dumps(d,indent=2,ensure_ascii=False))' " +
      in.string() + " " + out.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream theirs_in(out, std::ios::binary);
  std::stringstream theirs;
  theirs << theirs_in.rdbuf();
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  EXPECT_EQ(ours, theirs.str());
}

}  // namespace
