// Conversion between the token stream and nlohmann::json. Reading keeps an
// explicit stack of open containers, so deep input costs no native stack;
// the reader's nesting limit bounds it.
#include "support/json/generic.hpp"

#include <vector>

namespace support::json {

bool read_generic(Reader& r, nlohmann::json& out) {
  std::vector<nlohmann::json*> open;
  nlohmann::json* target = &out;
  for (;;) {
    // Read one value into *target; a container is opened and its first
    // element (if any) becomes the next target.
    switch (r.peek()) {
      case Kind::Object:
        if (!r.begin_object("")) return false;
        *target = nlohmann::json::object();
        open.push_back(target);
        break;
      case Kind::Array:
        if (!r.begin_array("")) return false;
        *target = nlohmann::json::array();
        open.push_back(target);
        break;
      case Kind::String: {
        std::string_view s;
        if (!r.read_str(s)) return false;
        *target = std::string(s);
        break;
      }
      case Kind::Number: {
        Number n;
        if (!r.read_number(n)) return false;
        if (n.type == Number::Type::Unsigned) {
          *target = n.u;
        } else if (n.type == Number::Type::Signed) {
          *target = n.i;
        } else {
          *target = n.f;
        }
        break;
      }
      case Kind::Bool: {
        bool b = false;
        if (!r.read_bool(b)) return false;
        *target = b;
        break;
      }
      case Kind::Null:
        if (!r.read_null()) return false;
        *target = nullptr;
        break;
      default: return r.invalid_type("any valid JSON value");
    }
    // Find the next slot to fill, closing finished containers.
    target = nullptr;
    while (!open.empty()) {
      nlohmann::json* top = open.back();
      if (top->is_object()) {
        std::string_view key;
        if (r.next_member(key)) {
          target = &(*top)[std::string(key)];
          break;
        }
      } else if (r.next_element()) {
        top->push_back(nullptr);
        target = &top->back();
        break;
      }
      if (r.failed()) return false;
      open.pop_back();
    }
    if (target == nullptr) return true;
  }
}

void write_generic(Writer& w, const nlohmann::json& v) {
  using T = nlohmann::json::value_t;
  switch (v.type()) {
    case T::null: w.null(); return;
    case T::boolean: w.boolean(v.get<bool>()); return;
    case T::number_integer: w.i64(v.get<std::int64_t>()); return;
    case T::number_unsigned: w.u64(v.get<std::uint64_t>()); return;
    case T::number_float: w.f64(v.get<double>()); return;
    case T::string: w.string(v.get_ref<const std::string&>()); return;
    case T::array:
      w.begin_array();
      for (const auto& e : v) write_generic(w, e);
      w.end_array();
      return;
    case T::object:
      w.begin_object();
      for (const auto& [k, e] : v.items()) {
        w.key(k);
        write_generic(w, e);
      }
      w.end_object();
      return;
    case T::binary:
    case T::discarded: w.fail("cannot write a binary or discarded JSON value"); return;
  }
}

}  // namespace support::json
