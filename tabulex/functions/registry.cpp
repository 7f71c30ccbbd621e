// Builds the function table from the group lists, finds rows by name and
// dispatches calls, lifting scalar positions over array arguments with
// broadcasting. The table and its name map never change after the build.
#include "tabulex/functions/registry.hpp"

#include <array>
#include <string>
#include <unordered_map>

#include "support/text.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/functions/groups.hpp"

namespace tabulex_functions {
namespace {

using tabulex_core::value::Array;
using tabulex_core::value::CellError;

struct Registry {
  std::vector<FnSpec> rows;
  std::unordered_map<std::string_view, size_t> by_name;
};

const Registry& registry() {
  static const Registry reg = [] {
    Registry r;
    using Group = std::vector<FnSpec> (*)();
    constexpr std::array<Group, 11> groups = {math::specs, stat::specs,        ets::specs,     text::specs,
                                              date::specs, lookups::specs,     dynamic::specs, financial::specs,
                                              info::specs, engineering::specs, database::specs};
    for (Group g : groups)
      for (FnSpec& s : g()) r.rows.push_back(s);
    r.by_name.reserve(r.rows.size());
    for (size_t i = 0; i < r.rows.size(); ++i) r.by_name.try_emplace(r.rows[i].name, i);
    return r;
  }();
  return reg;
}

thread_local uint64_t lift_counter = 0;

// The element a lifted position supplies to grid cell (r, c).
Value lifted_element(const Array& a, uint64_t r, uint64_t c) {
  Value v = a.get_broadcast(r, c);
  return v.is_array() ? v.scalar() : v;
}

}  // namespace

std::string_view category_name(Category c) {
  static constexpr std::array<std::string_view, 14> names = {
      "Financial",   "Logical",     "Text",     "DateTime",      "Lookup", "MathTrig", "Statistical",
      "Engineering", "Information", "Database", "Compatibility", "Web",    "Cube",     "AddIn"};
  return names[static_cast<size_t>(c)];
}

bool FnSpec::accepts(int64_t n) const { return min_args <= n && (max_args == -1 || n <= max_args) && n < 256; }

bool FnSpec::scalar_at(size_t i) const {
  if (scalar_args.empty()) return false;
  return (i < scalar_args.size() ? scalar_args[i] : scalar_args.back()) == 1;
}

std::span<const FnSpec> all() { return registry().rows; }

const FnSpec* lookup(std::string_view name) {
  std::string key(support::text::trim(name));
  for (char& ch : key) ch = support::text::ascii_upper(ch);
  std::string_view rest = key;
  while (rest.size() >= 6 && (rest.starts_with("_XLFN.") || rest.starts_with("_XLWS."))) rest.remove_prefix(6);
  const Registry& reg = registry();
  auto it = reg.by_name.find(rest);
  return it == reg.by_name.end() ? nullptr : &reg.rows[it->second];
}

uint64_t lift_generation() { return lift_counter; }

Value call(const FnSpec& spec, Args args, Ctx& ctx) {
  const auto n = static_cast<int64_t>(args.size());
  if (!spec.accepts(n)) return Value::error(CellError::Value);
  if (n == 0) return spec.func(args, ctx);

  std::vector<size_t> lifted;
  uint64_t rows = 0, cols = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (!spec.scalar_at(i) || !args[i].value.is_array()) continue;
    lifted.push_back(i);
    const Array& a = args[i].value.as_array();
    rows = std::max(rows, a.rows());
    cols = std::max(cols, a.cols());
  }
  if (lifted.empty()) return spec.func(args, ctx);
  if (cols != 0 && rows > MAX_LIFT_CELLS / cols) return Value::error(CellError::Num);

  ++lift_counter;
  std::vector<Arg> copy(args.begin(), args.end());
  std::vector<Value> out;
  out.reserve(rows * cols);
  for (uint64_t r = 0; r < rows; ++r) {
    for (uint64_t c = 0; c < cols; ++c) {
      for (size_t i : lifted) copy[i].value = lifted_element(args[i].value.as_array(), r, c);
      Value v = spec.func(copy, ctx);
      out.push_back(v.is_array() ? v.scalar() : std::move(v));
    }
  }
  ++lift_counter;
  if (rows == 1 && cols == 1) return std::move(out.front());
  return Value::array(*Array::make(rows, cols, std::move(out)));
}

}  // namespace tabulex_functions
