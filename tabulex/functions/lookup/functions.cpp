// VLOOKUP, HLOOKUP, LOOKUP, MATCH, XLOOKUP, XMATCH and the value forms of
// INDEX, ROWS, COLUMNS, TRANSPOSE and ADDRESS. Arguments are read in order
// with the sticky-error reader, so the first failing one decides the error.
#include <unicode/uchar.h>

#include <cmath>

#include "support/utf8.hpp"
#include "tabulex/core/addr.hpp"
#include "tabulex/functions/lookup/lookup.hpp"

namespace tabulex_functions::lookups {
namespace {

using ArrayPtr = std::shared_ptr<const Array>;

// The lookup value: the first element, an error failing the read, blank as 0.
Value lookup_value(Reader& r) {
  Value v = r.scalar();
  if (v.is_error()) r.fail(v.as_error());
  if (v.is_empty()) return Value::number(0);
  return v;
}

bool is_vector(const Array& a) { return a.rows() == 1 || a.cols() == 1; }

// A found blank cell reads as 0 in the classic lookups.
Value zero_blank(const Value& v) { return v.is_empty() ? Value::number(0) : v; }

Value vh_lookup(Args args, bool vertical) {
  Reader r(args);
  const Value value = lookup_value(r);
  const ArrayPtr table = r.array();
  const double index = r.num();
  r.check(index >= 1, CellError::Value);
  const bool approximate = r.flag_or(true);
  if (r.failed()) return r.error();
  const double i = std::trunc(index);
  const uint64_t span = vertical ? table->cols() : table->rows();
  if (i > static_cast<double>(span)) return Value::error(CellError::Ref);
  const Keys keys = vertical ? column(*table, 0) : row(*table, 0);
  const auto at = approximate ? bsearch_last(value, keys, false) : find_exact_in(value, table, keys);
  if (!at) return Value::error(CellError::NA);
  const auto k = static_cast<uint64_t>(i) - 1;
  return zero_blank(vertical ? table->at(*at, k) : table->at(k, *at));
}

// Position p of the return array along the orientation: one cell as a value,
// else a row (vertical) or column (horizontal).
Res<Value> slice(const Array& a, size_t p, bool vertical) {
  if (vertical) {
    if (a.cols() == 1) return a.at(p, 0);
    std::vector<Value> out(a.data().begin() + static_cast<ptrdiff_t>(p * a.cols()),
                           a.data().begin() + static_cast<ptrdiff_t>((p + 1) * a.cols()));
    return util::array_val(1, a.cols(), std::move(out));
  }
  if (a.rows() == 1) return a.at(0, p);
  std::vector<Value> out;
  out.reserve(a.rows());
  for (uint64_t i = 0; i < a.rows(); ++i) out.push_back(a.at(i, p));
  return util::array_val(a.rows(), 1, std::move(out));
}

bool plain_char(char32_t c) {
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) || c == '.' || c == '_';
  return u_isalpha(static_cast<UChar32>(c)) || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) ||
         u_getNumericValue(static_cast<UChar32>(c)) != U_NO_NUMERIC_VALUE;
}

bool plain_chars(std::string_view s) {
  size_t pos = 0;
  while (pos < s.size())
    if (!plain_char(support::utf8::decode(s, pos))) return false;
  return true;
}

bool plain_name(std::string_view s) { return !s.empty() && !(s[0] >= '0' && s[0] <= '9') && plain_chars(s); }

}  // namespace

