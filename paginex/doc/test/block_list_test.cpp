// The chunked block list: random edits against a plain vector, and what a
// copy shares (its chunks, so its blocks are held once) until it changes.
#include <gtest/gtest.h>

#include <random>

#include "util.hpp"

namespace {

using namespace testutil;

std::vector<std::string> texts(const BlockList& l) {
  std::vector<std::string> out;
  for (const BlockRef& b : l) out.push_back(b->para()->text);
  return out;
}

std::vector<std::string> texts(const std::vector<BlockRef>& v) {
  std::vector<std::string> out;
  for (const BlockRef& b : v) out.push_back(b->para()->text);
  return out;
}

BlockList numbered(std::size_t n) {
  std::vector<BlockRef> v;
  for (std::size_t i = 0; i < n; ++i) v.push_back(PB(std::to_string(i)));
  return BlockList(std::move(v));
}

TEST(BlockList, RandomEditsMatchAPlainVector) {
  std::mt19937 rng(7);
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  BlockList list;
  std::vector<BlockRef> model;
  std::vector<std::pair<BlockList, std::vector<std::string>>> snapshots;
  int made = 0;
  for (int step = 0; step < 4000; ++step) {
    const std::string name = "b" + std::to_string(made++);
    switch (pick(7)) {
      case 0:
      case 1: {  // single insert, biased to the end so chunks grow and split
        const std::size_t i = pick(3) == 0 ? pick(model.size() + 1) : model.size();
        BlockRef b = PB(name);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(i), b);
        list.insert(i, b);
        break;
      }
      case 2: {  // a run of blocks at once
        const std::size_t i = pick(model.size() + 1);
        std::vector<BlockRef> run;
        for (std::size_t k = pick(300); k-- > 0;) run.push_back(PB(name + "." + std::to_string(k)));
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(i), run.begin(), run.end());
        list.insert(i, run);
        break;
      }
      case 3:
        if (!model.empty()) {
          const std::size_t i = pick(model.size());
          const BlockRef taken = list.take(i);
          EXPECT_EQ(taken->para()->text, model[i]->para()->text);
          model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
        }
        break;
      case 4:
        if (!model.empty()) {
          const std::size_t a = pick(model.size() + 1);
          const std::size_t b = std::min(model.size(), a + pick(200));
          list.erase(a, b);
          model.erase(model.begin() + static_cast<std::ptrdiff_t>(a), model.begin() + static_cast<std::ptrdiff_t>(b));
        }
        break;
      case 5:
        if (!model.empty()) {
          const std::size_t i = pick(model.size());
          list.make_mut(i).para()->text += "!";
          model[i] = PB(model[i]->para()->text + "!");
        }
        break;
      case 6:
        if (!model.empty()) {
          const std::size_t i = pick(model.size());
          BlockRef b = PB(name);
          list.replace(i, b);
          model[i] = b;
        }
        break;
    }
    ASSERT_EQ(list.size(), model.size()) << step;
    if (step % 97 == 0) {
      ASSERT_EQ(texts(list), texts(model)) << step;
      ASSERT_EQ(list.to_vector().size(), model.size());
      for (std::size_t i = 0; i < model.size(); i += 13) ASSERT_EQ(list[i].para()->text, model[i]->para()->text);
      if (snapshots.size() < 8) snapshots.emplace_back(list, texts(list));
    }
  }
  EXPECT_EQ(texts(list), texts(model));
  // Every earlier copy still reads as it was taken.
  for (const auto& [copy, seen] : snapshots) EXPECT_EQ(texts(copy), seen);
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
}

TEST(BlockList, ACopySharesChunksNotBlockReferences) {
  BlockList a = numbered(1000);
  const BlockList b = a;
  // The blocks are held by the shared chunks only, not once per list.
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a.ref(i).use_count(), 1) << i;

  // Changing one block copies its chunk (its neighbours become held twice)
  // and the block itself; every other chunk stays shared.
  a.make_mut(500).para()->text = "changed";
  EXPECT_EQ(b[500].para()->text, "500");
  EXPECT_FALSE(a.same_block(500, b, 500));
  std::size_t doubly_held = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i == 500) continue;
    ASSERT_TRUE(a.same_block(i, b, i)) << i;
    if (a.ref(i).use_count() == 2) ++doubly_held;
  }
  EXPECT_GT(doubly_held, 0u);
  EXPECT_LE(doubly_held, 2 * BlockList::CHUNK);

  // A second change in the same chunk copies nothing more.
  a.make_mut(501).para()->text = "also";
  EXPECT_EQ(b[501].para()->text, "501");
  EXPECT_EQ(a.ref(0).use_count(), 1);
}

TEST(BlockList, EqualityIsByValue) {
  const BlockList a = numbered(200);
  BlockList b = numbered(200);
  EXPECT_EQ(a, b);
  b.make_mut(150).para()->text = "x";
  EXPECT_NE(a, b);
  b.replace(150, PB("150"));
  EXPECT_EQ(a, b);
  (void)b.take(199);
  EXPECT_NE(a, b);
  EXPECT_EQ(BlockList(), BlockList());
}

}  // namespace
