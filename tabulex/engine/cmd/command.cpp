// The shared availability tests, look-up and descriptions of command rows.
#include "tabulex/engine/cmd/command.hpp"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "tabulex/engine/session.hpp"

namespace tabulex_engine::cmd {

std::optional<std::string> always(const Session&) { return std::nullopt; }

std::optional<std::string> has_doc(const Session& session) {
  if (session.doc()) return std::nullopt;
  return "no workbook open";
}

std::optional<std::string> can_undo(const Session& session) {
  auto doc = session.doc();
  if (!doc) return "no workbook open";
  if ((*doc)->undo.empty()) return "nothing to undo";
  return std::nullopt;
}

std::optional<std::string> can_redo(const Session& session) {
  auto doc = session.doc();
  if (!doc) return "no workbook open";
  if ((*doc)->redo.empty()) return "nothing to redo";
  return std::nullopt;
}

std::optional<std::string> has_clipboard(const Session& session) {
  if (!session.doc()) return "no workbook open";
  if (!session.clipboard) return "the clipboard is empty";
  return std::nullopt;
}

std::string_view undo_label(std::string_view title) {
  constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";
  while (title.ends_with(ELLIPSIS)) title.remove_suffix(ELLIPSIS.size());
  return title;
}

const CommandSpec* find_command(std::string_view id) {
  // Hashed once: the door looks a row up on every command, and the table
  // grows with every area built. The first row of an id wins, as a scan would.
  static const auto index = [] {
    std::unordered_map<std::string_view, const CommandSpec*> out;
    for (const auto& spec : command_specs()) out.emplace(spec.id, &spec);
    return out;
  }();
  const auto it = index.find(id);
  return it == index.end() ? nullptr : it->second;
}

CommandInfo CommandSpec::info(const Session& session) const {
  CommandInfo out;
  out.id = id;
  out.label = title;
  for (auto m : menu) out.menu.emplace_back(m);
  if (shortcut) out.shortcut = std::string(*shortcut);
  out.params = params;
  out.disabled_reason = enabled ? enabled(session) : std::nullopt;
  out.enabled = !out.disabled_reason;
  return out;
}

nlohmann::json CommandInfo::to_json() const {
  nlohmann::json out = nlohmann::json::object();
  if (disabled_reason) out["disabled_reason"] = *disabled_reason;
  out["enabled"] = enabled;
  out["id"] = id;
  out["label"] = label;
  out["menu"] = menu;
  out["shortcut"] = shortcut ? nlohmann::json(*shortcut) : nlohmann::json(nullptr);
  out["params"] = params;
  return out;
}

}  // namespace tabulex_engine::cmd
