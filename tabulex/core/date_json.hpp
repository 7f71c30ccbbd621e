// JSON form of the date system: the string "D1900" or "D1904" (also the
// one-member object {"D1904": null}); names match exactly.
#pragma once

#include "support/json/enumeration.hpp"
#include "tabulex/core/date.hpp"

namespace tabulex_core::date {

constexpr auto json_enum(const DateSystem*) {
  return support::json::enumeration<DateSystem>("DateSystem", {"D1900", "D1904"});
}

}  // namespace tabulex_core::date
