// The in-memory JSON value of the print settings: the file form, read back
// as a generic value, with the margins widened exactly instead of through
// their shortest text.
#include "tabulex/model/features_print_json.hpp"

#include <nlohmann/json.hpp>

#include "support/json/generic.hpp"

namespace tabulex_model::features {

nlohmann::json to_tree(const PrintSettings& print) {
  // The record holds no value the writer refuses (margins are finite).
  nlohmann::json tree = support::json::to_generic(print).value();
  nlohmann::json margins = nlohmann::json::array();
  for (const auto m : print.margins) margins.push_back(static_cast<double>(m.value()));
  tree["margins"] = std::move(margins);
  return tree;
}

}  // namespace tabulex_model::features
