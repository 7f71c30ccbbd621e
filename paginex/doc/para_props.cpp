// The paragraph-formatting record: field operations written once over the
// field list, its JSON form and its diagnostic text.
#include "paginex/doc/para_props.hpp"

#include "paginex/geom/diag.hpp"
#include "support/json/json.hpp"

namespace paginex_doc::props {

bool ParaFields::operator==(const ParaFields& o) const {
#define PAGINEX_EQ(m, key) &&m == o.m
  return true PAGINEX_PARA_FIELDS(PAGINEX_EQ);
#undef PAGINEX_EQ
}

namespace {

const ParaFields& empty_fields() {
  static const ParaFields EMPTY;
  return EMPTY;
}

bool all_absent(const ParaFields& f) {
#define PAGINEX_ABSENT(m, key) &&!f.m
  return true PAGINEX_PARA_FIELDS(PAGINEX_ABSENT);
#undef PAGINEX_ABSENT
}

}  // namespace

const ParaFields& ParaProps::fields() const { return p_ ? *p_ : empty_fields(); }

void ParaProps::assign(ParaFields f) {
  p_ = all_absent(f) ? nullptr : std::make_shared<const ParaFields>(std::move(f));
}

void ParaProps::set_style(std::optional<std::string_view> v) {
  edit([&](ParaFields& f) { f.style = v ? std::optional<std::string>(*v) : std::nullopt; });
}

void ParaProps::set_num(std::optional<NumRef> v) {
  edit([&](ParaFields& f) { f.numbering = v; });
}

void ParaProps::overlay(const ParaProps& patch) {
  if (!patch.p_) return;
  const ParaFields& q = *patch.p_;
  edit([&](ParaFields& f) {
    const auto num_change = f.num_change;
    const auto fmt_change = f.fmt_change;
#define PAGINEX_OVERLAY(m, key) \
  if (q.m) f.m = q.m;
    PAGINEX_PARA_FIELDS(PAGINEX_OVERLAY)
#undef PAGINEX_OVERLAY
    // The change records are the base's own.
    f.num_change = num_change;
    f.fmt_change = fmt_change;
  });
}

ParaProps ParaProps::overlaid(ParaProps r, const ParaProps& patch) {
  r.overlay(patch);
  return r;
}

ParaProps ParaProps::formatting() const {
  ParaProps r = *this;
  if (!p_ || (!p_->num_change && !p_->fmt_change)) return r;
  r.edit([](ParaFields& f) {
    f.num_change.reset();
    f.fmt_change.reset();
  });
  return r;
}

void ParaProps::cancel_char_indents(bool left, bool right, bool first) {
  if (!left && !right && !first) return;
  edit([&](ParaFields& f) {
    if (left) f.indent_left_chars = ParaFields::Length{0.0f};
    if (right) f.indent_right_chars = ParaFields::Length{0.0f};
    if (first) f.indent_first_chars = ParaFields::Length{0.0f};
  });
}

std::string ParaProps::compact() const {
  auto s = support::json::to_string(*this, support::json::Layout::Compact);
  return s ? *s : std::string();
}

// ---- Diagnostic text ----

namespace {

void diag(std::string& out, const std::string& v) { support::json::append_quoted(out, v); }
void diag(std::string& out, support::Finite<float> v) { paginex_geom::append_diag_f32(out, v.value()); }
void diag(std::string& out, bool v) { out += v ? "true" : "false"; }
void diag(std::string& out, std::uint8_t v) { out += std::to_string(v); }
void diag(std::string& out, Align v) { out += display_name(v); }
void diag(std::string& out, const LineSpacing& v) { out += to_string(v); }
void diag(std::string& out, const NumRef& v) { out += to_string(v); }
void diag(std::string& out, const NumChange& v) { out += to_string(v); }
void diag(std::string& out, const Rgb& v) { out += to_string(v); }
void diag(std::string& out, const Borders& v) { out += to_string(v); }
void diag(std::string& out, const TextFrame& v) { out += to_string(v); }
void diag(std::string& out, const std::vector<TabStop>& v) {
  out += '[';
  for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + to_string(v[i]);
  out += ']';
}

template <class T>
void diag(std::string& out, const std::optional<T>& v) {
  if (!v) {
    out += "None";
    return;
  }
  out += "Some(";
  diag(out, *v);
  out += ')';
}

void diag(std::string& out, const ChangeBox<ParaProps>& v);

void diag_fields(std::string& out, const ParaFields& f) {
  out += "ParaProps {";
  const char* sep = " ";
#define PAGINEX_DIAG(m, key) \
  out += sep;                \
  out += #m ": ";            \
  diag(out, f.m);            \
  sep = ", ";
  PAGINEX_PARA_FIELDS(PAGINEX_DIAG)
#undef PAGINEX_DIAG
  out += " }";
}

void diag(std::string& out, const ChangeBox<ParaProps>& v) {
  if (!v) {
    out += "None";
    return;
  }
  out += "Some(PropChange { rev: " + std::to_string(v->rev) + ", old: ";
  diag_fields(out, v->old.fields());
  out += " })";
}

}  // namespace

std::string to_string(const ParaProps& p) {
  std::string out;
  diag_fields(out, p.fields());
  return out;
}

}  // namespace paginex_doc::props

namespace support::json {

using paginex_doc::props::ParaFields;
using paginex_doc::props::ParaProps;

#define PAGINEX_FIELD(m, key) , field(key, &ParaFields::m).defaulted().omit_if_absent()
constexpr auto PARA_RECORD = record<ParaFields>("ParaProps" PAGINEX_PARA_FIELDS(PAGINEX_FIELD));
#undef PAGINEX_FIELD

void Codec<ParaProps>::write(Writer& w, const ParaProps& p) { PARA_RECORD.write(w, p.fields()); }

bool Codec<ParaProps>::read(Reader& r, ParaProps& p) {
  ParaFields f;
  if (!PARA_RECORD.read(r, f)) return false;
  p.assign(std::move(f));
  return true;
}

}  // namespace support::json
