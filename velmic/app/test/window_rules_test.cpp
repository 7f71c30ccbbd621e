#include <gtest/gtest.h>

#include "velmic/app/app.hpp"
#include "velmic/app/title.hpp"
#include "velmic/app/window_geometry.hpp"
#include "velmic/app/zoom.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic {
namespace {

using settings::WindowGeometry;

TEST(WindowGeometryRule, RestoredOnlyWhenPlausible) {
  struct Case {
    WindowGeometry geometry;
    bool restored;
  };
  const Case cases[] = {
      {{100, 50, 1280, 900, false}, true},        {{-9999, -9999, 720, 480, true}, true},
      {{-10000, 0, 800, 600, false}, false},      {{0, -10000, 800, 600, false}, false},
      {{-32000, -32000, 800, 600, false}, false}, {{0, 0, 719.9f, 600, false}, false},
      {{0, 0, 800, 479, false}, false},           {{0, 0, 720, 480, false}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(restorable(c.geometry), c.restored)
        << c.geometry.x << "," << c.geometry.y << " " << c.geometry.width << "x" << c.geometry.height;
    settings::Settings s;
    s.window = c.geometry;
    EXPECT_EQ(initial_geometry(s).has_value(), c.restored);
  }
  EXPECT_FALSE(initial_geometry(settings::Settings{}));
}

TEST(WindowTitle, ChangedMarkAndName) {
  struct Case {
    bool modified;
    std::optional<std::filesystem::path> path;
    bool english;
    const char* title;
  };
  const Case cases[] = {
      {false, std::nullopt, false, "Documento senza nome — Velmic"},
      {true, std::nullopt, false, "• Documento senza nome — Velmic"},
      {true, std::nullopt, true, "• Untitled document — Velmic"},
      {false, "/home/u/offerta.quorv.json", false, "offerta.quorv.json — Velmic"},
      {true, "/home/u/offerta.quorv.json", true, "• offerta.quorv.json — Velmic"},
      {false, "/", false, "Documento senza nome — Velmic"},
  };
  for (const Case& c : cases) {
    i18n::ENGLISH = c.english;
    EXPECT_EQ(window_title(c.modified, c.path), c.title);
  }
  i18n::ENGLISH = false;
}

TEST(Zoom, WholePercentagesBetweenFiftyAndThreeHundred) {
  struct Case {
    float zoom;
    int steps;
    float result;
  };
  const Case cases[] = {{1.0f, 1, 1.1f},   {1.0f, -1, 0.9f},   {0.5f, -1, 0.5f}, {3.0f, 1, 3.0f}, {2.95f, 1, 3.0f},
                        {0.55f, -1, 0.5f}, {1.234f, 1, 1.33f}, {1.0f, 25, 3.0f}, {1.0f, -9, 0.5f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(step_zoom(c.zoom, c.steps), c.result) << c.zoom << " " << c.steps;
  }
  float z = 1.0f;
  for (int i = 0; i < 10; ++i) z = step_zoom(z, 1);
  for (int i = 0; i < 10; ++i) z = step_zoom(z, -1);
  EXPECT_FLOAT_EQ(z, 1.0f);
}

}  // namespace
}  // namespace Velmic

namespace Velmic {
namespace {

TEST(FileFilters, ExtensionsIgnoreCase) {
  struct Case {
    const char* name;
    const char* extension;
    bool matches;
  };
  const Case cases[] = {
      {"a.json", "json", true},   {"a.quorv.JSON", "json", true}, {"json", "json", false}, {".json", "json", true},
      {"a.xjson", "json", false}, {"a.docx", "doc", false},       {"a.doc", "doc", true},  {"", "json", false}};
  for (const Case& c : cases) EXPECT_EQ(has_extension(c.name, c.extension), c.matches) << c.name;
  ASSERT_EQ(open_filters().size(), 4u);
  EXPECT_EQ(open_filters()[0].extensions.size(), 9u);
  EXPECT_EQ(open_filters()[2].name, "Word");
}

}  // namespace
}  // namespace Velmic
