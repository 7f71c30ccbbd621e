// Sheet protection and allow-edit ranges. A sheet holding a SheetProtection
// is protected; its flags name the actions that stay allowed. An EditRange
// admits changes to its cells while the sheet is protected, after its own
// password when it has one. Passwords are held only as hashes; a new one is
// always iterated SHA-512 with a fresh salt, and the legacy and unsalted forms
// a file may carry are checked against but never made.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/model/password.hpp"

namespace tabulex_model::features {

struct SheetProtection {
  std::optional<password::PasswordHash> password;
  // The unsalted form (password::unsalted_hash), consulted only without
  // `password`; comes only from stored files.
  std::optional<std::uint64_t> password_hash;
  bool select_locked = true;
  bool select_unlocked = true;
  bool format_cells = false;
  bool format_columns = false;
  bool format_rows = false;
  bool insert_columns = false;
  bool insert_rows = false;
  bool delete_columns = false;
  bool delete_rows = false;
  bool sort = false;
  bool autofilter = false;

  // Whether `typed` unprotects the sheet: any text when there is no
  // password; why not when the stored hash cannot be used.
  [[nodiscard]] std::expected<bool, password::PasswordError> check_password(std::string_view typed) const;
  // A new password, or none for the empty text. Drops any unsalted hash.
  [[nodiscard]] std::expected<void, password::PasswordError> set_password(std::string_view typed);

  friend bool operator==(const SheetProtection&, const SheetProtection&) = default;
};

struct EditRange {
  std::string title;  // unique within the sheet ignoring ASCII case, as the commands keep it
  std::vector<tabulex_core::addr::RangeRef> ranges;  // as written; may overlap or be empty
  std::optional<password::PasswordHash> password;
  std::optional<std::string> security_descriptor;  // carried unchanged to and from files

  // Whether any range, as written, holds the cell.
  bool contains(std::uint32_t row, std::uint32_t col) const;
  // As for SheetProtection: any text when there is no password.
  [[nodiscard]] std::expected<bool, password::PasswordError> check_password(std::string_view typed) const;
  [[nodiscard]] std::expected<void, password::PasswordError> set_password(std::string_view typed);

  friend bool operator==(const EditRange&, const EditRange&) = default;
};

}  // namespace tabulex_model::features
