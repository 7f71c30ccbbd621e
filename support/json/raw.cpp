// Token-by-token copying and comparing of JSON values, each with an explicit
// stack of open containers.
#include "support/json/raw.hpp"

#include <vector>

namespace support::json {

bool transcode(Reader& r, Writer& w) {
  std::vector<char> open;
  for (;;) {
    switch (r.peek()) {
      case Kind::Object:
        if (!r.begin_object("")) return false;
        w.begin_object();
        open.push_back('{');
        break;
      case Kind::Array:
        if (!r.begin_array("")) return false;
        w.begin_array();
        open.push_back('[');
        break;
      case Kind::String: {
        std::string_view s;
        if (!r.read_str(s)) return false;
        w.string(s);
        break;
      }
      case Kind::Number: {
        Number n;
        if (!r.read_number(n)) return false;
        w.number_text(n.text);
        break;
      }
      case Kind::Bool: {
        bool b = false;
        if (!r.read_bool(b)) return false;
        w.boolean(b);
        break;
      }
      case Kind::Null:
        if (!r.read_null()) return false;
        w.null();
        break;
      default: return r.invalid_type("any valid JSON value");
    }
    // Move to the next value to copy, closing the containers that end here.
    for (;;) {
      if (open.empty()) return true;
      bool more = false;
      if (open.back() == '{') {
        std::string_view key;
        more = r.next_member(key);
        if (more) w.key(key);
      } else {
        more = r.next_element();
      }
      if (more) break;
      if (r.failed()) return false;
      if (open.back() == '{') {
        w.end_object();
      } else {
        w.end_array();
      }
      open.pop_back();
    }
  }
}

bool capture(Reader& r, std::string& out) {
  Writer w(out, Layout::Compact);
  return transcode(r, w);
}

void emit(Writer& w, std::string_view compact) {
  Reader r = Reader::from_text(compact);
  transcode(r, w);
}

namespace {

bool same_number(const Number& a, const Number& b) {
  using T = Number::Type;
  if (a.type == T::Unsigned && b.type == T::Unsigned) return a.u == b.u;
  if (a.type == T::Signed && b.type == T::Signed) return a.i == b.i;
  if (a.type != T::Float && b.type != T::Float) return false;  // one negative, one not
  return a.f == b.f;
}

}  // namespace

bool raw_equal(std::string_view a, std::string_view b) {
  if (a == b) return true;
  Reader ra = Reader::from_text(a);
  Reader rb = Reader::from_text(b);
  std::vector<char> open;
  for (;;) {
    const Kind k = ra.peek();
    if (k != rb.peek()) return false;
    switch (k) {
      case Kind::Object:
        if (!ra.begin_object("") || !rb.begin_object("")) return false;
        open.push_back('{');
        break;
      case Kind::Array:
        if (!ra.begin_array("") || !rb.begin_array("")) return false;
        open.push_back('[');
        break;
      case Kind::String: {
        std::string sa;
        std::string_view sb;
        if (!ra.read_string(sa) || !rb.read_str(sb) || sa != sb) return false;
        break;
      }
      case Kind::Number: {
        Number na;
        Number nb;
        if (!ra.read_number(na) || !rb.read_number(nb) || !same_number(na, nb)) return false;
        break;
      }
      case Kind::Bool: {
        bool x = false;
        bool y = false;
        if (!ra.read_bool(x) || !rb.read_bool(y) || x != y) return false;
        break;
      }
      case Kind::Null:
        if (!ra.read_null() || !rb.read_null()) return false;
        break;
      default: return false;
    }
    for (;;) {
      if (open.empty()) return ra.finish() && rb.finish();
      bool more_a = false;
      bool more_b = false;
      if (open.back() == '{') {
        std::string_view key;
        more_a = ra.next_member(key);
        const std::string ka(more_a ? key : std::string_view{});
        more_b = rb.next_member(key);
        if (more_a != more_b || (more_a && ka != key)) return false;
      } else {
        more_a = ra.next_element();
        more_b = rb.next_element();
        if (more_a != more_b) return false;
      }
      if (ra.failed() || rb.failed()) return false;
      if (more_a) break;
      open.pop_back();
    }
  }
}

}  // namespace support::json
