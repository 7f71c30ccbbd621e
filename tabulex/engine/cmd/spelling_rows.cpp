// The rows of the spelling command area, in table order.
#include "tabulex/engine/cmd/areas.hpp"

namespace tabulex_engine::cmd::spelling {

std::vector<CommandSpec> specs() {
  return {
      {"F7", "review.spelling", "Spelling", {"Review", "Proofing"}, "{}", has_doc, nullptr, false, false},
      {std::nullopt, "review.addToDictionary", "Add to Dictionary", {}, "{}", has_doc, nullptr, true, false},
      {std::nullopt, "review.changeSpelling", "Change", {}, "{}", has_doc, nullptr, true, true},
      {std::nullopt, "review.thesaurus", "Thesaurus", {"Review", "Proofing"}, "{}", has_doc, nullptr, false, false},
  };
}

}  // namespace tabulex_engine::cmd::spelling
