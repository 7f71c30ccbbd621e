// Ligature file texts. from_ooxml tries the sixteen combinations in the order
// of a four-bit number (standard the lowest bit), so the mapping is one rule
// in both directions rather than two tables that could drift apart.
#include "paginex/doc/ligatures.hpp"

#include "support/text.hpp"

namespace paginex_doc::props {

namespace {

Ligatures from_bits(unsigned bits) { return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0}; }

}  // namespace

std::string Ligatures::ooxml() const {
  const bool flags[] = {standard, contextual, historical, discretional};
  const std::string_view names[] = {"standard", "contextual", "historical", "discretional"};
  std::string out;
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    if (!flags[i]) continue;
    const std::size_t start = out.size();
    out += names[i];
    if (count++ > 0) out[start] = support::text::ascii_upper(out[start]);
  }
  if (count == 0) return "none";
  if (count == 4) return "all";
  return out;
}

std::optional<Ligatures> Ligatures::from_ooxml(std::string_view text) {
  for (unsigned bits = 0; bits < 16; ++bits) {
    const Ligatures l = from_bits(bits);
    if (l.ooxml() == text) return l;
  }
  return std::nullopt;
}

std::string to_string(const Ligatures& l) {
  auto b = [](bool v) { return v ? "true" : "false"; };
  return std::string("Ligatures { standard: ") + b(l.standard) + ", contextual: " + b(l.contextual) +
         ", historical: " + b(l.historical) + ", discretional: " + b(l.discretional) + " }";
}

}  // namespace paginex_doc::props
