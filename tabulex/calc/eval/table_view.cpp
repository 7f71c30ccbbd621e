// Reads a table record's JSON members "name" and "columns" (objects with a
// "name", or plain strings); anything else reads as absent.
#include "tabulex/calc/eval/table_view.hpp"

#include <nlohmann/json.hpp>

#include "support/text.hpp"
#include "tabulex/model/features.hpp"

namespace tabulex_calc::eval {

std::string_view table_name(const tabulex_model::features::Table& table) {
  if (!table.raw) return {};
  const auto found = table.raw->find("name");
  if (found == table.raw->end() || !found->is_string()) return {};
  return found->get_ref<const std::string&>();
}

std::optional<std::uint32_t> table_column_index(const tabulex_model::features::Table& table,
                                                std::string_view name) {
  if (!table.raw) return std::nullopt;
  const auto cols = table.raw->find("columns");
  if (cols == table.raw->end() || !cols->is_array()) return std::nullopt;
  std::uint32_t i = 0;
  for (const auto& c : *cols) {
    const nlohmann::json* n = &c;
    if (c.is_object()) {
      const auto f = c.find("name");
      if (f == c.end()) {
        ++i;
        continue;
      }
      n = &*f;
    }
    if (n->is_string() && support::text::iequals_ascii(n->get_ref<const std::string&>(), name)) return i;
    ++i;
  }
  return std::nullopt;
}

std::optional<tabulex_core::addr::RangeRef> table_data_range(const tabulex_model::features::Table& table) {
  std::uint64_t first = table.range.start.row;
  std::uint64_t last = table.range.end.row;
  if (table.header_row) ++first;
  if (table.totals_row) {
    if (last == 0) return std::nullopt;
    --last;
  }
  if (first > last) return std::nullopt;
  auto r = table.range;
  r.start.row = static_cast<std::uint32_t>(first);
  r.end.row = static_cast<std::uint32_t>(last);
  return r;
}

}  // namespace tabulex_calc::eval
