// Feature records kept as JSON objects. Tables and autofilters also yield the
// fields the sheet reads (range, header and totals rows, filter buttons and
// whether any column is filtered); a malformed one of those fails the read.
#include "tabulex/model/features_json.hpp"

#include "support/json/generic.hpp"

namespace tabulex_model::features {

namespace {

using nlohmann::json;

const json* member(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool read_flag(support::json::Reader& r, const json& object, const char* key, bool& out) {
  const json* v = member(object, key);
  if (!v) return true;
  if (!v->is_boolean()) return r.fail(std::string("invalid type: expected a boolean for `") + key + "`");
  out = v->get<bool>();
  return true;
}

bool read_range(support::json::Reader& r, const json& object, tabulex_core::addr::RangeRef& out) {
  const json* v = member(object, "range");
  if (!v) return r.missing_field("range");
  auto range = support::json::from_text<tabulex_core::addr::RangeRef>(v->dump());
  if (!range) return r.fail(range.error().message);
  out = *range;
  return true;
}

bool read_criteria(support::json::Reader& r, const json& object, const char* key,
                   std::vector<FilterCriterion>& out) {
  const json* v = member(object, key);
  if (!v || v->is_null()) return true;
  if (!v->is_array()) return r.fail(std::string("invalid type: expected a sequence for `") + key + "`");
  for (const json& e : *v) out.push_back(FilterCriterion{{std::make_shared<const json>(e)}});
  return true;
}

void write_range(support::json::Writer& w, const tabulex_core::addr::RangeRef& range) {
  w.key("range");
  support::json::write(w, range);
}

}  // namespace

void OpaqueCodec::write(support::json::Writer& w, const Opaque& v) {
  if (!v.raw) return w.null();
  support::json::write_generic(w, *v.raw);
}

bool OpaqueCodec::read(support::json::Reader& r, Opaque& v, std::string_view name) {
  if (r.peek() != support::json::Kind::Object && r.peek() != support::json::Kind::Array) {
    return r.invalid_type(name);
  }
  auto raw = std::make_shared<json>();
  if (!support::json::read_generic(r, *raw)) return false;
  v.raw = std::move(raw);
  return true;
}

}  // namespace tabulex_model::features

namespace support::json {

using tabulex_model::features::AutoFilter;
using tabulex_model::features::OpaqueCodec;
using tabulex_model::features::Table;

void Codec<Table>::write(Writer& w, const Table& v) {
  if (v.raw) return OpaqueCodec::write(w, v);
  w.begin_object();
  tabulex_model::features::write_range(w, v.range);
  w.key("header_row");
  w.boolean(v.header_row);
  w.key("totals_row");
  w.boolean(v.totals_row);
  w.key("filter_button");
  w.boolean(v.filter_button);
  w.key("filter");
  w.begin_array();
  for (const auto& c : v.filter) OpaqueCodec::write(w, c);
  w.end_array();
  w.end_object();
}

bool Codec<Table>::read(Reader& r, Table& v) {
  if (!OpaqueCodec::read(r, v, "struct Table")) return false;
  if (!v.raw->is_object()) return true;
  const nlohmann::json& o = *v.raw;
  return tabulex_model::features::read_range(r, o, v.range) &&
         tabulex_model::features::read_flag(r, o, "header_row", v.header_row) &&
         tabulex_model::features::read_flag(r, o, "totals_row", v.totals_row) &&
         tabulex_model::features::read_flag(r, o, "filter_button", v.filter_button) &&
         tabulex_model::features::read_criteria(r, o, "filter", v.filter);
}

void Codec<AutoFilter>::write(Writer& w, const AutoFilter& v) {
  if (v.raw) return OpaqueCodec::write(w, v);
  w.begin_object();
  tabulex_model::features::write_range(w, v.range);
  w.key("criteria");
  w.begin_array();
  for (const auto& c : v.criteria) OpaqueCodec::write(w, c);
  w.end_array();
  w.end_object();
}

bool Codec<AutoFilter>::read(Reader& r, AutoFilter& v) {
  if (!OpaqueCodec::read(r, v, "struct AutoFilter")) return false;
  if (!v.raw->is_object()) return true;
  return tabulex_model::features::read_range(r, *v.raw, v.range) &&
         tabulex_model::features::read_criteria(r, *v.raw, "criteria", v.criteria);
}

}  // namespace support::json
