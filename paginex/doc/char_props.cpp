// The character-formatting record: its field operations, written once over
// the field list, its JSON form and its diagnostic text.
#include "paginex/doc/char_props.hpp"

#include "paginex/geom/diag.hpp"
#include "support/json/json.hpp"
#include "support/text.hpp"

namespace paginex_doc::props {

bool CharFields::operator==(const CharFields& o) const {
#define PAGINEX_EQ(m, key) &&m == o.m
  return true PAGINEX_CHAR_FIELDS(PAGINEX_EQ);
#undef PAGINEX_EQ
}

namespace {

const CharFields& empty_fields() {
  static const CharFields EMPTY;
  return EMPTY;
}

bool all_absent(const CharFields& f) {
#define PAGINEX_ABSENT(m, key) &&!f.m
  return true PAGINEX_CHAR_FIELDS(PAGINEX_ABSENT);
#undef PAGINEX_ABSENT
}

std::optional<std::string> text(std::optional<std::string_view> v) {
  return v ? std::optional<std::string>(*v) : std::nullopt;
}

}  // namespace

const CharFields& CharProps::fields() const { return p_ ? *p_ : empty_fields(); }

void CharProps::assign(CharFields f) {
  p_ = all_absent(f) ? nullptr : std::make_shared<const CharFields>(std::move(f));
}

void CharProps::set_style(std::optional<std::string_view> v) {
  edit([&](CharFields& f) { f.style = text(v); });
}
void CharProps::set_font(std::optional<std::string_view> v) {
  edit([&](CharFields& f) { f.font = text(v); });
}
void CharProps::set_sym_font(std::optional<std::string_view> v) {
  edit([&](CharFields& f) { f.sym_font = text(v); });
}
void CharProps::set_link(std::optional<std::string_view> v) {
  edit([&](CharFields& f) { f.link = text(v); });
}
void CharProps::set_ins(std::optional<std::uint32_t> v) {
  edit([&](CharFields& f) { f.ins = v; });
}
void CharProps::set_del(std::optional<std::uint32_t> v) {
  edit([&](CharFields& f) { f.del = v; });
}

void CharProps::set_revision_marks(const CharProps& other) {
  const CharFields& o = other.fields();
  edit([&](CharFields& f) {
    f.ins = o.ins;
    f.del = o.del;
    f.fmt_change = o.fmt_change;
  });
}

void CharProps::overlay_into(CharFields& f, const CharProps& patch) {
  if (!patch.p_) return;
  const CharFields& q = *patch.p_;
  const bool had_effects = f.text_effects.has_value();
  auto effects = had_effects ? std::move(f.text_effects) : std::nullopt;
#define PAGINEX_OVERLAY(m, key) \
  if (q.m) f.m = q.m;
  PAGINEX_CHAR_FIELDS(PAGINEX_OVERLAY)
#undef PAGINEX_OVERLAY
  // Text effects merge: the patch's effects replace those of the same kind.
  if (q.text_effects) {
    f.text_effects = std::move(effects).value_or(wordart::TextEffects{});
    f.text_effects->overlay(*q.text_effects);
  } else if (had_effects) {
    f.text_effects = std::move(effects);
  }
}

void CharProps::overlay(const CharProps& patch) {
  if (!patch.p_) return;
  if (!p_) {
    p_ = patch.p_;
    return;
  }
  // Overlaying only adds values, so the result is never empty: build the new
  // block in place rather than through edit().
  auto f = std::make_shared<CharFields>(*p_);
  overlay_into(*f, patch);
  p_ = std::move(f);
}

CharProps CharProps::overlaid(CharProps r, const CharProps& patch) {
  r.overlay(patch);
  return r;
}

CharProps CharProps::minus(CharProps r, const CharProps& base) {
  const CharFields& b = base.fields();
  r.edit([&](CharFields& f) {
#define PAGINEX_MINUS(m, key) \
  if (f.m == b.m) f.m = decltype(f.m){};
    PAGINEX_CHAR_FIELDS(PAGINEX_MINUS)
#undef PAGINEX_MINUS
  });
  return r;
}

CharProps CharProps::formatting() const {
  CharProps r = *this;
  if (!p_ || (!p_->link && !p_->ins && !p_->del && !p_->fmt_change)) return r;
  r.edit([](CharFields& f) {
    f.link.reset();
    f.ins.reset();
    f.del.reset();
    f.fmt_change.reset();
  });
  return r;
}

CharProps CharProps::cleared() const {
  const CharFields& f = fields();
  CharFields c;
  c.sym_font = f.sym_font;
  c.link = f.link;
  c.ins = f.ins;
  c.del = f.del;
  c.fmt_change = f.fmt_change;
  CharProps r;
  r.assign(std::move(c));
  return r;
}

CharProps CharProps::without_symbol(CharProps r) {
  if (r.fields().sym_font) r.set_sym_font(std::nullopt);
  return r;
}

CharProps CharProps::unlinked() const {
  CharProps r = *this;
  if (!fields().link) return r;
  r.edit([](CharFields& f) {
    f.link.reset();
    if (f.style == std::optional<std::string>("Hyperlink")) f.style.reset();
  });
  return r;
}

std::optional<std::string_view> CharProps::shown_font() const {
  const CharFields& f = fields();
  if (f.sym_font && !support::text::trim(*f.sym_font).empty()) return *f.sym_font;
  if (f.font) return *f.font;
  return std::nullopt;
}

std::string CharProps::compact() const {
  auto s = support::json::to_string(*this, support::json::Layout::Compact);
  // Lengths are finite, so writing cannot fail.
  return s ? *s : std::string();
}

// ---- Diagnostic text ----

namespace {

void diag(std::string& out, const std::string& v) { support::json::append_quoted(out, v); }
void diag(std::string& out, Length v) { paginex_geom::append_diag_f32(out, v.value()); }
void diag(std::string& out, bool v) { out += v ? "true" : "false"; }
void diag(std::string& out, std::uint32_t v) { out += std::to_string(v); }
void diag(std::string& out, Underline v) { out += display_name(v); }
void diag(std::string& out, Highlight v) { out += display_name(v); }
void diag(std::string& out, VertAlign v) { out += display_name(v); }
void diag(std::string& out, const Rgb& v) { out += to_string(v); }
void diag(std::string& out, const TextColor& v) { out += to_string(v); }
void diag(std::string& out, const Border& v) { out += to_string(v); }
void diag(std::string& out, const Ligatures& v) { out += to_string(v); }
void diag(std::string& out, const EastAsianLayout& v) { out += to_string(v); }
void diag(std::string& out, const wordart::TextEffects& v) { out += to_string(v); }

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

void diag(std::string& out, const ChangeBox<CharProps>& v);

void diag_fields(std::string& out, const CharFields& f) {
  out += "CharProps {";
  const char* sep = " ";
#define PAGINEX_DIAG(m, key) \
  out += sep;                \
  out += #m ": ";            \
  diag(out, f.m);            \
  sep = ", ";
  PAGINEX_CHAR_FIELDS(PAGINEX_DIAG)
#undef PAGINEX_DIAG
  out += " }";
}

void diag(std::string& out, const ChangeBox<CharProps>& v) {
  if (!v) {
    out += "None";
    return;
  }
  out += "Some(PropChange { rev: " + std::to_string(v->rev) + ", old: ";
  diag_fields(out, v->old.fields());
  out += " })";
}

}  // namespace

std::string to_string(const CharProps& c) {
  std::string out;
  diag_fields(out, c.fields());
  return out;
}

}  // namespace paginex_doc::props

namespace support::json {

using paginex_doc::props::CharFields;
using paginex_doc::props::CharProps;

#define PAGINEX_FIELD(m, key) , field(key, &CharFields::m).defaulted().omit_if_absent()
constexpr auto CHAR_RECORD = record<CharFields>("CharProps" PAGINEX_CHAR_FIELDS(PAGINEX_FIELD));
#undef PAGINEX_FIELD

void Codec<CharFields>::write(Writer& w, const CharFields& f) { CHAR_RECORD.write(w, f); }
bool Codec<CharFields>::read(Reader& r, CharFields& f) { return CHAR_RECORD.read(r, f); }

void Codec<CharProps>::write(Writer& w, const CharProps& c) { CHAR_RECORD.write(w, c.fields()); }

bool Codec<CharProps>::read(Reader& r, CharProps& c) {
  CharFields f;
  if (!CHAR_RECORD.read(r, f)) return false;
  c.assign(std::move(f));
  return true;
}

}  // namespace support::json
