// Formatting whole values. Booleans and errors are never passed through a
// text section for display; TEXT does pass booleans through it, and reads a
// text that looks like a number as that number.
#include "tabulex/numfmt/format.hpp"

#include <cmath>

#include "tabulex/core/array.hpp"
#include "tabulex/core/parse.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/numfmt/chars.hpp"
#include "tabulex/numfmt/render.hpp"

namespace tabulex_numfmt {
namespace {

using tabulex_core::value::CellError;
using tabulex_core::value::Value;

constexpr std::size_t MAX_TEXT_CODE_CHARS = 255;

const parse::Section* text_section(const NumberFormat& format) {
  const Inner& in = format.inner();
  if (!in.has_text_section || in.text_index >= in.sections.size()) return nullptr;
  return &in.sections[in.text_index];
}

Formatted plain(std::string text) {
  Formatted f;
  f.text = std::move(text);
  return f;
}

Formatted format_scalar(const Value& value, const NumberFormat& format, bool date1904) {
  switch (value.kind()) {
    case Value::Kind::Number: {
      const double x = value.as_number();
      if (!std::isfinite(x)) return plain("#NUM!");
      return format.format_number(x, date1904).formatted;
    }
    case Value::Kind::Text: {
      const parse::Section* sec = text_section(format);
      if (sec == nullptr) return plain(std::string(value.as_text()));
      render::Out out = render::render_text(*sec, value.as_text());
      Formatted f;
      f.text = std::move(out.text);
      f.fill = out.fill;
      f.colour = sec->colour;
      return f;
    }
    case Value::Kind::Bool: return plain(value.as_bool() ? "TRUE" : "FALSE");
    case Value::Kind::Error: return plain(std::string(tabulex_core::value::error_literal(value.as_error())));
    case Value::Kind::Empty:
    case Value::Kind::Array: break;
  }
  return plain("");
}

[[nodiscard]] std::expected<std::string, CellError> text_of_number(double x, const NumberFormat& format,
                                                                   bool date1904) {
  if (!std::isfinite(x)) return std::unexpected(CellError::Num);
  FormattedNumber r = format.format_number(x, date1904);
  if (r.overflow) return std::unexpected(CellError::Value);
  return std::move(r.formatted.text);
}

std::string through_text_section(const NumberFormat& format, std::string_view text) {
  const parse::Section* sec = text_section(format);
  return sec == nullptr ? std::string(text) : render::render_text(*sec, text).text;
}

}  // namespace

Formatted format_value(const Value& value, const NumberFormat& format, bool date1904) {
  if (value.is_array()) {
    // An array shows its first element; a nested array shows nothing.
    const Value& first = value.as_array().data().front();
    if (first.is_array()) return plain("");
    return format_scalar(first, format, date1904);
  }
  return format_scalar(value, format, date1904);
}

std::expected<std::string, CellError> text_function(const Value& value, std::string_view code, bool date1904) {
  if (code.empty()) return std::string();
  if (char_count(code) > MAX_TEXT_CODE_CHARS) return std::unexpected(CellError::Value);
  const NumberFormat format = NumberFormat::parse_cached(code);
  const Value v = value.scalar();
  switch (v.kind()) {
    case Value::Kind::Number: return text_of_number(v.as_number(), format, date1904);
    case Value::Kind::Text:
      if (auto x = tabulex_core::parse::parse_number_text(v.as_text())) {
        return text_of_number(*x, format, date1904);
      }
      return through_text_section(format, v.as_text());
    case Value::Kind::Bool: return through_text_section(format, v.as_bool() ? "TRUE" : "FALSE");
    case Value::Kind::Error: return std::unexpected(v.as_error());
    case Value::Kind::Array: return std::unexpected(CellError::Value);
    case Value::Kind::Empty: break;
  }
  return text_of_number(0, format, date1904);
}

}  // namespace tabulex_numfmt
