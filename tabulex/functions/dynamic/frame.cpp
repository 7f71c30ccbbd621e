// The frame of the array functions and the two line identities: the row key
// (exact, case-blind) and the sort-key order.
#include <unicode/uchar.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "support/utf8.hpp"
#include "tabulex/core/cell_error.hpp"
#include "tabulex/functions/dynamic/dynamic.hpp"

namespace tabulex_functions::dynamic {
namespace {

template <class T>
Ordering order_of(const T& a, const T& b) {
  return a < b ? Ordering::Less : b < a ? Ordering::Greater : Ordering::Equal;
}

// One key position under its direction, blanks last either way.
template <class K, class Blank, class Cmp>
Ordering directed(const K& a, const K& b, int64_t dir, Blank blank, Cmp cmp) {
  if (dir >= 0) return cmp(a, b);
  const bool ab = blank(a), bb = blank(b);
  if (ab || bb) return ab == bb ? Ordering::Equal : ab ? Ordering::Greater : Ordering::Less;
  return tabulex_core::value::reverse(cmp(a, b));
}

}  // namespace

Res<ArrayPtr> array_arg(const Value& v) {
  if (v.is_error()) return Err(v.as_error());
  return util::as_array(v);
}

Lines rows_of(const Array& a) {
  Lines out;
  out.reserve(a.rows());
  const auto& d = a.data();
  for (uint64_t r = 0; r < a.rows(); ++r)
    out.emplace_back(d.begin() + static_cast<ptrdiff_t>(r * a.cols()),
                     d.begin() + static_cast<ptrdiff_t>((r + 1) * a.cols()));
  return out;
}

Res<Value> from_rows(Lines lines, const Value& pad) {
  if (lines.empty()) return Err(CellError::Calc);
  size_t width = 0;
  for (const Line& l : lines) width = std::max(width, l.size());
  if (width == 0) return Err(CellError::Calc);
  if (lines.size() > MAX_CELLS / width) return Err(CellError::Num);
  std::vector<Value> cells;
  cells.reserve(lines.size() * width);
  for (Line& l : lines) {
    for (Value& v : l) cells.push_back(std::move(v));
    for (size_t i = l.size(); i < width; ++i) cells.push_back(pad);
  }
  return util::array_val(lines.size(), width, std::move(cells));
}

Res<std::pair<uint64_t, uint64_t>> dims(Args args) {
  Reader r(args);
  const double rows = r.num_if_given(1);
  const double cols = r.num_if_given(1);
  if (r.failed()) return r.unexpected();
  const double tr = std::trunc(rows), tc = std::trunc(cols);
  if (!std::isfinite(tr) || !std::isfinite(tc) || tr < 0 || tc < 0) return Err(CellError::Value);
  if (tr == 0 || tc == 0) return Err(CellError::Calc);
  if (tr > MAX_ROWS || tc > MAX_COLS || tr * tc > MAX_CELLS) return Err(CellError::Num);
  return std::pair{static_cast<uint64_t>(tr), static_cast<uint64_t>(tc)};
}

Res<std::vector<int64_t>> int_list(const Arg& arg) {
  std::vector<int64_t> out;
  auto one = [&](const Value& v) -> std::optional<CellError> {
    auto x = v.to_number();
    if (!x) return x.error();
    if (!std::isfinite(*x) || std::fabs(*x) > 1e15) return CellError::Value;
    out.push_back(static_cast<int64_t>(std::trunc(*x)));
    return std::nullopt;
  };
  if (arg.value.is_array()) {
    for (const Value& v : arg.value.as_array().data())
      if (auto e = one(v)) return Err(*e);
  } else if (auto e = one(arg.value)) {
    return Err(*e);
  }
  return out;
}

std::string fold(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) {
    const auto b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
      out += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
      ++pos;
      continue;
    }
    const char32_t c = support::utf8::decode(s, pos);
    if (c == 0x0130) {  // capital I with dot above folds to i and a combining dot
      out += 'i';
      support::utf8::append(out, 0x0307);
      continue;
    }
    support::utf8::append(out, static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))));
  }
  return out;
}

std::string row_key(std::span<const Value> cells) {
  std::string key;
  for (const Value& cell : cells) {
    const Value v = cell.is_array() ? cell.scalar() : cell;
    switch (v.kind()) {
      case Value::Kind::Number: {
        const double x = v.as_number() == 0 ? 0.0 : v.as_number();
        key += 'n';
        key += std::to_string(std::bit_cast<uint64_t>(x));
        break;
      }
      case Value::Kind::Text:
        key += 't';
        key += fold(v.as_text());
        break;
      case Value::Kind::Bool: key += v.as_bool() ? "btrue" : "bfalse"; break;
      case Value::Kind::Error:
        key += 'x';
        key += std::to_string(tabulex_core::value::error_type_number(v.as_error()));
        break;
      default: key += 'e'; break;
    }
    key += '\x01';
  }
  return key;
}

Ordering cmp_keys(std::span<const Value> a, std::span<const Value> b, std::span<const int64_t> dirs) {
  const size_t n = std::min({a.size(), b.size(), dirs.size()});
  for (size_t i = 0; i < n; ++i) {
    const Ordering o = directed(
        a[i], b[i], dirs[i], [](const Value& v) { return v.is_empty(); },
        [](const Value& x, const Value& y) { return tabulex_core::value::sort_compare(x, y); });
    if (o != Ordering::Equal) return o;
  }
  return Ordering::Equal;
}

SortKey sort_key(const Value& cell) {
  const Value v = cell.is_array() ? cell.scalar() : cell;
  SortKey k;
  switch (v.kind()) {
    case Value::Kind::Number:
      k.rank = 0;
      k.number = util::sig15(v.as_number());
      if (std::isnan(k.number)) k.number = 0;
      break;
    case Value::Kind::Text:
      k.rank = 1;
      k.text = fold(v.as_text());
      break;
    case Value::Kind::Bool:
      k.rank = 2;
      k.number = v.as_bool() ? 1 : 0;
      break;
    case Value::Kind::Error: k.rank = 3; break;
    default: k.rank = 4; break;
  }
  return k;
}

Ordering cmp_sort_keys(std::span<const SortKey> a, std::span<const SortKey> b, std::span<const int64_t> dirs) {
  const size_t n = std::min({a.size(), b.size(), dirs.size()});
  for (size_t i = 0; i < n; ++i) {
    const Ordering o = directed(
        a[i], b[i], dirs[i], [](const SortKey& k) { return k.rank == 4; },
        [](const SortKey& x, const SortKey& y) {
          if (x.rank != y.rank) return order_of(x.rank, y.rank);
          if (x.rank == 1) return order_of(x.text, y.text);
          return order_of(x.number, y.number);
        });
    if (o != Ordering::Equal) return o;
  }
  return Ordering::Equal;
}

}  // namespace tabulex_functions::dynamic
