// A defined name of the workbook: workbook-wide (no scope) or scoped to the
// sheet at a position in the workbook's sheet list. The record checks nothing:
// validity, uniqueness within a scope and a scope naming an existing sheet are
// the business of the commands that change names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tabulex_model::workbook {

struct DefinedName {
  std::string name;                  // as entered, in its own letter case
  std::optional<std::size_t> scope;  // position of the owning sheet
  std::string formula;               // engine notation, no leading "="
  std::string comment;
  bool hidden = false;

  bool operator==(const DefinedName&) const = default;
};

}  // namespace tabulex_model::workbook
