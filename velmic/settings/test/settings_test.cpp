#include "velmic/settings/settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Velmic::settings {
namespace {

namespace fs = std::filesystem;

TEST(SettingsParse, ReadsEveryKey) {
  auto s = parse(R"({"recent": ["/a.quorv.json", "/b.json"], "formula_lang": "En",
    "pec": {"host": "imap.example", "port": 995, "user": "me@pec.example", "days": 30},
    "window": {"x": -20.5, "y": 10, "width": 900, "height": 700, "maximized": true}})");
  ASSERT_TRUE(s) << s.error();
  EXPECT_EQ(s->recent, (std::vector<std::string>{"/a.quorv.json", "/b.json"}));
  EXPECT_EQ(s->formula_lang, formula_it::Lang::En);
  EXPECT_EQ(s->pec, (pec::PecConfig{"imap.example", 995, "me@pec.example", 30}));
  EXPECT_EQ(s->window, (WindowGeometry{-20.5f, 10, 900, 700, true}));
}

TEST(SettingsParse, MissingKeysTakeDefaultsAndUnknownKeysAreIgnored) {
  struct Case {
    const char* text;
    pec::PecConfig pec;
  };
  const Case cases[] = {
      {"{}", {}},
      {R"({"other": [1, 2], "window": null})", {}},
      {R"({"pec": {"host": "h", "user": "u"}})", {"h", 993, "u", 60}},
      {R"({"pec": {"days": 7, "extra": true}})", {pec::DEFAULT_PEC_HOST, 993, "", 7}},
      {R"({"pec": ["h", 994]})", {"h", 994, "", 60}},
      {R"({"pec": ["h", 994, "u", 5]})", {"h", 994, "u", 5}},
  };
  for (const Case& c : cases) {
    auto s = parse(c.text);
    ASSERT_TRUE(s) << c.text << ": " << s.error();
    EXPECT_EQ(s->pec, c.pec) << c.text;
    EXPECT_TRUE(s->recent.empty());
    EXPECT_EQ(s->formula_lang, formula_it::Lang::It);
    EXPECT_FALSE(s->window);
  }
}

TEST(SettingsParse, DamagedFilesFailWhole) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"{\"recent\": [", "EOF while parsing a list at line 1 column 12"},
      {"5", "invalid type: integer `5`, expected struct Settings at line 1 column 1"},
      {R"({"recent": [], "recent": []})", "duplicate field `recent` at line 1 column 23"},
      {R"({"pec": {"port": 1, "port": 2}})", "duplicate field `port` at line 1 column 26"},
      {R"({"recent": "a"})", "invalid type: string \"a\", expected a sequence at line 1 column 14"},
      {R"({"recent": [1]})", "invalid type: integer `1`, expected a string at line 1 column 13"},
      {R"({"formula_lang": "De"})", "unknown variant `De`, expected one of `It`, `En` at line 1 column 21"},
      {R"({"pec": {"port": 70000}})", "invalid value: integer `70000`, expected u16 at line 1 column 22"},
      {R"({"pec": {"port": -1}})", "invalid value: integer `-1`, expected u16 at line 1 column 19"},
      {R"({"pec": {"port": "993"}})", "invalid type: string \"993\", expected u16 at line 1 column 22"},
      {R"({"pec": {"days": 1.5}})", "invalid type: floating point `1.5`, expected u32 at line 1 column 20"},
      {R"({"pec": {"host": 5}})", "invalid type: integer `5`, expected a string at line 1 column 18"},
      {R"({"pec": ["h", 1, "u", 2, 3]})", "trailing characters at line 1 column 26"},
      {R"({"pec": 3})", "invalid type: integer `3`, expected struct PecConfig at line 1 column 9"},
      {R"({"window": {"x": "1"}})", "invalid type: string \"1\", expected f32 at line 1 column 20"},
      {R"({"window": {"maximized": 1}})", "invalid type: integer `1`, expected a boolean at line 1 column 26"},
  };
  for (const Case& c : cases) {
    auto s = parse(c.text);
    if (s) {
      ADD_FAILURE() << c.text << " was read";
      continue;
    }
    EXPECT_EQ(s.error(), c.error) << c.text;
  }
}

