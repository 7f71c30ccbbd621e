// A paragraph's text frame: the box a paragraph is taken out of the flow
// into, modelled on a word-processing file's frame properties. The five text
// fields are free text; the layout maps the meaningful ones onto a floating
// placement. Lengths are points and always finite, so a written frame reads
// back: a JSON number beyond float range is refused where it is read.
#pragma once

#include <optional>
#include <string>

#include "support/finite.hpp"
#include "support/json/record.hpp"

namespace paginex_doc::props {

using Length = support::Finite<float>;

struct TextFrame {
  std::optional<Length> w;  // absent: as wide as the content
  std::optional<Length> h;  // absent: as tall as the content
  bool h_exact = false;     // with h: exactly h tall, else at least h
  Length x = 0.0f;          // used when x_align names no alignment
  Length y = 0.0f;
  std::optional<std::string> x_align;
  std::optional<std::string> y_align;
  std::string h_anchor;
  std::string v_anchor;
  std::string wrap;
  Length h_space = 0.0f;
  Length v_space = 0.0f;

  friend bool operator==(const TextFrame&, const TextFrame&) = default;
};

// All twelve members always written (absent ones as null); a missing one
// reads as its default.
constexpr auto json_record(const TextFrame*) {
  using support::json::field;
  using F = TextFrame;
  return support::json::record<F>("TextFrame", field("w", &F::w).defaulted(), field("h", &F::h).defaulted(),
                                  field("hExact", &F::h_exact).defaulted(), field("x", &F::x).defaulted(),
                                  field("y", &F::y).defaulted(), field("xAlign", &F::x_align).defaulted(),
                                  field("yAlign", &F::y_align).defaulted(), field("hAnchor", &F::h_anchor).defaulted(),
                                  field("vAnchor", &F::v_anchor).defaulted(), field("wrap", &F::wrap).defaulted(),
                                  field("hSpace", &F::h_space).defaulted(), field("vSpace", &F::v_space).defaulted());
}

std::string to_string(const TextFrame& f);

}  // namespace paginex_doc::props
