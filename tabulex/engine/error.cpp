// Display texts of the error kinds.
#include "tabulex/engine/error.hpp"

#include <fmt/format.h>

namespace tabulex_engine {

std::string EngineError::display() const {
  switch (kind) {
    case Kind::UnknownCommand: return fmt::format("unknown command `{}`", first);
    case Kind::NotAvailable: return fmt::format("command `{}` is not available right now: {}", first, second);
    case Kind::InvalidParams: return fmt::format("invalid parameters for `{}`: {}", first, second);
    case Kind::NoWorkbook: return "no workbook open";
    case Kind::Message: return first;
    case Kind::Internal:
      return fmt::format("internal error in `{}` (the workbook was kept as it was): {}", first, second);
    case Kind::NotBuilt: return fmt::format("the command `{}` is not available in this version", first);
  }
  return first;
}

}  // namespace tabulex_engine
