// The chunked block list against a plain vector: the same blocks in the same
// order after any mix of inserts, replacements and removals across chunk
// boundaries, copies untouched by later edits of the original, and copies
// sharing every block an edit did not replace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velmic/doc/block_list.hpp"

namespace Velmic::doc {
namespace {

Block text_block(int n) { return Paragraph::make(std::to_string(n)); }

std::vector<std::string> texts(const BlockList& list) {
  std::vector<std::string> out;
  for (const Block& b : list) out.push_back(std::get<Paragraph>(b).text);
  return out;
}

std::vector<std::string> by_index(const BlockList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(std::get<Paragraph>(list[i]).text);
  return out;
}

TEST(BlockList, AgreesWithAVectorAndCopiesStayAsTheyWere) {
  BlockList list;
  std::vector<std::string> model;
  std::uint32_t seed = 11;
  const auto next = [&](std::size_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::size_t>((seed >> 16) % n);
  };
  for (int step = 0; step < 2000; ++step) {
    const BlockList copy = list;
    const std::vector<std::string> before = model;
    // Grow to a few hundred blocks, then mostly shrink back to none.
    const std::size_t op = next(step < 1000 ? 4 : 7);
    if (model.empty() || op < 2) {
      const std::size_t at = op == 0 ? model.size() : next(model.size() + 1);
      list.insert(at, text_block(step));
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), std::to_string(step));
    } else if (op == 2) {
      const std::size_t at = next(model.size());
      list.set(at, text_block(step));
      model[at] = std::to_string(step);
    } else {
      const std::size_t at = next(model.size());
      list.erase(at);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    }
    ASSERT_EQ(list.size(), model.size()) << step;
    ASSERT_EQ(texts(list), model) << step;
    ASSERT_EQ(texts(copy), before) << step;
    if (step % 97 == 0) ASSERT_EQ(by_index(list), model) << step;
  }
}

TEST(BlockList, ACopySharesEveryBlockAnEditDidNotReplace) {
  BlockList list;
  for (int i = 0; i < 300; ++i) list.push_back(text_block(i));
  const BlockList snap = list;
  list.edit_as<Paragraph>(150, [](Paragraph& p) { p.replace_range(9, 9, "!"); });
  list.insert(10, text_block(-1));
  list.erase(250);
  EXPECT_EQ(std::get<Paragraph>(snap[150]).text, "150");
  EXPECT_EQ(std::get<Paragraph>(list[151]).text, "150!");
  for (std::size_t i = 0; i < snap.size(); ++i) {
    if (i == 150 || i == 249) continue;  // edited; removed (at 250 after the insertion)
    const std::size_t now = i < 10 ? i : i < 249 ? i + 1 : i;
    EXPECT_EQ(list.ref(now).get(), snap.ref(i).get()) << i;
  }
  EXPECT_NE(list.ref(151).get(), snap.ref(150).get());
  // A block of another kind is left alone.
  EXPECT_FALSE(list.edit_as<Book>(0, [](Book&) {}));
  EXPECT_EQ(list.ref(0).get(), snap.ref(0).get());
}

}  // namespace
}  // namespace Velmic::doc
