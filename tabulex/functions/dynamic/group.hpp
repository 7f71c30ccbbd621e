// The shared steps of GROUPBY and PIVOTBY: the aggregate kinds, the reading of
// the function argument and the options, and the choice of header rows and of
// the rows that take part.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "tabulex/functions/dynamic/dynamic.hpp"

namespace tabulex_functions::dynamic {

enum class Agg : uint8_t { Sum, Average, Count, CountA, Max, Min, Product, Median, Stdev, Stdevp, Var, Varp };

struct Prepared {
  std::vector<Value> headers;        // one per column of each field array, in order
  std::vector<Value> value_headers;  // one per column of values
  std::vector<uint64_t> rows;        // rows that take part, ascending, header row counted
  bool show = false;                 // whether header rows are shown
};

Res<Agg> parse_agg(const Value& v);
// One aggregate over column `col` of `values` at `rows`, in the given order.
Value aggregate(Agg kind, const Array& values, uint64_t col, std::span<const uint64_t> rows);
Res<std::optional<int64_t>> opt_count(Args args, size_t i);
Res<std::optional<ArrayPtr>> opt_arr(Args args, size_t i);
Res<Prepared> prepare(std::span<const ArrayPtr> fields, const Array& values, std::optional<int64_t> field_headers,
                      const std::optional<ArrayPtr>& filter);

Value fn_groupby(Args args, Ctx&);
Value fn_pivotby(Args args, Ctx&);

}  // namespace tabulex_functions::dynamic
