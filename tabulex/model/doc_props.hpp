// The workbook's document properties: six texts, an empty text meaning the
// property is not set.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tabulex_model::workbook {

struct DocProps {
  std::string title;
  std::string subject;
  std::string author;  // the package's creator
  std::string company;
  std::string keywords;
  std::string description;

  bool operator==(const DocProps&) const = default;
};

// The properties as a generic JSON value: an object with the six keys (kept
// sorted by the value type), the answer of the document-properties command.
nlohmann::json doc_props_value(const DocProps& props);

}  // namespace tabulex_model::workbook
