// Damaged input never crashes the reader: every mutation of a valid document
// either reads or fails with an error that has a position inside the text.
#include <gtest/gtest.h>

#include <random>

#include "support/json/generic.hpp"
#include "support/test/json_test_types.hpp"

namespace json = support::json;

namespace {

TEST(JsonMutation, DamagedDocumentsFailCleanly) {
  const jt::Sample sample{"name \"è\" \\ \n", {1, 2}, 0.5, jt::Mode::Manual, {"a", "\xf0\x9f\x98\x80"}, 3};
  const std::string good = *json::to_string(std::vector<jt::Sample>{sample, sample});
  const char alphabet[] = "{}[],:\"\\ntfu0123456789.-eE \xc3\xa8\xff\x01";
  std::mt19937 rng(1234);
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = rng() % text.size();
      switch (rng() % 3) {
        case 0: text[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
        case 1: text.erase(at, 1 + rng() % 8); break;
        default: text.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
      }
      if (text.empty()) text = "x";
    }
    for (bool bytes : {true, false}) {
      auto records =
          bytes ? json::from_bytes<std::vector<jt::Sample>>(text) : json::from_text<std::vector<jt::Sample>>(text);
      auto generic = bytes ? json::from_bytes<nlohmann::json>(text) : json::from_text<nlohmann::json>(text);
      for (const json::Error* err : {records ? nullptr : &records.error(), generic ? nullptr : &generic.error()}) {
        if (err == nullptr) continue;
        EXPECT_GE(err->line, 1u) << text;
        EXPECT_FALSE(err->message.empty());
      }
      // A text the records accept is well-formed JSON.
      if (records) {
        EXPECT_TRUE(generic) << text;
      }
    }
  }
}

}  // namespace
