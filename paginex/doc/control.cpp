// The content-control record's lock, read from its members.
#include "paginex/doc/control.hpp"

namespace paginex_doc::control {

ControlLock ContentControl::lock() const {
  const auto s = members.string_at("lock");
  if (s == "sdtLocked") return ControlLock::SdtLocked;
  if (s == "contentLocked") return ControlLock::ContentLocked;
  if (s == "sdtContentLocked") return ControlLock::SdtContentLocked;
  return ControlLock::Unlocked;
}

}  // namespace paginex_doc::control
