// JSON form of sheet protection and allow-edit ranges. The protection writes
// "password" and "password_hash" only when held (a record without hashes has
// exactly its eleven flags); an allow-edit range always writes "password"
// (null when none) and "security_descriptor" only when held. On reading
// every flag, "title" and "ranges" are required; in the array form the two
// hashes and the descriptor may be left off.
#pragma once

#include "support/json/json.hpp"
#include "tabulex/core/addr_json.hpp"
#include "tabulex/model/features_protection.hpp"
#include "tabulex/model/password_json.hpp"

namespace tabulex_model::features {

constexpr auto json_record(const SheetProtection*) {
  using support::json::field;
  using P = SheetProtection;
  return support::json::record<P>(
      "SheetProtection", field("password", &P::password).defaulted().omit_if_absent(),
      field("password_hash", &P::password_hash).defaulted().omit_if_absent(), field("select_locked", &P::select_locked),
      field("select_unlocked", &P::select_unlocked), field("format_cells", &P::format_cells),
      field("format_columns", &P::format_columns), field("format_rows", &P::format_rows),
      field("insert_columns", &P::insert_columns), field("insert_rows", &P::insert_rows),
      field("delete_columns", &P::delete_columns), field("delete_rows", &P::delete_rows), field("sort", &P::sort),
      field("autofilter", &P::autofilter));
}

constexpr auto json_record(const EditRange*) {
  using support::json::field;
  using E = EditRange;
  return support::json::record<E>("EditRange", field("title", &E::title), field("ranges", &E::ranges),
                                  field("password", &E::password),
                                  field("security_descriptor", &E::security_descriptor).defaulted().omit_if_absent());
}

}  // namespace tabulex_model::features
