// Regional defaults from a locale tag: the paper of a new document, the
// display unit and the decimal separator. A region is only ever built from a
// tag the user chose (never from the environment); a tag it cannot read
// gives the default region, en / US.
#pragma once

#include <string>
#include <string_view>

#include "paginex/geom/unit.hpp"

namespace paginex_geom::region {

struct Region {
  std::string language = "en";   // 2 or 3 ASCII letters, lower case
  std::string territory = "US";  // 2 upper-case letters, 3 digits, or empty

  // BCP 47 (de-CH, zh-Hant-TW) or POSIX (de_DE.UTF-8@euro); never fails.
  static Region from_tag(std::string_view tag);

  bool uses_letter() const;
  // Letter or A4, rows of the paper table.
  Paper paper() const;
  Unit units() const;
  char32_t decimal() const;

  friend bool operator==(const Region&, const Region&) = default;
};

}  // namespace paginex_geom::region
