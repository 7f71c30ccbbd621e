// Shorthand for writing function-table rows in the group lists.
#pragma once

#include "tabulex/functions/registry.hpp"

namespace tabulex_functions {

inline constexpr uint8_t SINGLE[] = {1};  // every position takes a single value
inline constexpr uint8_t WHOLE[] = {0};   // every position takes its value whole
inline constexpr int64_t ANY = -1;        // no upper bound on the argument count

inline FnSpec row(std::string_view name, std::span<const uint8_t> scalar_args, int64_t min_args, int64_t max_args,
                  Impl func, Category category, std::string_view syntax, std::string_view description,
                  uint8_t is_volatile = 0) {
  return FnSpec{name, scalar_args, syntax, description, min_args, max_args, func, category, is_volatile};
}

}  // namespace tabulex_functions
