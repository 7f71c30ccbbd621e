// Aids to typing a formula: the function whose argument is being written and
// its signature in the user's notation. Names of both notations are
// recognised whatever the notation chosen.
#include <string>

#include "support/text.hpp"
#include "velmic/formula_it/notation.hpp"
#include "velmic/formula_it/unicode.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic::formula_it {

std::optional<OpenFunction> open_function(std::string_view formula, Lang lang) {
  const Chars chars = decode(formula);
  const std::u32string& cps = chars.cps;
  const char32_t separator = lang == Lang::En ? U',' : U';';
  std::size_t depth = 0;
  std::size_t arg = 0;
  bool in_string = false;
  for (std::size_t i = cps.size(); i-- > 0;) {
    const char32_t c = cps[i];
    if (c == U'"') {
      in_string = !in_string;
      continue;
    }
    if (in_string) continue;
    if (c == U')') {
      ++depth;
    } else if (c == U'(' && depth > 0) {
      --depth;
    } else if (c == separator && depth == 0) {
      ++arg;
    } else if (c == U'(') {
      std::size_t from = i;
      while (from > 0 &&
             (is_letter(cps[from - 1]) || is_digit(cps[from - 1]) || cps[from - 1] == U'.' || cps[from - 1] == U'_')) {
        --from;
      }
      const std::string name(formula.substr(chars.offsets[from], chars.offsets[i] - chars.offsets[from]));
      const std::string upper = to_upper(name);
      for (const Func& f : funcs()) {
        if (support::text::iequals_ascii(f.name_en, name) || to_upper(f.name_it) == upper) {
          return OpenFunction{&f, arg};
        }
      }
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string signature(const Func& func, Lang lang) {
  std::string args(i18n::tr(func.args));
  if (lang == Lang::En) {
    for (std::size_t at = args.find("; "); at != std::string::npos; at = args.find("; ", at + 2)) args[at] = ',';
  }
  std::string out(lang == Lang::It ? func.name_it : func.name_en);
  out += '(';
  out += args;
  out += ')';
  return out;
}

}  // namespace Velmic::formula_it
