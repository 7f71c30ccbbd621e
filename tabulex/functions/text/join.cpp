// CONCATENATE, CONCAT and TEXTJOIN. Each checks the joined size after every
// piece, so an oversized join stops before it converts the remaining values.
#include "tabulex/core/array.hpp"
#include "tabulex/functions/text/text.hpp"

namespace tabulex_functions::text {
namespace {

// Appends pieces while the joined bytes stay within MAX_JOIN_BYTES.
class Joiner {
 public:
  bool add(std::string_view piece) {
    out_ += piece;
    return out_.size() <= MAX_JOIN_BYTES;
  }
  Res<Value> finish() { return check_len(std::move(out_)); }

 private:
  std::string out_;
};

// Every value of the arguments from `first` on, arrays cell by cell in row-major order.
template <class F>
bool for_each_value(Args args, size_t first, F f) {
  for (size_t i = first; i < args.size(); ++i) {
    const Value& v = args[i].value;
    if (!v.is_array()) {
      if (!f(v)) return false;
      continue;
    }
    for (const Value& cell : v.as_array().data())
      if (!f(cell)) return false;
  }
  return true;
}

}  // namespace

Res<Value> concatenate(Args args) {
  Reader r(args);
  Joiner j;
  while (!r.at_end()) {
    const std::string piece = r.text();
    if (r.failed()) return r.unexpected();
    if (!j.add(piece)) return Err(CellError::Value);
  }
  return j.finish();
}

Res<Value> concat(Args args) {
  Joiner j;
  std::optional<CellError> error;
  for_each_value(args, 0, [&](const Value& v) {
    auto piece = v.to_text();
    if (!piece)
      error = piece.error();
    else if (!j.add(*piece))
      error = CellError::Value;
    return !error;
  });
  if (error) return Err(*error);
  return j.finish();
}

Res<Value> textjoin(Args args) {
  Reader r(args);
  auto delims = delimiters(r.whole());
  if (!delims) return Err(delims.error());
  const bool ignore_empty = r.flag();
  if (r.failed()) return r.unexpected();
  Joiner j;
  size_t joined = 0;
  std::optional<CellError> error;
  for_each_value(args, 2, [&](const Value& v) {
    auto item = v.to_text();
    if (!item) {
      error = item.error();
      return false;
    }
    if (ignore_empty && item->empty()) return true;
    if (joined > 0 && !j.add((*delims)[(joined - 1) % delims->size()]))
      error = CellError::Value;
    else if (!j.add(*item))
      error = CellError::Value;
    ++joined;
    return !error;
  });
  if (error) return Err(*error);
  return j.finish();
}

}  // namespace tabulex_functions::text
