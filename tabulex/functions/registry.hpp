// The function table: one row per worksheet function with its argument counts,
// which positions take single values, its catalogue texts and implementation.
// The table is built once on first use (thread-safe) and read-only afterwards.
// `call` owns the argument-count check and the lifting of a function over
// arrays given where it expects single values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tabulex/core/date.hpp"
#include "tabulex/core/value.hpp"

namespace tabulex_functions {

using tabulex_core::value::Value;

enum class Category : uint8_t {
  Financial,
  Logical,
  Text,
  DateTime,
  Lookup,
  MathTrig,
  Statistical,
  Engineering,
  Information,
  Database,
  Compatibility,
  Web,
  Cube,
  AddIn
};
std::string_view category_name(Category c);

// One evaluated argument; `from_ref` marks values read through a cell or range
// reference, whose texts and truth values the readers skip.
struct Arg {
  Value value;
  bool from_ref = false;
  static Arg val(Value v) { return Arg{std::move(v), false}; }
  static Arg ref(Value v) { return Arg{std::move(v), true}; }
};

using Args = std::span<const Arg>;

// What an implementation may ask of the workbook being computed.
class Ctx {
 public:
  virtual ~Ctx() = default;
  virtual tabulex_core::date::DateSystem date_system() const = 0;
  virtual double now_serial() = 0;
  // Pseudo-random in [0, 1).
  virtual double random() = 0;
  // Whether the formula in the criteria cell (row, col) holds for `record`
  // (1-based) of the database; nothing when it cannot say.
  virtual std::optional<bool> computed_criterion(uint64_t row, uint64_t col, const tabulex_core::value::Array& database,
                                                 uint64_t record) = 0;
};

// The host of callers outside a recalculation (the analysis tools): the 1900
// date system, serial 0, random 0.5 and no criterion answers.
class FixedCtx final : public Ctx {
 public:
  tabulex_core::date::DateSystem date_system() const override { return tabulex_core::date::DateSystem::D1900; }
  double now_serial() override { return 0; }
  double random() override { return 0.5; }
  std::optional<bool> computed_criterion(uint64_t, uint64_t, const tabulex_core::value::Array&, uint64_t) override {
    return std::nullopt;
  }
};

using Impl = Value (*)(Args args, Ctx& ctx);

struct FnSpec {
  std::string_view name;
  // 1: the position takes a single value (arrays there are lifted); 0: taken
  // whole. Positions past the end use the last byte.
  std::span<const uint8_t> scalar_args;
  std::string_view syntax;
  std::string_view description;
  int64_t min_args = 0;
  int64_t max_args = 0;  // -1: no upper bound
  Impl func = nullptr;
  Category category = Category::MathTrig;
  uint8_t is_volatile = 0;

  bool accepts(int64_t n) const;
  bool scalar_at(size_t i) const;
};

// The whole table in its order.
std::span<const FnSpec> all();
// The row named `name` (blanks trimmed, any ASCII case, "_xlfn."/"_xlws." prefixes dropped).
const FnSpec* lookup(std::string_view name);
Value call(const FnSpec& spec, Args args, Ctx& ctx);

// Grid cells above which a lifted call answers #NUM! instead of running.
inline constexpr uint64_t MAX_LIFT_CELLS = 10'000'000;

// Counts lifted calls per thread; a function whose work for one grid cell can
// be shared with the next (the exponential-smoothing fit) keys its memo on it.
uint64_t lift_generation();

}  // namespace tabulex_functions
