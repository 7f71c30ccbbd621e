// Number-format commands: a named or literal code, the fixed accounting,
// percent and comma codes, and one decimal place more or less worked out from
// the active cell's code. Codes are stored as given; reading them is the
// number-format engine's business.
#include <nlohmann/json.hpp>

#include "tabulex/core/number_text.hpp"
#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::format {

namespace {

struct NamedFormat {
  std::string_view name;
  std::string_view code;
};

// clang-format off
constexpr NamedFormat NAMED_FORMATS[] = {
    {"General",    "General"},
    {"Number",     "0.00"},
    {"Currency",   R"("$"#,##0.00)"},
    {"Accounting", ACCOUNTING_CODE},
    {"Comma",      COMMA_CODE},
    {"Short Date", "m/d/yyyy"},
    {"Long Date",  "[$-F800]dddd, mmmm dd, yyyy"},
    {"Time",       "[$-F400]h:mm:ss AM/PM"},
    {"Percentage", "0.00%"},
    {"Fraction",   "# ?/?"},
    {"Scientific", "0.00E+00"},
    {"Text",       "@"},
};
// clang-format on

// One section of a code (no ";") with one decimal place more or less.
std::string adjust_section(std::string section, int step) {
  bool in_quotes = false;
  bool in_brackets = false;
  std::optional<std::size_t> last_placeholder;
  std::optional<std::size_t> point;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '"') {
      in_quotes = !in_quotes;
      continue;
    }
    if (!in_quotes && c == '[') {
      in_brackets = true;
      continue;
    }
    if (!in_quotes && c == ']') {
      in_brackets = false;
      continue;
    }
    if (in_quotes || in_brackets) continue;
    if (c == '#' || c == '0' || c == '?') {
      last_placeholder = i;
    } else if (c == '.' && !point) {
      point = i;
    } else if (c == 'E' || c == 'e') {
      break;  // the exponent's placeholders are not decimals
    }
  }
  if (!last_placeholder) return section;
  if (step > 0) {
    section.insert(*last_placeholder + 1, point ? "0" : ".0");
  } else if (point && *last_placeholder > *point) {
    section.erase(*last_placeholder, 1);
    if (*last_placeholder == *point + 1) section.erase(*point, 1);
  }
  return section;
}

}  // namespace

std::string format_code_for(std::string_view name) {
  for (const auto& named : NAMED_FORMATS) {
    if (named.name == name) return std::string(named.code);
  }
  return std::string(name);
}

std::string adjust_decimals(std::string_view code, const tabulex_core::value::Value& value, int step) {
  if (code == "General") {
    const std::string text = value.is_number() ? tabulex_core::value::number_to_text(value.as_number()) : std::string();
    const auto dot = text.find('.');
    const long decimals = dot == std::string::npos ? 0 : static_cast<long>(text.size() - dot - 1);
    const long n = step + decimals;
    if (n <= 0) return "0";
    return "0." + std::string(static_cast<std::size_t>(n), '0');
  }
  std::string out;
  std::size_t from = 0;
  for (;;) {
    const auto semi = code.find(';', from);
    out += adjust_section(std::string(code.substr(from, semi == std::string_view::npos ? semi : semi - from)), step);
    if (semi == std::string_view::npos) break;
    out += ';';
    from = semi + 1;
  }
  return out;
}

JsonResult set_fmt(Session& session, const nlohmann::json& params, std::string_view code) {
  const tabulex_model::style::NumFmt fmt(code);
  return apply_style(session, params, [&fmt](Style& s) { s.num_fmt = fmt; });
}

JsonResult number_format(Session& session, const nlohmann::json& params) {
  if (auto code = str_param(params, "code")) return set_fmt(session, params, *code);
  if (auto name = str_param(params, "format")) return set_fmt(session, params, format_code_for(*name));
  return std::unexpected(EngineError::invalid("missing `format` or `code`"));
}

JsonResult decimals(Session& session, const nlohmann::json& params, int step) {
  auto doc = session.doc();
  if (!doc) return std::unexpected(EngineError::no_workbook());
  const auto& wb = *(*doc)->wb;
  if (wb.active_sheet >= wb.sheets.size()) return std::unexpected(EngineError::no_workbook());
  const auto& sheet = *wb.sheets[wb.active_sheet];
  const auto at = (*doc)->sel.active;
  const auto code = wb.styles.get(sheet.style_id(at.row, at.col)).num_fmt.code();
  const std::string next = adjust_decimals(code, sheet.value(at.row, at.col), step);
  return set_fmt(session, params, next);
}

}  // namespace tabulex_engine::cmd::format
