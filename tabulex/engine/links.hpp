// Link targets sorted before anything is followed: a place in the workbook,
// a web or mail address the host may open, or a refusal. Nothing but plain
// http, https and mailto addresses ever leaves the program.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "tabulex/engine/error.hpp"

namespace tabulex_engine::links {

struct Place {
  std::string text;
  friend bool operator==(const Place&, const Place&) = default;
};
struct Web {
  std::string text;
  friend bool operator==(const Web&, const Web&) = default;
};
struct Refused {
  std::string message;
  friend bool operator==(const Refused&, const Refused&) = default;
};
using LinkTarget = std::variant<Place, Web, Refused>;

LinkTarget classify(std::string_view target);

// Hands a `Web` address to the desktop's opener as one argument of a new
// process, never through a shell; anything else is refused unopened.
[[nodiscard]] Result<void> open_web(std::string_view target);

}  // namespace tabulex_engine::links
