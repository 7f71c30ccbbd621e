// The application settings: recent files, interface and formula language,
// mailbox settings and window geometry, kept in one pretty-printed JSON file
// in the user's profile. A file that cannot be read as a whole gives the
// defaults; the file is written whole on every change and never at exit.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmic/formula_it/lang.hpp"
#include "velmic/settings/pec_config.hpp"

namespace Velmic::settings {

// Most recent files kept, newest first.
inline constexpr size_t MAX_RECENT = 10;

struct WindowGeometry {
  float x = 0;
  float y = 0;
  float width = 1280;
  float height = 900;
  bool maximized = false;

  bool operator==(const WindowGeometry&) const = default;
};

struct Settings {
  std::vector<std::string> recent;
  formula_it::Lang formula_lang = formula_it::Lang::It;
  pec::PecConfig pec;
  std::optional<WindowGeometry> window;
  // Where `save` writes; not part of the file.
  std::filesystem::path path;

  // Reads the settings named by the process environment.
  static Settings load();
  // Writes the whole file, creating its folder; failures are not reported.
  void save() const;
};

// The environment variables that place the settings folder; empty counts as
// absent.
struct Env {
  std::optional<std::string> appdata;
  std::optional<std::string> xdg_config_home;
  std::optional<std::string> home;

  static Env from_process();
};

// "<settings folder>/Velmic/impostazioni.json" and the older
// "<settings folder>/Quorvis/impostazioni.json".
std::filesystem::path settings_file(const Env& env);
std::filesystem::path legacy_settings_file(const Env& env);

// Reads `file`, or `legacy` when `file` does not exist; defaults when neither
// reads. The result saves to `file` in every case.
Settings load_from(const std::filesystem::path& file, const std::filesystem::path& legacy);

[[nodiscard]] std::expected<Settings, std::string> parse(std::string_view text);
std::string to_text(const Settings& settings);

}  // namespace Velmic::settings
