// The parsed form of one number-format section: tokens, condition, colour and
// the facts the renderers need. Parsing never fails: anything not understood
// becomes literal text or is dropped. Consecutive literals are always merged
// into one `Lit`, so renderers never see two in a row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabulex_numfmt::parse {

struct DatePart {
  enum class Kind : std::uint8_t {
    Year,
    Month,
    Minute,
    Day,
    Hour,
    Second,
    FracSeconds,
    ElapsedHours,
    ElapsedMinutes,
    ElapsedSeconds,
    AmPm,
    AP,
  };
  Kind kind = Kind::Year;
  std::uint8_t count = 0;  // letters written, 1 to 255; 0 for AmPm and AP
  char am = 0;             // AP: the two letters as written
  char pm = 0;
  friend bool operator==(const DatePart&, const DatePart&) = default;
};

struct Tok {
  enum class Kind : std::uint8_t {
    Lit,
    Digit,
    Point,
    Comma,
    Percent,
    Exp,
    Slash,
    Denom,
    Fill,
    At,
    General,
    Date,
  };
  Kind kind = Kind::Lit;
  std::string text;      // Lit: the text; Denom: its decimal digits
  char placeholder = 0;  // Digit: '0', '#' or '?'
  bool upper = false;    // Exp: the letter was E
  bool plus = false;     // Exp: the sign was +
  char32_t fill = 0;     // Fill: the character
  DatePart date{};       // Date

  static Tok lit(std::string text);
  static Tok digit(char placeholder);
  static Tok simple(Kind kind);
  static Tok exp(bool upper, bool plus);
  static Tok denom(std::string digits);
  static Tok fill_char(char32_t c);
  static Tok date_part(DatePart part);

  // How the token reads wherever it ends up as plain text.
  std::string literal_text() const;

  bool is_digit(char p) const { return kind == Kind::Digit && placeholder == p; }
  friend bool operator==(const Tok&, const Tok&) = default;
};

enum class CondOp : std::uint8_t { Eq, Ne, Lt, Le, Gt, Ge };

struct FormatColor {
  enum class Kind : std::uint8_t { Black, Blue, Cyan, Green, Magenta, Red, White, Yellow, Indexed };
  Kind kind = Kind::Black;
  std::uint8_t index = 0;  // Indexed: palette number 1 to 56
  friend bool operator==(const FormatColor&, const FormatColor&) = default;
};

enum class SectionKind : std::uint8_t { Number, Date, Text, General };

using Condition = std::pair<CondOp, double>;

// The tokenizer's result for one section, before analysis.
struct Raw {
  std::vector<Tok> toks;
  std::optional<Condition> condition;
  std::optional<FormatColor> colour;
  bool currency = false;
};

struct Section {
  std::vector<Tok> toks;
  std::optional<Condition> condition;
  std::optional<FormatColor> colour;
  SectionKind kind = SectionKind::Number;
  // Number sections only; false or zero in the others.
  bool has_digits = false;
  bool grouping = false;
  std::int32_t scale_commas = 0;
  std::int32_t percent_count = 0;
  bool has_exponent = false;
  bool fraction = false;
  // Any section.
  bool currency = false;
  bool has_fill = false;
  bool has_at = false;
};

bool condition_holds(const Condition& c, double x);

// Appends literal text, extending a trailing Lit; empty text adds nothing.
void push_lit(std::vector<Tok>& toks, std::string_view text);

Raw tokenize(std::string_view section_text);
Section analyze(Raw raw);
std::vector<Section> parse_sections(std::string_view code);

}  // namespace tabulex_numfmt::parse
