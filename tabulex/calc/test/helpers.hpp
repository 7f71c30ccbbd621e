// Small workbook builders for the evaluator and engine tests: cells are set
// from typed text ("=..." a formula, a number, otherwise a text).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tabulex/calc/recalc/calc.hpp"
#include "tabulex/calc/recalc/oneoff.hpp"
#include "tabulex/core/addr.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_calc::testing {

using tabulex_calc::recalc::CellKey;
using tabulex_core::value::Array;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;
using tabulex_model::workbook::Workbook;

inline CellKey key(std::string_view a1, std::size_t sheet = 0) {
  return CellKey{sheet, *tabulex_core::addr::CellRef::parse(a1)};
}

inline void put(Workbook& wb, std::string_view a1, std::string_view input, std::size_t sheet = 0) {
  const auto c = *tabulex_core::addr::CellRef::parse(a1);
  auto* sh = wb.sheet_mut(sheet);
  if (input.empty()) {
    sh->remove_cell(c.row, c.col);
    return;
  }
  if (input.front() == '=') {
    sh->set_cell(c.row, c.col, tabulex_model::cell::Cell::with_formula(tabulex_model::cell::Formula(input)));
    return;
  }
  char* end = nullptr;
  const std::string s(input);
  const double x = std::strtod(s.c_str(), &end);
  if (end && *end == 0) {
    sh->set_value(c.row, c.col, Value::number(x));
  } else {
    sh->set_value(c.row, c.col, Value::text(s));
  }
}

inline Value get(const Workbook& wb, std::string_view a1, std::size_t sheet = 0) {
  const auto c = *tabulex_core::addr::CellRef::parse(a1);
  return wb.sheets[sheet]->value(c.row, c.col);
}

inline std::size_t add_sheet(Workbook& wb, std::string name) {
  wb.sheets.push_back(std::make_shared<const tabulex_model::sheet::Sheet>(std::move(name)));
  return wb.sheets.size() - 1;
}

// The display form used in expectations: values as text, errors by literal,
// arrays as {a,b;c,d}.
inline std::string show(const Value& v) {
  if (v.is_array()) {
    const Array& a = v.as_array();
    std::string out = "{";
    for (std::uint64_t r = 0; r < a.rows(); ++r) {
      if (r) out += ';';
      for (std::uint64_t c = 0; c < a.cols(); ++c) {
        if (c) out += ',';
        out += show(a.at(r, c));
      }
    }
    return out + "}";
  }
  if (v.is_empty()) return "<empty>";
  if (v.is_text()) return "'" + std::string(v.as_text());
  return v.display();
}

inline std::string eval_at(const Workbook& wb, std::string_view formula, std::string_view at = "A1",
                           std::size_t sheet = 0) {
  const auto c = *tabulex_core::addr::CellRef::parse(at);
  return show(tabulex_calc::recalc::evaluate(wb, sheet, c.row, c.col, formula));
}

}  // namespace tabulex_calc::testing
