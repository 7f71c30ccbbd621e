// Text and General sections: a text section places the value's text at its
// @ tokens and shows its literals; a General section shows the number in the
// General format fitted to the width it is given.
#include <algorithm>

#include "tabulex/numfmt/decimal.hpp"
#include "tabulex/numfmt/render.hpp"

namespace tabulex_numfmt::render {
namespace {

using K = parse::Tok::Kind;

void set_fill(Out& out, const parse::Tok& t) {
  if (!out.fill) out.fill = {t.fill, out.text.size()};
}

}  // namespace

Out render_text(const parse::Section& sec, std::string_view text) {
  Out out;
  for (const parse::Tok& t : sec.toks) {
    if (t.kind == K::Fill) {
      set_fill(out, t);
    } else if (t.kind == K::At) {
      out.text += text;
    } else {
      out.text += t.literal_text();
    }
  }
  return out;
}

Out render_general(const parse::Section& sec, double magnitude, std::size_t width) {
  Out out;
  for (const parse::Tok& t : sec.toks) {
    if (t.kind == K::Fill) {
      set_fill(out, t);
    } else if (t.kind == K::General) {
      if (auto g = decimal::format_general_fit(magnitude, width)) {
        out.text += *g;
      } else {
        out.text.append(width == 0 ? 1 : std::min<std::size_t>(width, 11), '#');
      }
    } else {
      out.text += t.literal_text();
    }
  }
  return out;
}

}  // namespace tabulex_numfmt::render
