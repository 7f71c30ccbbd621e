// A link on a cell: where it leads, an optional tooltip and whether the
// target lies outside the workbook. `external` is what the link command
// decided when the link was set; nothing may trust it to decide whether a
// target is safe to open: the opener classifies the target text again.
#pragma once

#include <optional>
#include <string>

namespace tabulex_model::features {

struct Hyperlink {
  std::string target;  // a web or mail address, a file, or a place such as "Sheet2!A1"
  std::optional<std::string> tooltip;
  bool external = false;

  friend bool operator==(const Hyperlink&, const Hyperlink&) = default;
};

}  // namespace tabulex_model::features
