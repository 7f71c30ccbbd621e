// A parsed number-format code: up to four sections, immutable once built and
// shared by reference count, so one parse serves every cell and every thread.
// Parsing never fails; every code yields a usable format.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tabulex/numfmt/parse.hpp"

namespace tabulex_numfmt {

using parse::FormatColor;

enum class FormatKind : std::uint8_t {
  General,
  Number,
  Currency,
  Accounting,
  Date,
  Time,
  Percentage,
  Fraction,
  Scientific,
  Text,
  Special,
  Custom,
};

struct Inner {
  bool general = false;
  std::string code;  // as passed to parse, untrimmed
  std::vector<parse::Section> sections;
  std::size_t numeric_count = 0;  // leading sections that serve numbers, 0 to 3
  bool has_text_section = false;
  std::size_t text_index = 0;
};

// What a formatted value shows. The fill character is to be repeated at its
// byte position in `text` until the cell is full; the caller expands it.
struct Formatted {
  std::string text;
  std::optional<std::pair<char32_t, std::size_t>> fill;
  std::optional<FormatColor> colour;
  bool numeric = false;
  friend bool operator==(const Formatted&, const Formatted&) = default;
};

// `overflow`: a Date section could not show the number.
struct FormattedNumber {
  Formatted formatted;
  bool overflow = false;
};

class NumberFormat {
 public:
  static NumberFormat parse(std::string_view code);
  // The same result through the calling thread's cache of parsed codes.
  static NumberFormat parse_cached(std::string_view code);

  FormatKind kind() const;
  // Any section that serves numbers shows a date or time.
  bool is_date() const;
  // x must be finite.
  FormattedNumber format_number(double x, bool date1904) const;

  const Inner& inner() const { return *inner_; }
  // Two handles share one parsed form.
  bool same_as(const NumberFormat& other) const { return inner_ == other.inner_; }

 private:
  explicit NumberFormat(std::shared_ptr<const Inner> inner) : inner_(std::move(inner)) {}
  std::shared_ptr<const Inner> inner_;
};

}  // namespace tabulex_numfmt
