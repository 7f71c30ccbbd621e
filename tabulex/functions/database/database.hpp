// The database functions (DSUM, DCOUNT, DGET, ...): a list with a header row,
// a field naming one of its columns, and a criteria range whose rows are
// joined by OR and whose cells within a row by AND. Criteria columns whose
// header names no database column are decided by the host, per record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "tabulex/core/array.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/functions/util.hpp"

namespace tabulex_functions::database {

using tabulex_core::value::Array;
using tabulex_core::value::CellError;
using util::Err;
using util::Res;

struct Selection {
  std::optional<uint64_t> field;  // 0-based database column
  std::shared_ptr<const Array> database;
  std::vector<uint64_t> records;  // database rows, ascending, each at least 1
};

std::optional<uint64_t> find_column(const Array& database, std::string_view name);
Res<Selection> select(Args args, Ctx& ctx);
Res<std::vector<double>> field_numbers(Args args, Ctx& ctx);

Value fn_dsum(Args args, Ctx& ctx);
Value fn_daverage(Args args, Ctx& ctx);
Value fn_dcount(Args args, Ctx& ctx);
Value fn_dcounta(Args args, Ctx& ctx);
Value fn_dget(Args args, Ctx& ctx);
Value fn_dmax(Args args, Ctx& ctx);
Value fn_dmin(Args args, Ctx& ctx);
Value fn_dproduct(Args args, Ctx& ctx);
Value fn_dstdev(Args args, Ctx& ctx);
Value fn_dstdevp(Args args, Ctx& ctx);
Value fn_dvar(Args args, Ctx& ctx);
Value fn_dvarp(Args args, Ctx& ctx);

}  // namespace tabulex_functions::database
