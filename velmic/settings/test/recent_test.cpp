#include "velmic/settings/recent.hpp"

#include <gtest/gtest.h>

namespace Velmic::settings {
namespace {

using List = std::vector<std::string>;

TEST(Recent, NewestFirstOnceEachAtMostTen) {
  struct Case {
    List before;
    const char* added;
    List after;
  };
  const List ten = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const Case cases[] = {
      {{}, "a", {"a"}},
      {{"a", "b"}, "c", {"c", "a", "b"}},
      {{"a", "b", "c"}, "b", {"b", "a", "c"}},
      {{"a", "b"}, "a", {"a", "b"}},
      {ten, "x", {"x", "0", "1", "2", "3", "4", "5", "6", "7", "8"}},
      {ten, "9", {"9", "0", "1", "2", "3", "4", "5", "6", "7", "8"}},
      {{"A"}, "a", {"a", "A"}},
  };
  for (const Case& c : cases) {
    List list = c.before;
    add_recent(list, c.added);
    EXPECT_EQ(list, c.after) << c.added;
  }
}

}  // namespace
}  // namespace Velmic::settings
