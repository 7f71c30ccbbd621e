// Random text through the readers: they must never read out of bounds (the
// sanitizer build checks), and what they accept must print back consistently.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "tabulex/core/addr.hpp"
#include "tabulex/core/parse.hpp"

namespace {

std::string random_text(std::mt19937& rng, std::string_view alphabet, size_t max_len) {
  std::string s(rng() % (max_len + 1), ' ');
  for (char& c : s) c = alphabet[rng() % alphabet.size()];
  return s;
}

TEST(Robustness, TypedInputNeverFails) {
  std::mt19937 rng(1234);
  const std::string_view alphabet = "0123456789+-$%(),./: eEaAmMpPjJnN\t\xC2\xA0#!?";
  for (int i = 0; i < 50000; ++i) {
    const std::string s = random_text(rng, alphabet, 16);
    const auto p = tabulex_core::parse::parse_input(s, tabulex_core::date::DateSystem::D1900);
    if (p.value.is_number()) {
      EXPECT_TRUE(std::isfinite(p.value.as_number())) << s;
    }
    if (p.value.is_text()) {
      EXPECT_FALSE(p.format) << s;
    }
  }
}

TEST(Robustness, AddressesRoundTrip) {
  std::mt19937 rng(99);
  const std::string_view alphabet = "ABXFDabz$0123456789: ";
  for (int i = 0; i < 50000; ++i) {
    const std::string s = random_text(rng, alphabet, 12);
    if (const auto r = tabulex_core::addr::RangeRef::parse(s)) {
      EXPECT_LE(r->start.row, r->end.row) << s;
      EXPECT_LE(r->start.col, r->end.col) << s;
      EXPECT_LE(r->end.row, tabulex_core::addr::MAX_ROW) << s;
      EXPECT_LE(r->end.col, tabulex_core::addr::MAX_COL) << s;
      EXPECT_EQ(tabulex_core::addr::RangeRef::parse(r->a1()), r) << s;
    }
    if (const auto c = tabulex_core::addr::CellRef::parse(s)) {
      EXPECT_EQ(tabulex_core::addr::CellRef::parse(c->a1()), c) << s;
    }
  }
}

}  // namespace
