#include "support/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, RecordsAreDroppedWithoutASink) {
  support::log::set_sink({});
  support::log::warn("docx", "ignoring unreadable part");  // must not crash
}

TEST(Log, InstalledSinkReceivesRecords) {
  std::vector<std::string> seen;
  support::log::set_sink([&](support::log::Level, std::string_view target, std::string_view msg) {
    seen.push_back(std::string(target) + ": " + std::string(msg));
  });
  support::log::warn("docx", "ignoring unreadable part");
  support::log::set_sink({});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "docx: ignoring unreadable part");
}
