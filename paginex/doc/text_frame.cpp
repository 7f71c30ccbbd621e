// Diagnostic text of text frames: every field, texts quoted with JSON escapes
// so that no two different frames print alike.
#include "paginex/doc/text_frame.hpp"

#include "paginex/geom/diag.hpp"
#include "support/json/writer.hpp"

namespace paginex_doc::props {

namespace {
void length(std::string& out, Length v) { paginex_geom::append_diag_f32(out, v.value()); }
void opt_length(std::string& out, const std::optional<Length>& v) {
  if (!v) {
    out += "None";
    return;
  }
  out += "Some(";
  length(out, *v);
  out += ')';
}
void opt_text(std::string& out, const std::optional<std::string>& v) {
  if (!v) {
    out += "None";
    return;
  }
  out += "Some(";
  support::json::append_quoted(out, *v);
  out += ')';
}
}  // namespace

std::string to_string(const TextFrame& f) {
  std::string out = "TextFrame { w: ";
  opt_length(out, f.w);
  out += ", h: ";
  opt_length(out, f.h);
  out += f.h_exact ? ", h_exact: true, x: " : ", h_exact: false, x: ";
  length(out, f.x);
  out += ", y: ";
  length(out, f.y);
  out += ", x_align: ";
  opt_text(out, f.x_align);
  out += ", y_align: ";
  opt_text(out, f.y_align);
  out += ", h_anchor: ";
  support::json::append_quoted(out, f.h_anchor);
  out += ", v_anchor: ";
  support::json::append_quoted(out, f.v_anchor);
  out += ", wrap: ";
  support::json::append_quoted(out, f.wrap);
  out += ", h_space: ";
  length(out, f.h_space);
  out += ", v_space: ";
  length(out, f.v_space);
  return out + " }";
}

}  // namespace paginex_doc::props
