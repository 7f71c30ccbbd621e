// The certified-mail mailbox settings kept in the settings file under "pec".
// The password is never part of them.
#pragma once

#include <cstdint>
#include <string>

namespace Velmic::pec {

// The first preset provider's IMAP server, the default until the user picks.
inline constexpr const char* DEFAULT_PEC_HOST = "imaps.pec.aruba.it";

struct PecConfig {
  std::string host = DEFAULT_PEC_HOST;
  uint16_t port = 993;
  std::string user;
  uint32_t days = 60;

  bool operator==(const PecConfig&) const = default;
};

}  // namespace Velmic::pec
