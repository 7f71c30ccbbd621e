// Journal copies: secret members are dropped at every depth of objects and
// arrays, long texts are replaced by a placeholder naming their size. Nesting
// is walked with a bound so that hostile input cannot exhaust the stack.
#include "tabulex/engine/cmd/journal.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tabulex_engine::cmd {

namespace {

constexpr int MAX_DEPTH = 64;

nlohmann::json copy(const nlohmann::json& value, int depth) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > JOURNAL_TEXT_LIMIT) return fmt::format("<{} bytes left out>", text.size());
    return value;
  }
  if (!value.is_structured()) return value;
  if (depth >= MAX_DEPTH) return "<nested too deep>";
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& item : value) out.push_back(copy(item, depth + 1));
    return out;
  }
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, item] : value.items()) {
    if (is_secret_key(key)) continue;
    out[key] = copy(item, depth + 1);
  }
  return out;
}

}  // namespace

bool is_secret_key(std::string_view key) {
  constexpr std::string_view SECRET = "password";
  if (key.size() < SECRET.size()) return false;
  const auto tail = key.substr(key.size() - SECRET.size());
  for (std::size_t i = 0; i < SECRET.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != SECRET[i]) return false;
  }
  return true;
}

nlohmann::json journal_params(const nlohmann::json& params) { return copy(params, 0); }

}  // namespace tabulex_engine::cmd
