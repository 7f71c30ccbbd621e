// SUBTOTAL and AGGREGATE: aggregate references while leaving out hidden or
// filtered rows, nested subtotals and (on request) errors; the statistics are
// the function library's aggregate routine.
#include <algorithm>

#include "tabulex/calc/eval/evaluator.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

#include "tabulex/functions/stat/stat.hpp"

namespace tabulex_calc::eval {

namespace {

std::uint64_t clamp_u32(double x) {
  const std::int64_t w = Evaluator::whole(x);
  return w < 0 ? 0 : std::min<std::uint64_t>(static_cast<std::uint64_t>(w), 4294967295ull);
}

bool nested_subtotal(const std::string& text) {
  std::string up(text);
  for (char& c : up)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return up.find("SUBTOTAL(") != std::string::npos || up.find("AGGREGATE(") != std::string::npos;
}

}  // namespace

Ev Evaluator::form_subtotal(Args args, bool aggregate_form) {
  auto fnum = arg_num(args, 0, 0);
  if (!fnum) return Ev::error(fnum.error());
  std::uint64_t fn = clamp_u32(*fnum);
  bool user_hidden = false, skip_nested = true, skip_errors = false;
  std::size_t first_arg = 1;
  std::optional<Value> k;
  std::size_t last_arg = args.size();
  if (aggregate_form) {
    auto opt = arg_num(args, 1, 0);
    if (!opt) return Ev::error(opt.error());
    const std::uint64_t o = clamp_u32(*opt);
    if (fn < 1 || fn > 19) return Ev::error(CellError::Value);
    user_hidden = (o & 1) != 0;
    skip_nested = (o & 4) == 0;
    skip_errors = (o & 2) != 0;
    first_arg = 2;
    if (fn >= 14 && args.size() >= 4) {
      k = value(args[3]);
      last_arg = 3;
    }
  } else {
    if (fn >= 101) {
      fn -= 100;
      user_hidden = true;
    }
    if (fn < 1 || fn > 11) return Ev::error(CellError::Value);
  }
  const auto& wb = host.workbook();
  std::vector<Value> list;
  for (std::size_t i = first_arg; i < last_arg; ++i) {
    Ev e = eval(args[i]);
    if (e.is_lambda()) return Ev::error(CellError::Value);
    if (const Value* v = e.value()) {
      if (!v->is_array()) {
        list.push_back(*v);
        continue;
      }
      for (const Value& x : v->as_array().data())
        if (!(skip_errors && x.is_error())) list.push_back(x);
      continue;
    }
    for (const Area& a : *e.areas()) {
      const tabulex_model::sheet::Sheet* sh = a.sheet < wb.sheets.size() ? wb.sheets[a.sheet].get() : nullptr;
      RangeRef g = a.range;
      if (sh) {
        if (auto used = host.used_range(a.sheet)) {
          g.end.row = std::clamp(used->end.row, g.start.row, g.end.row);
          g.end.col = std::clamp(used->end.col, g.start.col, g.end.col);
        } else {
          g.end = g.start;
        }
      }
      for (std::uint64_t r = g.start.row; r <= g.end.row; ++r) {
        const auto rr = static_cast<std::uint32_t>(r);
        if (sh && (user_hidden ? sh->is_row_hidden(rr) : sh->is_row_filtered(rr))) continue;
        for (std::uint64_t c = g.start.col; c <= g.end.col; ++c) {
          const auto cc = static_cast<std::uint32_t>(c);
          if (sh && skip_nested)
            if (const auto* cell = sh->cell(rr, cc); cell && cell->formula && nested_subtotal(cell->formula->text))
              continue;
          Value v = host.cell_value(a.sheet, rr, cc);
          if (skip_errors && v.is_error()) continue;
          list.push_back(std::move(v));
        }
      }
    }
  }
  if (k) return tabulex_functions::stat::aggregate_values_k(static_cast<unsigned>(fn), list, *k);
  return tabulex_functions::stat::aggregate_values(static_cast<unsigned>(fn), list);
}

}  // namespace tabulex_calc::eval
