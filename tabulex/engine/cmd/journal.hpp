// The journal's copy of command parameters. Scripts are later built from the
// journal and saved with workbooks, so secrets never enter it and neither do
// large payloads such as whole files passed as base64.
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tabulex_engine::cmd {

// Texts longer than this are kept as a short placeholder.
inline constexpr std::size_t JOURNAL_TEXT_LIMIT = 4096;

// "password", "newPassword", "PASSWORD", "sheet_password": any key that ends
// in "password" in any letter case.
bool is_secret_key(std::string_view key);
nlohmann::json journal_params(const nlohmann::json& params);

}  // namespace tabulex_engine::cmd
