// Password checks and changes of sheet protection and allow-edit ranges.
// Checks go through password::PasswordHash::verify (constant-time compare,
// capped spin count); a stored unsalted hash is checked only when no other
// hash is held. Setting a password takes a salt from the operating system.
#include "tabulex/model/features_protection.hpp"

namespace tabulex_model::features {

namespace {

[[nodiscard]] std::expected<std::optional<password::PasswordHash>, password::PasswordError> new_hash(
    std::string_view typed) {
  if (typed.empty()) return std::nullopt;
  const auto salt = password::new_salt();
  if (!salt) return std::unexpected(salt.error());
  return password::PasswordHash::new_sha512(typed, *salt);
}

}  // namespace

std::expected<bool, password::PasswordError> SheetProtection::check_password(std::string_view typed) const {
  if (password) return password->verify(typed);
  if (password_hash) return password::matches_unsalted(typed, *password_hash);
  return true;
}

std::expected<void, password::PasswordError> SheetProtection::set_password(std::string_view typed) {
  auto hash = new_hash(typed);
  if (!hash) return std::unexpected(hash.error());
  password = std::move(*hash);
  password_hash.reset();
  return {};
}

bool EditRange::contains(std::uint32_t row, std::uint32_t col) const {
  for (const auto& r : ranges) {
    if (r.contains(tabulex_core::addr::CellRef{row, col})) return true;
  }
  return false;
}

std::expected<bool, password::PasswordError> EditRange::check_password(std::string_view typed) const {
  if (password) return password->verify(typed);
  return true;
}

std::expected<void, password::PasswordError> EditRange::set_password(std::string_view typed) {
  auto hash = new_hash(typed);
  if (!hash) return std::unexpected(hash.error());
  password = std::move(*hash);
  return {};
}

}  // namespace tabulex_model::features
