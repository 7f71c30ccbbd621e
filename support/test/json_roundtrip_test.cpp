// A large generated record (a sheet-like tree of maps, lists, optionals,
// enumerations, 32- and 64-bit floats and awkward strings) reads back equal
// to what was written, and writing it again gives the same text.
#include <gtest/gtest.h>

#include <random>

#include "support/test/json_test_types.hpp"

namespace rt {

struct Cell {
  double number = 0;
  std::optional<std::string> text;
  std::uint32_t style = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Line {
  float size = 0;
  bool hidden = false;
  friend bool operator==(const Line&, const Line&) = default;
};

struct Sheet {
  std::string name;
  std::map<std::uint32_t, std::map<std::uint32_t, Cell>> rows;
  std::map<std::uint32_t, Line> cols;
  std::vector<jt::Sample> samples;
  std::vector<std::pair<std::string, jt::Point>> named;
  std::optional<std::array<std::uint32_t, 2>> freeze;
  float default_width = 64.0f;
  friend bool operator==(const Sheet&, const Sheet&) = default;
};

constexpr auto json_record(const Cell*) {
  using support::json::field;
  return support::json::record<Cell>("Cell", field("number", &Cell::number), field("text", &Cell::text),
                                     field("style", &Cell::style));
}
constexpr auto json_record(const Line*) {
  using support::json::field;
  return support::json::record<Line>("Line", field("size", &Line::size), field("hidden", &Line::hidden));
}
constexpr auto json_record(const Sheet*) {
  using support::json::field;
  return support::json::record<Sheet>("Sheet", field("name", &Sheet::name), field("rows", &Sheet::rows),
                                      field("cols", &Sheet::cols), field("samples", &Sheet::samples),
                                      field("named", &Sheet::named), field("freeze", &Sheet::freeze),
                                      field("default_width", &Sheet::default_width));
}

}  // namespace rt

namespace {

std::string random_text(std::mt19937& rng) {
  static const char* pieces[] = {"a", "Zz", " ", "\"", "\\", "\n", "\t", "\x01", "è", "€", "😀", "/", "{", "]"};
  std::string s;
  const int n = static_cast<int>(rng() % 12);
  for (int i = 0; i < n; ++i) s += pieces[rng() % std::size(pieces)];
  return s;
}

double random_double(std::mt19937& rng) {
  switch (rng() % 5) {
    case 0: return static_cast<double>(static_cast<int>(rng() % 2001) - 1000);
    case 1: return std::ldexp(static_cast<double>(rng()), -static_cast<int>(rng() % 60));
    case 2: return std::ldexp(static_cast<double>(rng()) + 0.5, static_cast<int>(rng() % 900) - 450);
    case 3: return -1.0 / static_cast<double>(rng() % 1000 + 1);
    default: return 0.1 * static_cast<double>(rng() % 100);
  }
}

rt::Sheet make_sheet() {
  std::mt19937 rng(7);
  rt::Sheet s;
  s.name = "Big \"sheet\" è";
  for (std::uint32_t r = 0; r < 2000; ++r) {
    auto& row = s.rows[r * 3];
    for (std::uint32_t c = 0; c < 10; ++c) {
      rt::Cell cell{random_double(rng), std::nullopt, static_cast<std::uint32_t>(rng() % 50)};
      if (rng() % 3 == 0) cell.text = random_text(rng);
      row[c * 7] = cell;
    }
  }
  for (std::uint32_t c = 0; c < 300; ++c) {
    s.cols[c] = rt::Line{std::ldexp(static_cast<float>(rng() % 100000), -static_cast<int>(rng() % 20)), c % 3 == 0};
  }
  for (int i = 0; i < 200; ++i) {
    jt::Sample x{random_text(rng),
                 {static_cast<std::uint32_t>(rng()), static_cast<std::uint32_t>(rng() % 16384)},
                 rng() % 2 ? std::optional<double>(random_double(rng)) : std::nullopt,
                 static_cast<jt::Mode>(rng() % 3),
                 {},
                 static_cast<std::uint16_t>(rng())};
    for (unsigned k = 0; k < rng() % 4; ++k) x.tags.push_back(random_text(rng));
    s.samples.push_back(x);
    s.named.emplace_back(random_text(rng), jt::Point{static_cast<std::uint32_t>(i), 1});
  }
  s.freeze = std::array<std::uint32_t, 2>{2, 1};
  s.default_width = 8.43f;
  return s;
}

TEST(JsonRoundTrip, LargeRecordReadsBackEqualAndRewritesIdentically) {
  const rt::Sheet sheet = make_sheet();
  for (auto layout : {support::json::Layout::Pretty, support::json::Layout::Compact}) {
    auto text = support::json::to_string(sheet, layout);
    ASSERT_TRUE(text) << text.error().to_string();
    ASSERT_GT(text->size(), 500'000u);
    auto back = support::json::from_bytes<rt::Sheet>(*text);
    ASSERT_TRUE(back) << back.error().to_string();
    EXPECT_TRUE(*back == sheet);
    EXPECT_EQ(*support::json::to_string(*back, layout), *text);
    auto from_text = support::json::from_text<rt::Sheet>(*text);
    ASSERT_TRUE(from_text);
    EXPECT_TRUE(*from_text == sheet);
  }
}

}  // namespace
