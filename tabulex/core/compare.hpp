// The order over all values and the sort order with empty values last.
// Neither is a strict weak order: numbers compare with a 15-digit tolerance,
// NaN is Equal to everything, and Empty is Equal to 0, "" and FALSE. Never
// hand them to std::sort, std::set or ordered maps; sort with value_sort.hpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tabulex/core/value.hpp"

namespace tabulex_core::value {

enum class Ordering : int8_t { Less = -1, Equal = 0, Greater = 1 };

constexpr Ordering reverse(Ordering o) { return static_cast<Ordering>(-static_cast<int8_t>(o)); }

Ordering compare(const Value& a, const Value& b);
// Empty values after everything; any two errors Equal.
Ordering sort_compare(const Value& a, const Value& b);
// Equal when the numbers agree to 15 significant digits (and when either is NaN).
Ordering compare_numbers(double a, double b);
// By code point after full Unicode lower-case mapping, folded as it walks.
Ordering compare_text(std::string_view a, std::string_view b);
// The text's full Unicode lower-case mapping, the one compare_text folds by.
std::string lower_text(std::string_view text);

}  // namespace tabulex_core::value
