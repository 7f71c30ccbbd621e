// The formula evaluator: computes a syntax tree against a workbook seen through
// a Host. References stay references until a consumer needs values; every
// child evaluation goes through a nesting guard (400 levels, then #CALC!) so
// input depth never exhausts the stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tabulex/calc/eval/ev.hpp"
#include "tabulex/calc/eval/host.hpp"
#include "tabulex/core/date.hpp"
#include "tabulex/formula/ast.hpp"

namespace tabulex_functions {
struct FnSpec;
}

namespace tabulex_calc::eval {

using tabulex_formula::ast::Expr;
using Args = std::span<const Expr>;

// Nested evaluations allowed before #CALC!.
inline constexpr std::size_t MAX_DEPTH = 400;
// Areas above this many cells are clipped to the used range before reading.
inline constexpr std::uint64_t CLIP_CELLS = 16'384;
// The most cells one formula may read or build as an array.
inline constexpr std::uint64_t MAX_CELLS = 16'000'000;

enum class AggKind : std::uint8_t { Sum, Count, Average };

struct AggTotals {
  double sum = 0;
  std::uint64_t count = 0;
};

class Evaluator {
 public:
  Evaluator(Host& host, std::size_t sheet, std::uint32_t row, std::uint32_t col, std::vector<Binding> locals = {},
            std::size_t depth = 1)
      : locals(std::move(locals)), host(host), sheet(sheet), row(row), col(col), depth(depth) {}

  std::vector<Binding> locals;
  Host& host;
  std::size_t sheet;
  std::uint32_t row;
  std::uint32_t col;
  std::size_t depth;

  Ev eval(const Expr& node);
  Ev eval_inner(const Expr& node);
  Value value(const Expr& node);
  Value deref(const Ev& ev);
  Value area_value(const Area& area);
  [[nodiscard]] std::expected<std::vector<Area>, CellError> reference_areas(const tabulex_formula::ast::Reference& ref);
  Ev name(std::string_view text);
  [[nodiscard]] std::expected<double, CellError> arg_num(Args args, std::size_t i, double dflt);
  Value arg_val(const Expr& node) { return value(node); }
  bool date1904() const;
  tabulex_core::date::DateSystem date_system() const;

  // Function calls and special forms.
  Ev call(const std::string& fname, Args args);
  Ev builtin(std::string_view fname, Args args);
  Ev aggregate(AggKind kind, Args args);
  std::optional<Value> aggregate_area(AggKind kind, const Area& area, AggTotals& totals);
  std::optional<Value> aggregate_value(AggKind kind, const Value& v, bool from_ref, AggTotals& totals);

  // Lambdas.
  Ev apply_lambda(const Lambda& lambda, Args args);
  Ev call_lambda_values(const Lambda& lambda, std::vector<Binding> bindings);
  std::shared_ptr<const Lambda> lambda_arg(const Expr& node, std::size_t arity);
  std::optional<std::string> function_by_name(const Expr& node);

  // Reference forms.
  Ev offset(Args args);
  Ev index(Args args);
  Ev index_one(const Ev& first, std::int64_t r, std::int64_t c, std::int64_t area, bool two_args);
  Ev xlookup(Args args);

  // Trimmed ranges.
  Ev trim_ref(const Expr& operand, tabulex_formula::ast::TrimMode mode);
  [[nodiscard]] std::expected<Ev, CellError> trim_ev(const Ev& ev, bool lead_rows, bool trail_rows, bool lead_cols,
                                                     bool trail_cols);
  RangeRef trim_lines(const Area& area);

  // The shared "take as a whole number" reading: truncated toward zero,
  // saturating at the 64-bit limits, NaN as 0.
  static std::int64_t whole(double x);

 private:
  Ev eval_unary(const tabulex_formula::ast::Unary& u);
  Ev eval_binary(const Expr& node);
  Ev eval_array(const tabulex_formula::ast::Array& a);
  Ev eval_struct(const tabulex_formula::ast::StructRef& s);
  Ev eval_defined_name(std::string_view name, std::size_t scope);

  Ev form_if(Args args);
  Ev form_ifs(Args args);
  Ev form_iferror(Args args, bool na_only);
  Ev form_choose(const std::string& fname, Args args);
  Ev form_switch(Args args);
  Ev form_let(Args args);
  Ev form_text(Args args);
  Ev form_groupby(const std::string& fname, Args args, std::size_t fn_pos);
  Ev form_lambda(Args args);
  Ev form_isomitted(Args args);
  Ev form_map(Args args);
  Ev form_reduce(Args args, bool scan);
  Ev form_byrow(Args args, bool by_col);
  Ev form_makearray(Args args);
  Ev form_row_col(Args args, bool is_col);
  Ev form_rows_cols(Args args, bool is_cols);
  Ev form_areas(Args args);
  Ev form_isref(Args args);
  Ev form_sheet(Args args, bool count);
  Ev form_formula(Args args, bool text);
  Ev form_indirect(Args args);
  Ev form_subtotal(Args args, bool aggregate_form);
  Ev form_trimrange(Args args);
  Ev form_cell(Args args);
  Ev call_table(const tabulex_functions::FnSpec& spec, std::string_view called, Args args);
};

// The value of an evaluation as a cell would hold it (references read).
Value deref_with(Evaluator& ev, const Ev& r);

// Names the evaluator computes itself (the function table need not know them).
bool is_special(std::string_view name);

}  // namespace tabulex_calc::eval
