// The file form of the mailbox settings: "host", "port", "user", "days", each
// optional when read, all four always written; the positional array form of
// the same four values is read too.
#pragma once

#include "support/json/record.hpp"
#include "velmic/settings/pec_config.hpp"

namespace Velmic::pec {

constexpr auto json_record(const PecConfig*) {
  using support::json::field;
  return support::json::record<PecConfig>(
      "PecConfig", field("host", &PecConfig::host).defaulted(), field("port", &PecConfig::port).defaulted(),
      field("user", &PecConfig::user).defaulted(), field("days", &PecConfig::days).defaulted());
}

}  // namespace Velmic::pec
