// Reads and writes the settings file. Missing keys take their defaults and
// unknown keys are ignored, but a key given twice or a value of the wrong type
// or range makes the whole file unreadable, so the program starts on defaults
// rather than on half a file.
#include "velmic/settings/settings.hpp"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Velmic::settings {

namespace {

using nlohmann::json;
using Error = std::string;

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

// The parser reports repeated keys through this callback: nlohmann keeps the
// last value silently, which would hide a damaged file.
std::expected<json, Error> parse_strict(std::string_view text) {
  std::vector<std::set<std::string>> open_objects;
  std::optional<std::string> repeated;
  auto callback = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        open_objects.emplace_back();
        break;
      case json::parse_event_t::object_end:
        if (!open_objects.empty()) open_objects.pop_back();
        break;
      case json::parse_event_t::key:
        if (!open_objects.empty() && !open_objects.back().insert(parsed.get<std::string>()).second &&
            !repeated) {
          repeated = parsed.get<std::string>();
        }
        break;
      default:
        break;
    }
    return true;
  };
  json value = json::parse(text.begin(), text.end(), callback, false);
  if (value.is_discarded()) return std::unexpected(Error("not a JSON document"));
  if (repeated) return std::unexpected(fmt::format("duplicate field `{}`", *repeated));
  return value;
}

Error wrong_type(std::string_view key, std::string_view expected) {
  return fmt::format("invalid type for `{}`, expected {}", key, expected);
}

template <class T>
std::expected<T, Error> unsigned_field(const json& value, std::string_view key) {
  if (!value.is_number_integer()) return std::unexpected(wrong_type(key, "an integer"));
  if (value.is_number_unsigned() && value.get<uint64_t>() <= std::numeric_limits<T>::max()) {
    return static_cast<T>(value.get<uint64_t>());
  }
  return std::unexpected(fmt::format("invalid value for `{}`: {}", key, value.dump()));
}

std::expected<float, Error> float_field(const json& value, std::string_view key) {
  if (!value.is_number()) return std::unexpected(wrong_type(key, "a number"));
  return value.get<float>();
}

std::expected<std::string, Error> string_field(const json& value, std::string_view key) {
  if (!value.is_string()) return std::unexpected(wrong_type(key, "a string"));
  return value.get<std::string>();
}

// Applies one field of the mailbox record; shared by the object and the
// positional (array) forms.
std::optional<Error> read_pec_field(pec::PecConfig& pec, std::string_view key, const json& value) {
  if (key == "host") {
    auto v = string_field(value, key);
    if (!v) return v.error();
    pec.host = *v;
  } else if (key == "port") {
    auto v = unsigned_field<uint16_t>(value, key);
    if (!v) return v.error();
    pec.port = *v;
  } else if (key == "user") {
    auto v = string_field(value, key);
    if (!v) return v.error();
    pec.user = *v;
  } else if (key == "days") {
    auto v = unsigned_field<uint32_t>(value, key);
    if (!v) return v.error();
    pec.days = *v;
  }
  return std::nullopt;
}

constexpr const char* PEC_KEYS[] = {"host", "port", "user", "days"};

std::expected<pec::PecConfig, Error> read_pec(const json& value) {
  pec::PecConfig pec;
  if (value.is_array()) {
    if (value.size() > std::size(PEC_KEYS)) {
      return std::unexpected(Error("invalid length 5, expected struct PecConfig with 4 elements"));
    }
    for (size_t i = 0; i < value.size(); ++i) {
      if (auto error = read_pec_field(pec, PEC_KEYS[i], value[i])) return std::unexpected(*error);
    }
    return pec;
  }
  if (!value.is_object()) return std::unexpected(wrong_type("pec", "struct PecConfig"));
  for (const auto& [key, field] : value.items()) {
    if (auto error = read_pec_field(pec, key, field)) return std::unexpected(*error);
  }
  return pec;
}

std::expected<std::optional<WindowGeometry>, Error> read_window(const json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_object()) return std::unexpected(wrong_type("window", "struct WindowGeometry"));
  WindowGeometry window;
  for (const auto& [key, field] : value.items()) {
    float* target = key == "x"        ? &window.x
                    : key == "y"      ? &window.y
                    : key == "width"  ? &window.width
                    : key == "height" ? &window.height
                                      : nullptr;
    if (target != nullptr) {
      auto v = float_field(field, key);
      if (!v) return std::unexpected(v.error());
      *target = *v;
    } else if (key == "maximized") {
      if (!field.is_boolean()) return std::unexpected(wrong_type(key, "a boolean"));
      window.maximized = field.get<bool>();
    }
  }
  return window;
}

std::expected<std::vector<std::string>, Error> read_recent(const json& value) {
  if (!value.is_array()) return std::unexpected(wrong_type("recent", "a list of paths"));
  std::vector<std::string> recent;
  for (const json& entry : value) {
    auto path = string_field(entry, "recent");
    if (!path) return std::unexpected(path.error());
    if (recent.size() < MAX_RECENT) recent.push_back(*path);
  }
  return recent;
}

std::expected<formula_it::Lang, Error> read_lang(const json& value) {
  if (value == "It") return formula_it::Lang::It;
  if (value == "En") return formula_it::Lang::En;
  return std::unexpected(fmt::format("unknown variant {}, expected `It` or `En`", value.dump()));
}

}  // namespace

Env Env::from_process() {
  return Env{env_var("APPDATA"), env_var("XDG_CONFIG_HOME"), env_var("HOME")};
}

std::filesystem::path settings_file(const Env& env) {
  return settings_root(env) / "Velmic" / "impostazioni.json";
}

std::filesystem::path legacy_settings_file(const Env& env) {
  return settings_root(env) / "Quorvis" / "impostazioni.json";
}

std::expected<Settings, std::string> parse(std::string_view text) {
  auto document = parse_strict(text);
  if (!document) return std::unexpected(document.error());
  if (!document->is_object()) return std::unexpected(wrong_type("settings", "struct Settings"));
  Settings settings;
  for (const auto& [key, value] : document->items()) {
    if (key == "recent") {
      auto recent = read_recent(value);
      if (!recent) return std::unexpected(recent.error());
      settings.recent = std::move(*recent);
    } else if (key == "formula_lang") {
      auto lang = read_lang(value);
      if (!lang) return std::unexpected(lang.error());
      settings.formula_lang = *lang;
    } else if (key == "pec") {
      auto pec = read_pec(value);
      if (!pec) return std::unexpected(pec.error());
      settings.pec = std::move(*pec);
    } else if (key == "window") {
      auto window = read_window(value);
      if (!window) return std::unexpected(window.error());
      settings.window = *window;
    }
  }
  return settings;
}

std::string to_text(const Settings& settings) {
  nlohmann::ordered_json out;
  out["recent"] = settings.recent;
  out["formula_lang"] = settings.formula_lang == formula_it::Lang::En ? "En" : "It";
  nlohmann::ordered_json pec;
  pec["host"] = settings.pec.host;
  pec["port"] = settings.pec.port;
  pec["user"] = settings.pec.user;
  pec["days"] = settings.pec.days;
  out["pec"] = std::move(pec);
  if (settings.window) {
    nlohmann::ordered_json window;
    window["x"] = settings.window->x;
    window["y"] = settings.window->y;
    window["width"] = settings.window->width;
    window["height"] = settings.window->height;
    window["maximized"] = settings.window->maximized;
    out["window"] = std::move(window);
  } else {
    out["window"] = nullptr;
  }
  return out.dump(2);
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
