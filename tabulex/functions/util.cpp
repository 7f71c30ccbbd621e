// The argument readers and decimal rounding. Rounding works on decimal text:
// `to_sig_digits` on the exact binary value, `round_half_away` on the
// shortest digits that print the number, so 2.675 rounds like the 2.675 a
// user typed.
#include "tabulex/functions/util.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace tabulex_functions::util {
namespace {

Res<double> scalar_number(const Value& v) { return v.scalar().to_number(); }

}  // namespace

Res<double> num(Args args, size_t i) {
  if (i >= args.size()) return Err(CellError::Value);
  return scalar_number(args[i].value);
}

Res<double> opt_num(Args args, size_t i, double def) { return i >= args.size() ? Res<double>(def) : num(args, i); }

Res<int64_t> integer(Args args, size_t i) {
  auto x = num(args, i);
  if (!x) return Err(x.error());
  if (!std::isfinite(*x) || std::fabs(*x) > TWO_53) return Err(CellError::Num);
  return static_cast<int64_t>(std::trunc(*x));
}

Res<int64_t> opt_integer(Args args, size_t i, int64_t def) {
  return i >= args.size() ? Res<int64_t>(def) : integer(args, i);
}

Res<double> date(Args args, size_t i) {
  auto x = num(args, i);
  if (!x) return x;
  if (!(*x >= 0 && *x < SERIAL_END)) return Err(CellError::Num);
  return std::floor(*x);
}

Res<std::string> text(Args args, size_t i) {
  if (i >= args.size()) return Err(CellError::Value);
  return args[i].value.scalar().to_text();
}

Res<bool> boolean(Args args, size_t i) {
  if (i >= args.size()) return Err(CellError::Value);
  return args[i].value.scalar().to_bool();
}

Res<bool> opt_bool(Args args, size_t i, bool def) { return i >= args.size() ? Res<bool>(def) : boolean(args, i); }

bool present(Args args, size_t i) { return i < args.size() && (!args[i].value.is_empty() || args[i].from_ref); }

Res<std::vector<double>> numbers(Args args) {
  std::vector<double> out;
  for (const Arg& a : args) {
    const Value& v = a.value;
    switch (v.kind()) {
      case Value::Kind::Number: out.push_back(v.as_number()); break;
      case Value::Kind::Error: return Err(v.as_error());
      case Value::Kind::Empty: break;
      case Value::Kind::Array:
        for (const Value& e : v.as_array().data()) {
          if (e.is_number())
            out.push_back(e.as_number());
          else if (e.is_error())
            return Err(e.as_error());
        }
        break;
      case Value::Kind::Text:
      case Value::Kind::Bool: {
        if (a.from_ref) break;
        auto x = v.to_number();
        if (!x) return Err(x.error());
        out.push_back(*x);
        break;
      }
    }
  }
  return out;
}

Res<std::vector<double>> numbers_a(Args args) {
  std::vector<double> out;
  for (const Arg& a : args) {
    const Value& v = a.value;
    if (v.is_empty()) continue;
    if (v.is_text() && a.from_ref) {
      out.push_back(0);
      continue;
    }
    if (v.is_array()) {
      for (const Value& e : v.as_array().data()) {
        switch (e.kind()) {
          case Value::Kind::Number: out.push_back(e.as_number()); break;
          case Value::Kind::Text: out.push_back(0); break;
          case Value::Kind::Bool: out.push_back(e.as_bool() ? 1 : 0); break;
          case Value::Kind::Error: return Err(e.as_error());
          default: break;
        }
      }
      continue;
    }
    auto x = v.to_number();
    if (!x) return Err(x.error());
    out.push_back(*x);
  }
  return out;
}

Res<std::vector<double>> array_numbers(const Value& v) {
  std::vector<double> out;
  switch (v.kind()) {
    case Value::Kind::Number: out.push_back(v.as_number()); return out;
    case Value::Kind::Empty: return out;
    case Value::Kind::Error: return Err(v.as_error());
    case Value::Kind::Array:
      for (const Value& e : v.as_array().data()) {
        if (e.is_number())
          out.push_back(e.as_number());
        else if (e.is_error())
          return Err(e.as_error());
      }
      return out;
    default: {
      auto x = v.to_number();
      if (!x) return Err(x.error());
      out.push_back(*x);
      return out;
    }
  }
}

std::vector<Value> flatten(Args args) {
  std::vector<Value> out;
  for (const Arg& a : args) {
    if (a.value.is_array()) {
      const auto& d = a.value.as_array().data();
      out.insert(out.end(), d.begin(), d.end());
    } else {
      out.push_back(a.value);
    }
  }
  return out;
}

std::shared_ptr<const Array> as_array(const Value& v) {
  if (v.is_array()) return v.shared_array();
  return std::make_shared<const Array>(Array::scalar(v));
}

Res<Value> array_val(uint64_t rows, uint64_t cols, std::vector<Value> values) {
  if (cols != 0 && rows > MAX_LIFT_CELLS / cols) return Err(CellError::Num);
  if (rows == 0 || cols == 0 || values.size() != rows * cols) return Err(CellError::Calc);
  return Value::array(*Array::make(rows, cols, std::move(values)));
}

size_t char_count(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

Value number_cell(double x) {
  if (!std::isfinite(x)) return Value::error(CellError::Num);
  return Value::number(x == 0 ? 0.0 : x);
}

Value finish(Res<Value> r) {
  if (!r) return Value::error(r.error());
  Value& v = *r;
  if (v.is_number()) return number_cell(v.as_number());
  if (v.is_text() && char_count(v.as_text()) > 32767) return Value::error(CellError::Value);
  return std::move(v);
}

double to_sig_digits(double x, int n) {
  if (x == 0 || !std::isfinite(x)) return x;
  const int p = std::clamp(n - 1, 0, 30);
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, p);
  double out = x;
  std::from_chars(buf, res.ptr, out);
  return out;
}

double round_half_away(double x, int64_t d) {
  if (x == 0 || !std::isfinite(x)) return x;
  d = std::clamp<int64_t>(d, -400, 400);
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  std::string_view s(buf, res.ptr - buf);
  const size_t e_pos = s.find('e');
  std::string digits;
  for (char c : s.substr(0, e_pos))
    if (c != '.') digits.push_back(c);
  int64_t e = 0;
  std::from_chars(s.data() + e_pos + 1 + (s[e_pos + 1] == '+'), s.data() + s.size(), e);
  const int64_t k = e + d + 1;
  if (k >= static_cast<int64_t>(digits.size())) return x;
  if (k < 0) return 0;
  const char r = digits[k];
  std::string kept = digits.substr(0, k);
  int64_t f = e + 1;
  if (r >= '5') {
    int64_t i = k - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i >= 0) {
      ++kept[i];
    } else {
      kept.insert(kept.begin(), '1');
      f = e + 2;
    }
  }
  if (kept.empty()) return 0;
  const std::string text = fmt::format("0.{}e{}", kept, f);
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return std::copysign(out, x);
}

}  // namespace tabulex_functions::util