TEST(SettingsParse, KeepsTenRecentFiles) {
  std::string text = R"({"recent": [)";
  for (int i = 0; i < 12; ++i) text += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
  text += "]}";
  auto s = parse(text);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->recent.size(), 10u);
  EXPECT_EQ(s->recent.front(), "0");
  EXPECT_EQ(s->recent.back(), "9");
}

TEST(SettingsWrite, WritesAllKeysInOrderAndReadsBack) {
  Settings s;
  s.recent = {"/x.json"};
  s.pec.user = "u";
  EXPECT_EQ(to_text(s), R"({
  "recent": [
    "/x.json"
  ],
  "formula_lang": "It",
  "pec": {
    "host": "imaps.pec.aruba.it",
    "port": 993,
    "user": "u",
    "days": 60
  },
  "window": null
})");
  s.formula_lang = formula_it::Lang::En;
  s.window = WindowGeometry{1, 2, 800, 600, false};
  auto back = parse(to_text(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->recent, s.recent);
  EXPECT_EQ(back->formula_lang, s.formula_lang);
  EXPECT_EQ(back->pec, s.pec);
  EXPECT_EQ(back->window, s.window);
}

TEST(SettingsLocation, FollowsTheEnvironment) {
  struct Case {
    Env env;
    const char* file;
  };
  const Case cases[] = {
      {{"/app", "/xdg", "/home/u"}, "/app/Velmic/impostazioni.json"},
      {{std::nullopt, "/xdg", "/home/u"}, "/xdg/Velmic/impostazioni.json"},
      {{std::nullopt, std::nullopt, "/home/u"}, "/home/u/.config/Velmic/impostazioni.json"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settings_file(c.env), fs::path(c.file));
  }
  EXPECT_EQ(legacy_settings_file({std::nullopt, "/xdg", std::nullopt}), fs::path("/xdg/Quorvis/impostazioni.json"));
}

class SettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("velmic-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    env = Env{std::nullopt, root.string(), std::nullopt};
  }
  void TearDown() override { fs::remove_all(root); }

  static void write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path root;
  Env env;
};

TEST_F(SettingsFiles, MissingFileGivesDefaultsAndSaveCreatesTheFolder) {
  Settings s = load_from(settings_file(env), legacy_settings_file(env));
  EXPECT_TRUE(s.recent.empty());
  EXPECT_EQ(s.path, settings_file(env));
  EXPECT_FALSE(fs::exists(s.path));
  s.recent = {"/d.json"};
  s.save();
  EXPECT_EQ(read(s.path), to_text(s));
}

TEST_F(SettingsFiles, OlderFolderIsReadWhenTheFileIsMissing) {
  write(legacy_settings_file(env), R"({"formula_lang": "En"})");
  Settings s = load_from(settings_file(env), legacy_settings_file(env));
  EXPECT_EQ(s.formula_lang, formula_it::Lang::En);
  EXPECT_EQ(s.path, settings_file(env));
  write(settings_file(env), R"({"formula_lang": "It"})");
  EXPECT_EQ(load_from(settings_file(env), legacy_settings_file(env)).formula_lang, formula_it::Lang::It);
}

TEST_F(SettingsFiles, DamagedFileGivesDefaultsAndStaysAsItWas) {
  const std::string damaged = R"({"recent": ["/a"], "recent": ["/b"]})";
  write(settings_file(env), damaged);
  Settings s = load_from(settings_file(env), legacy_settings_file(env));
  EXPECT_TRUE(s.recent.empty());
  EXPECT_EQ(read(settings_file(env)), damaged);
}

}  // namespace
}  // namespace Velmic::settings
