// Error texts of the cell-keyed map forms, kept out of the templates.
#include "tabulex/core/addr_json.hpp"

#include <fmt/format.h>

namespace tabulex_core::addr::json_detail {

bool invalid_cell_key(support::json::Reader& r, std::string_view key) {
  return r.fail(fmt::format("invalid cell reference `{}`", key));
}

}  // namespace tabulex_core::addr::json_detail
