// Reading and writing the adjacently tagged value form. The tag decides how
// the content is read; content met before its tag is held back by the reader
// and replayed. Nested arrays recurse through these codecs, bounded by the
// reader's nesting limit.
#include "tabulex/core/value_json.hpp"

#include <fmt/format.h>

#include <span>

#include "support/json/adjacent.hpp"
#include "support/json/record.hpp"

namespace tabulex_core::value {
namespace {

using support::json::Codec;
using support::json::Reader;
using support::json::Writer;

constexpr std::string_view KIND_NAMES[] = {"Empty", "Number", "Text", "Bool", "Error", "Array"};
constexpr support::json::AdjacentForm VALUE_FORM{"t", "v", "adjacently tagged enum Value"};

// The members of an array as written, before its shape is checked.
struct ArrayForm {
  uint64_t rows = 0;
  uint64_t cols = 0;
  std::vector<Value> data;
};

constexpr auto json_record(const ArrayForm*) {
  using support::json::field;
  return support::json::record<ArrayForm>("Array", field("rows", &ArrayForm::rows), field("cols", &ArrayForm::cols),
                                          field("data", &ArrayForm::data));
}

bool read_kind(Reader& r, bool in_array, Value::Kind& kind) {
  if (in_array && r.peek() != support::json::Kind::String) {
    return r.invalid_type("variant identifier");
  }
  support::json::Tag tag;
  if (!support::json::read_tag(r, tag, "Value")) return false;
  size_t i = 0;
  while (i < std::size(KIND_NAMES) && KIND_NAMES[i] != tag.name) ++i;
  if (i == std::size(KIND_NAMES)) return r.unknown_variant(tag.name, KIND_NAMES);
  kind = static_cast<Value::Kind>(i);
  return support::json::read_unit_content(r, tag) && support::json::end_tag(r, tag);
}

bool read_content(Reader& r, Value::Kind kind, Value& out) {
  switch (kind) {
    case Value::Kind::Empty:
      if (r.peek() != support::json::Kind::Null) return r.invalid_type("unit variant Value::Empty");
      out = Value();
      return r.read_null();
    case Value::Kind::Number: {
      double x = 0;
      if (!r.read_f64(x)) return false;
      out = Value::number(x);
      return true;
    }
    case Value::Kind::Text: {
      std::string s;
      if (!r.read_string(s)) return false;
      out = Value::text(std::move(s));
      return true;
    }
    case Value::Kind::Bool: {
      bool b = false;
      if (!r.read_bool(b)) return false;
      out = Value::boolean(b);
      return true;
    }
    case Value::Kind::Error: {
      CellError e = CellError::Null;
      if (!Codec<CellError>::read(r, e)) return false;
      out = Value::error(e);
      return true;
    }
    case Value::Kind::Array: {
      Array a;
      if (!Codec<Array>::read(r, a)) return false;
      out = Value::array(std::move(a));
      return true;
    }
  }
  return false;
}

}  // namespace
}  // namespace tabulex_core::value

namespace support::json {

using tabulex_core::value::Array;
using tabulex_core::value::ArrayForm;
using tabulex_core::value::Value;

void Codec<Value>::write(Writer& w, const Value& v) {
  w.begin_object();
  w.key("t");
  w.string(tabulex_core::value::kind_name(v.kind()));
  switch (v.kind()) {
    case Value::Kind::Empty: break;
    case Value::Kind::Number:
      w.key("v");
      w.f64(v.as_number());  // fails the writer for NaN and infinities
      break;
    case Value::Kind::Text:
      w.key("v");
      w.string(v.as_text());
      break;
    case Value::Kind::Bool:
      w.key("v");
      w.boolean(v.as_bool());
      break;
    case Value::Kind::Error:
      w.key("v");
      Codec<tabulex_core::value::CellError>::write(w, v.as_error());
      break;
    case Value::Kind::Array:
      w.key("v");
      Codec<Array>::write(w, v.as_array());
      break;
  }
  w.end_object();
}

bool Codec<Value>::read(Reader& r, Value& v) {
  Value::Kind kind = Value::Kind::Empty;
  return read_adjacent(
      r, tabulex_core::value::VALUE_FORM,
      [&](Reader& rr, bool in_array) { return tabulex_core::value::read_kind(rr, in_array, kind); },
      [&](Reader& rr) { return tabulex_core::value::read_content(rr, kind, v); },
      [&](Reader& rr) {
        if (kind != Value::Kind::Empty) return rr.missing_field("v");
        v = Value();
        return true;
      });
}

void Codec<Array>::write(Writer& w, const Array& a) {
  w.begin_object();
  w.key("rows");
  w.u64(a.rows());
  w.key("cols");
  w.u64(a.cols());
  w.key("data");
  w.begin_array();
  for (const Value& e : a.data()) Codec<Value>::write(w, e);
  w.end_array();
  w.end_object();
}

bool Codec<Array>::read(Reader& r, Array& a) {
  ArrayForm form;
  if (!Codec<ArrayForm>::read(r, form)) return false;
  const size_t count = form.data.size();
  auto made = Array::make(form.rows, form.cols, std::move(form.data));
  // Everything downstream indexes data by row * cols + col, so a shape that
  // does not match its values is refused here rather than repaired.
  if (!made) {
    return r.fail(
        fmt::format("invalid array: {} rows and {} columns do not match {} values", form.rows, form.cols, count));
  }
  a = std::move(*made);
  return true;
}

}  // namespace support::json