std::string quote_sheet(std::string_view name) {
  if (name.starts_with('[')) {
    const size_t close = name.find(']', 1);
    if (close != std::string_view::npos) {
      const std::string_view book = name.substr(1, close - 1);
      if (!book.empty() && plain_chars(book) && plain_name(name.substr(close + 1))) return std::string(name);
    }
  } else if (plain_name(name)) {
    return std::string(name);
  }
  std::string out = "'";
  for (char c : name) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

Value fn_vlookup(Args args, Ctx&) { return vh_lookup(args, true); }
Value fn_hlookup(Args args, Ctx&) { return vh_lookup(args, false); }

Value fn_lookup(Args args, Ctx&) {
  Reader r(args);
  const Value value = lookup_value(r);
  const ArrayPtr vec = r.array();
  if (r.failed()) return r.error();
  if (args.size() < 3) {
    const bool across = vec->cols() > vec->rows();
    const auto at = bsearch_last(value, across ? row(*vec, 0) : column(*vec, 0), false);
    if (!at) return Value::error(CellError::NA);
    return zero_blank(across ? vec->at(vec->rows() - 1, *at) : vec->at(*at, vec->cols() - 1));
  }
  const ArrayPtr result = r.array();
  if (r.failed()) return r.error();
  const Keys keys = is_vector(*vec) ? cells(*vec) : column(*vec, 0);
  const auto at = bsearch_last(value, keys, false);
  if (!at) return Value::error(CellError::NA);
  if (is_vector(*result)) {
    if (*at >= result->data().size()) return Value::error(CellError::NA);
    return zero_blank(result->data()[*at]);
  }
  if (result->rows() < keys.size() || *at >= result->rows()) return Value::error(CellError::NA);
  return zero_blank(result->at(*at, 0));
}

Value fn_match(Args args, Ctx&) {
  Reader r(args);
  const Value value = lookup_value(r);
  const ArrayPtr arr = r.array();
  if (r.failed()) return r.error();
  if (!is_vector(*arr)) return Value::error(CellError::NA);
  const double type = r.num_or(1);
  if (r.failed()) return r.error();
  const Keys keys = cells(*arr);
  const auto at = type == 0 ? find_exact_in(value, arr, keys) : bsearch_last(value, keys, type < 0);
  if (!at) return Value::error(CellError::NA);
  return Value::number(static_cast<double>(*at + 1));
}

Value fn_xmatch(Args args, Ctx&) {
  Reader r(args);
  const Value value = lookup_value(r);
  const ArrayPtr arr = r.array();
  if (r.failed()) return r.error();
  if (!is_vector(*arr)) return Value::error(CellError::Value);
  const int64_t match_mode = r.integer_if_given(0);
  const int64_t search_mode = r.integer_if_given(1);
  if (r.failed()) return r.error();
  const auto at = xsearch(value, cells(*arr), match_mode, search_mode, arr);
  if (!at) return Value::error(at.error());
  if (!*at) return Value::error(CellError::NA);
  return Value::number(static_cast<double>(**at + 1));
}

Value fn_xlookup(Args args, Ctx&) {
  Reader r(args);
  const Value value = lookup_value(r);
  const ArrayPtr look = r.array();
  const ArrayPtr ret = r.array();
  if (r.failed()) return r.error();
  if (!is_vector(*look)) return Value::error(CellError::Value);
  bool vertical;
  if (look->cols() == 1 && look->rows() > 1)
    vertical = true;
  else if (look->rows() == 1 && look->cols() > 1)
    vertical = false;
  else
    vertical = ret->rows() == 1 || ret->cols() > 1;
  if (vertical ? ret->rows() != look->rows() : ret->cols() != look->cols()) return Value::error(CellError::Value);
  const bool has_fallback = util::present(args, 3);
  r.skip();
  const int64_t match_mode = r.integer_if_given(0);
  const int64_t search_mode = r.integer_if_given(1);
  if (r.failed()) return r.error();
  const auto at = xsearch(value, cells(*look), match_mode, search_mode, look);
  if (!at) return Value::error(at.error());
  if (!*at) return has_fallback ? args[3].value : Value::error(CellError::NA);
  return util::finish(slice(*ret, **at, vertical));
}

Value fn_index(Args args, Ctx&) {
  Reader r(args);
  const ArrayPtr arr = r.array();
  double row_n = r.num_if_given(0);
  double col_n = r.num_if_given(0);
  const bool has_area = r.given();
  const double area = r.num_if_given(1);
  if (r.failed()) return r.error();
  if (has_area && std::trunc(area) != 1) return Value::error(CellError::Ref);
  if (row_n < 0 || col_n < 0) return Value::error(CellError::Value);
  row_n = std::trunc(row_n);
  col_n = std::trunc(col_n);
  if (args.size() == 2 && arr->rows() == 1 && arr->cols() >= 2) {
    col_n = row_n;
    row_n = 1;
  }
  if (row_n > static_cast<double>(arr->rows()) || col_n > static_cast<double>(arr->cols()))
    return Value::error(CellError::Ref);
  const auto ri = static_cast<uint64_t>(row_n), ci = static_cast<uint64_t>(col_n);
  if (ri > 0 && ci > 0) return arr->at(ri - 1, ci - 1);
  if (ri > 0) return util::finish(slice(*arr, ri - 1, true));
  if (ci > 0) return util::finish(slice(*arr, ci - 1, false));
  return Value::array(arr);
}

Value fn_rows(Args args, Ctx&) {
  const Value& v = args[0].value;
  if (v.is_error()) return v;
  return Value::number(v.is_array() ? static_cast<double>(v.as_array().rows()) : 1.0);
}

Value fn_columns(Args args, Ctx&) {
  const Value& v = args[0].value;
  if (v.is_error()) return v;
  return Value::number(v.is_array() ? static_cast<double>(v.as_array().cols()) : 1.0);
}

Value fn_transpose(Args args, Ctx&) {
  const Value& v = args[0].value;
  if (!v.is_array()) return v;
  return Value::array(v.as_array().transpose());
}

Value fn_address(Args args, Ctx&) {
  Reader r(args);
  const double row_n = r.truncated();
  const double col_n = r.truncated();
  const int64_t abs_num = r.integer_if_given(1);
  const bool a1 = r.flag_if_given(true);
  if (r.failed()) return r.error();
  if (!(row_n >= 1 && row_n <= 1'048'576 && col_n >= 1 && col_n <= 16'384 && abs_num >= 1 && abs_num <= 4))
    return Value::error(CellError::Value);
  const bool col_abs = abs_num == 1 || abs_num == 3;
  const bool row_abs = abs_num == 1 || abs_num == 2;
  const auto ri = static_cast<uint64_t>(row_n), ci = static_cast<uint64_t>(col_n);
  std::string addr;
  if (a1) {
    addr = (col_abs ? "$" : "") + tabulex_core::addr::col_to_letters(static_cast<uint32_t>(ci - 1)) +
           (row_abs ? "$" : "") + std::to_string(ri);
  } else {
    auto part = [](char tag, uint64_t n, bool abs) {
      return std::string(1, tag) + (abs ? std::to_string(n) : "[" + std::to_string(n) + "]");
    };
    addr = part('R', ri, row_abs) + part('C', ci, col_abs);
  }
  if (util::present(args, 4)) {
    const std::string sheet = r.text();
    if (r.failed()) return r.error();
    addr = (sheet.empty() ? std::string() : quote_sheet(sheet)) + "!" + addr;
  }
  return util::finish(Value::text(std::move(addr)));
}

}  // namespace tabulex_functions::lookups
