// The logging facade: records reach the installed sink at or above its
// threshold and nowhere once the sink is removed.
#include "support/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, RecordsAreDroppedWithoutASink) {
  // A sink that was replaced by the empty one must hear nothing more.
  int heard = 0;
  support::log::set_sink([&](support::log::Level, std::string_view, std::string_view) { ++heard; });
  support::log::set_sink({});
  support::log::warn("docx", "ignoring unreadable part");
  EXPECT_EQ(heard, 0);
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

TEST(Log, ThresholdDropsLowerLevels) {
  using support::log::Level;
  std::vector<Level> seen;
  support::log::set_sink([&](Level level, std::string_view, std::string_view) { seen.push_back(level); }, Level::Warn);
  EXPECT_FALSE(support::log::enabled(Level::Debug));
  EXPECT_FALSE(support::log::enabled(Level::Info));
  EXPECT_TRUE(support::log::enabled(Level::Warn));
  support::log::debug("recalc", "eval 3 formulas 0.1 ms");
  support::log::warn("docx", "ignoring unreadable part");
  support::log::emit(Level::Error, "docx", "no workbook part");
  support::log::set_sink({});
  EXPECT_FALSE(support::log::enabled(Level::Error));
  EXPECT_EQ(seen, (std::vector<Level>{Level::Warn, Level::Error}));
}
