// Reads and writes the settings file through the JSON record layer. Missing
// keys take their defaults and unknown keys are ignored, but a key given twice
// or a value of the wrong type or range makes the whole file unreadable, so
// the program starts on defaults rather than on half a file.
#include "velmic/settings/settings.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/json/json.hpp"
#include "velmic/formula_it/lang_json.hpp"
#include "velmic/settings/pec_config_json.hpp"

namespace Velmic::settings {

namespace {

std::optional<std::string> env_var(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::filesystem::path settings_root(const Env& env) {
  if (env.appdata) return *env.appdata;
  if (env.xdg_config_home) return *env.xdg_config_home;
  return std::filesystem::path(env.home.value_or("")) / ".config";
}

}  // namespace

constexpr auto json_record(const WindowGeometry*) {
  using support::json::field;
  return support::json::record<WindowGeometry>(
      "WindowGeometry", field("x", &WindowGeometry::x).defaulted(), field("y", &WindowGeometry::y).defaulted(),
      field("width", &WindowGeometry::width).defaulted(), field("height", &WindowGeometry::height).defaulted(),
      field("maximized", &WindowGeometry::maximized).defaulted());
}

constexpr auto json_record(const Settings*) {
  using support::json::field;
  return support::json::record<Settings>("Settings", field("recent", &Settings::recent).defaulted(),
                                         field("formula_lang", &Settings::formula_lang).defaulted(),
                                         field("pec", &Settings::pec).defaulted(),
                                         field("window", &Settings::window).defaulted());
}

Env Env::from_process() { return Env{env_var("APPDATA"), env_var("XDG_CONFIG_HOME"), env_var("HOME")}; }

std::filesystem::path settings_file(const Env& env) { return settings_root(env) / "Velmic" / "impostazioni.json"; }

std::filesystem::path legacy_settings_file(const Env& env) {
  return settings_root(env) / "Quorvis" / "impostazioni.json";
}

std::expected<Settings, std::string> parse(std::string_view text) {
  auto settings = support::json::from_bytes<Settings>(text);
  if (!settings) return std::unexpected(settings.error().to_string());
  // A longer list than the program keeps is read as its newest ten.
  if (settings->recent.size() > MAX_RECENT) settings->recent.resize(MAX_RECENT);
  return std::move(*settings);
}

std::string to_text(const Settings& settings) {
  // Only non-finite numbers make writing fail, and window sizes come from the
  // window system as whole pixels.
  return support::json::to_string(settings).value_or(std::string());
}

Settings load_from(const std::filesystem::path& file, const std::filesystem::path& legacy) {
  std::error_code ec;
  const std::filesystem::path& source = std::filesystem::exists(file, ec) ? file : legacy;
  Settings settings;
  std::ifstream in(source, std::ios::binary);
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    if (auto parsed = parse(text.str())) settings = std::move(*parsed);
  }
  settings.path = file;
  return settings;
}

Settings Settings::load() {
  const Env env = Env::from_process();
  return load_from(settings_file(env), legacy_settings_file(env));
}

void Settings::save() const {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << to_text(*this);
}

}  // namespace Velmic::settings
