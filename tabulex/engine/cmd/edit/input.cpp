// Conversion of typed input. A formula that does not parse gets up to eight
// closing parentheses before it is refused; a General cell takes the format
// its input implies (a date, a percentage, a TODAY() formula).
#include "tabulex/engine/cmd/edit/input.hpp"

#include <cmath>
#include <cstdio>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/core/parse.hpp"
#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/functions/registry.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::edit {

using tabulex_model::cell::Cell;
using tabulex_model::cell::Formula;
using tabulex_model::style::StyleId;

namespace {

bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::optional<std::string_view> formula_text(std::string_view text) {
  if (!text.empty() && text[0] == '=') return text.substr(1);
  if (text.size() > 1 && (text[0] == '-' || text[0] == '+') && !tabulex_core::parse::parse_number_text(text) &&
      (text[1] == '(' || ascii_letter(text[1]))) {
    return text;
  }
  return std::nullopt;
}

std::optional<std::string> check_arg_counts(const tabulex_formula::ast::Expr& expr) {
  std::optional<std::string> message;
  expr.walk([&](const tabulex_formula::ast::Expr& node) {
    if (message) return;
    const auto* call = node.get<tabulex_formula::ast::Call>();
    if (!call) return;
    const auto* spec = tabulex_functions::lookup(call->name);
    if (!spec) return;
    const auto n = static_cast<std::int64_t>(call->args.size());
    if (spec->accepts(n)) return;
    message =
        fmt::format("{} has too {} arguments. Use {}", spec->name, n < spec->min_args ? "few" : "many", spec->syntax);
  });
  return message;
}

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (auto& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::optional<std::string_view> formula_format(std::string_view text) {
  const auto up = upper_ascii(text);
  for (const char* p : {"TODAY(", "DATE(", "EDATE(", "EOMONTH(", "WORKDAY("}) {
    if (up.starts_with(p)) return "m/d/yyyy";
  }
  if (up.starts_with("NOW(")) return "m/d/yyyy h:mm";
  if (up.starts_with("TIME(")) return "h:mm AM/PM";
  return std::nullopt;
}

StyleId with_format(tabulex_model::workbook::Workbook& wb, StyleId style, std::string_view code) {
  return wb.styles.derive(style,
                          [&](tabulex_model::style::Style& s) { s.num_fmt = tabulex_model::style::NumFmt(code); });
}

}  // namespace

Result<std::optional<Cell>> input_to_cell(tabulex_model::workbook::Workbook& wb, std::size_t sheet_index,
                                          std::uint32_t row, std::uint32_t col, std::string_view text) {
  if (sheet_index >= wb.sheets.size()) return std::unexpected(EngineError::message("no such sheet"));
  const auto& sheet = *wb.sheets[sheet_index];
  StyleId style = sheet.style_id(row, col);
  if (text.empty()) {
    if (style == 0) return std::optional<Cell>{};
    return std::optional<Cell>(Cell::of(tabulex_core::value::Value(), style));
  }
  const std::string_view code = wb.styles.get(style).num_fmt.code();
  if (code == "@") return std::optional<Cell>(Cell::of(tabulex_core::value::Value::text(text), style));

  if (const auto ftext = formula_text(text)) {
    std::string attempt(*ftext);
    auto parsed = tabulex_formula::parser::parse(attempt);
    for (int i = 0; i < 8 && !parsed; ++i) {
      attempt += ')';
      parsed = tabulex_formula::parser::parse(attempt);
    }
    if (!parsed) {
      return std::unexpected(
          EngineError::message(fmt::format("There's a problem with this formula: {}", parsed.error().message)));
    }
    auto expr = wb.name_call_case(std::move(*parsed));
    if (auto message = check_arg_counts(expr)) return std::unexpected(EngineError::message(std::move(*message)));
    Cell cell = Cell::with_formula(Formula::from_expr(std::move(expr)));
    if (code == "General") {
      if (auto f = formula_format(cell.formula->text)) style = with_format(wb, style, *f);
    }
    cell.style = style;
    return std::optional<Cell>(std::move(cell));
  }

  auto parsed = tabulex_core::parse::parse_input(text, wb.date_system);
  if (parsed.format && code == "General") style = with_format(wb, style, *parsed.format);
  if (text.find('\n') != std::string_view::npos && !wb.styles.get(style).align.wrap) {
    style = wb.styles.derive(style, [](tabulex_model::style::Style& s) { s.align.wrap = true; });
  }
  return std::optional<Cell>(Cell::of(std::move(parsed.value), style));
}

std::string json_to_input(const nlohmann::json& value) {
  if (value.is_null()) return {};
  if (value.is_boolean()) return value.get<bool>() ? "TRUE" : "FALSE";
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) {
    const double x = value.get<double>();
    if (!std::isfinite(x)) return value.dump();
    std::string s = fmt::format("{}", x);
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
  }
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

}  // namespace tabulex_engine::cmd::edit
