#include <gtest/gtest.h>

#include "support/json/json.hpp"
#include "support/json/generic.hpp"
#include "support/json/adjacent.hpp"

namespace demo {
struct CellRef {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::optional<std::string> note;
  std::vector<int> list;
};
constexpr auto json_record(const CellRef*) {
  using support::json::field;
  return support::json::record<CellRef>("CellRef", field("row", &CellRef::row), field("col", &CellRef::col),
                                         field("note", &CellRef::note),
                                         field("list", &CellRef::list).defaulted().omit_if_empty());
}
enum class Mode { Automatic, Manual };
constexpr auto json_enum(const Mode*) { return support::json::enumeration<Mode>("Mode", {"Automatic", "Manual"}); }
}  // namespace demo

TEST(JsonSmoke, RoundTrip) {
  demo::CellRef c{3, 4, "x", {1, 2}};
  auto s = support::json::to_string(c);
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, "{\n  \"row\": 3,\n  \"col\": 4,\n  \"note\": \"x\",\n  \"list\": [\n    1,\n    2\n  ]\n}");
  auto back = support::json::from_bytes<demo::CellRef>(*s);
  ASSERT_TRUE(back) << back.error().to_string();
  EXPECT_EQ(back->row, 3u);
  auto bad = support::json::from_bytes<demo::CellRef>("{\"row\": 1}");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().to_string(), "missing field `col` at line 1 column 10");
  auto m = support::json::from_bytes<demo::Mode>("{\"Manual\": null}");
  ASSERT_TRUE(m);
  EXPECT_EQ(*m, demo::Mode::Manual);
  auto g = support::json::from_bytes<nlohmann::json>("{\"b\": [1, -2, 3.5], \"a\": null}");
  ASSERT_TRUE(g);
  EXPECT_EQ(*support::json::to_string(*g, support::json::Layout::Compact), "{\"a\":null,\"b\":[1,-2,3.5]}");
}
