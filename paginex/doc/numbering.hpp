// List definitions and running list counters. Numbering is a stand-in until
// the numbering subsystem replaces it: it keeps its members ("abstracts",
// "nums") as given and indexes what labels need (each instance's definition,
// each level's start, number format and label text), rebuilt whenever the
// members change.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "paginex/doc/raw_object.hpp"
#include "paginex/doc/section.hpp"

namespace paginex_doc::numbering {

// One list level, as far as labels need it.
struct Level {
  std::uint32_t start = 1;
  section::NumFormat format;
  std::string text = "%1.";
  friend bool operator==(const Level&, const Level&) = default;
};

class Numbering {
 public:
  Numbering();
  static Numbering from_members(raw::Object members);
  const raw::Object& members() const { return members_; }

  // The level of a list instance, from its definition (instance level
  // overrides are not read by the stand-in); nothing when either is missing.
  const Level* level(std::uint32_t num, std::uint8_t level) const;
  // The levels of the instance's definition, for labels naming other levels.
  const std::vector<Level>* levels(std::uint32_t num) const;

  friend bool operator==(const Numbering& a, const Numbering& b) { return a.members_ == b.members_; }

  struct Index;

 private:
  struct Bare {};
  explicit Numbering(Bare) {}
  raw::Object members_;
  std::shared_ptr<const Index> index_;
};

// Running counters per list and level.
class Counters {
 public:
  // Advances the counter of that list level (deeper levels start again) and
  // builds its label; nothing when the list or its definition is not found.
  std::optional<std::pair<std::string, Level>> next_label(const Numbering& numbering, std::uint32_t num,
                                                          std::uint8_t level);

 private:
  struct List {
    std::vector<std::uint32_t> count;
    std::vector<bool> started;
  };
  std::map<std::uint32_t, List> lists_;
};

// A number in a number format: decimal, letters, roman numerals; bullet and
// none give nothing (the level text alone is the label).
std::string format_number(std::uint32_t n, const section::NumFormat& format);

}  // namespace paginex_doc::numbering
