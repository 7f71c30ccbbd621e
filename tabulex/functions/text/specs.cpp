// The 48 rows of the text list, in table order. Every body gives a value or
// an error and goes through the finishing step here.
#include "tabulex/functions/spec_row.hpp"
#include "tabulex/functions/text/text.hpp"

// One row per line, so that the table reads down the page.
// clang-format off
namespace tabulex_functions::text {
namespace {

template <Res<Value> (*F)(Args)>
Value run(Args args, Ctx&) {
  return util::finish(F(args));
}
template <Res<Value> (*F)(Args, Ctx&)>
Value run_ctx(Args args, Ctx& ctx) {
  return util::finish(F(args, ctx));
}

Res<Value> find(Args a) { return find_impl(a, false); }
Res<Value> search(Args a) { return find_impl(a, true); }
Res<Value> textbefore(Args a) { return text_before_after(a, true); }
Res<Value> textafter(Args a) { return text_before_after(a, false); }

constexpr uint8_t JOIN[] = {0, 1, 0};                   // TEXTJOIN: delimiters whole, flag, items whole
constexpr uint8_t BEFORE_AFTER[] = {1, 0, 1, 1, 1, 0};  // delimiters and if_not_found whole
constexpr uint8_t SPLIT[] = {1, 0, 0, 1, 1, 0};         // delimiters and pad_with whole
constexpr uint8_t ARRAY_FORMAT[] = {0, 1};              // ARRAYTOTEXT

}  // namespace

std::vector<FnSpec> specs() {
  const auto X = Category::Text;
  return {
      row("CONCATENATE", SINGLE, 1, ANY, run<concatenate>, X, "CONCATENATE(text1, [text2], ...)", "Joins several text values into one."),
      row("CONCAT", WHOLE, 1, ANY, run<concat>, X, "CONCAT(text1, [text2], ...)", "Joins text from values and every cell of ranges, without a separator."),
      row("TEXTJOIN", JOIN, 3, ANY, run<textjoin>, X, "TEXTJOIN(delimiter, ignore_empty, text1, [text2], ...)", "Joins text from values and ranges with a delimiter, optionally skipping empty items."),
      row("LEFT", SINGLE, 1, 2, run<left>, X, "LEFT(text, [num_chars])", "Returns the first characters of a text."),
      row("LEFTB", SINGLE, 1, 2, run<left>, X, "LEFTB(text, [num_bytes])", "Byte version of LEFT (same as LEFT for single-byte text)."),
      row("RIGHT", SINGLE, 1, 2, run<right>, X, "RIGHT(text, [num_chars])", "Returns the last characters of a text."),
      row("RIGHTB", SINGLE, 1, 2, run<right>, X, "RIGHTB(text, [num_bytes])", "Byte version of RIGHT (same as RIGHT for single-byte text)."),
      row("MID", SINGLE, 3, 3, run<mid>, X, "MID(text, start_num, num_chars)", "Returns characters from the middle of a text."),
      row("MIDB", SINGLE, 3, 3, run<mid>, X, "MIDB(text, start_num, num_bytes)", "Byte version of MID (same as MID for single-byte text)."),
      row("LEN", SINGLE, 1, 1, run<len>, X, "LEN(text)", "Counts the characters in a text."),
      row("LENB", SINGLE, 1, 1, run<len>, X, "LENB(text)", "Byte version of LEN (same as LEN for single-byte text)."),
      row("LOWER", SINGLE, 1, 1, run<lower>, X, "LOWER(text)", "Converts text to lower case."),
      row("UPPER", SINGLE, 1, 1, run<upper>, X, "UPPER(text)", "Converts text to upper case."),
      row("PROPER", SINGLE, 1, 1, run<proper>, X, "PROPER(text)", "Capitalises the first letter of each word and lower-cases the rest."),
      row("TRIM", SINGLE, 1, 1, run<trim>, X, "TRIM(text)", "Removes leading and trailing spaces and collapses runs of spaces to one."),
      row("CLEAN", SINGLE, 1, 1, run<clean>, X, "CLEAN(text)", "Removes non-printable control characters from text."),
      row("SUBSTITUTE", SINGLE, 3, 4, run<substitute>, X, "SUBSTITUTE(text, old_text, new_text, [instance_num])", "Replaces occurrences of one text with another, optionally only a given occurrence."),
      row("REPLACE", SINGLE, 4, 4, run<replace>, X, "REPLACE(old_text, start_num, num_chars, new_text)", "Replaces part of a text by position."),
      row("REPLACEB", SINGLE, 4, 4, run<replace>, X, "REPLACEB(old_text, start_num, num_bytes, new_text)", "Byte version of REPLACE."),
      row("REPT", SINGLE, 2, 2, run<rept>, X, "REPT(text, number_times)", "Repeats a text a given number of times."),
      row("FIND", SINGLE, 2, 3, run<find>, X, "FIND(find_text, within_text, [start_num])", "Finds the position of one text in another (case-sensitive)."),
      row("FINDB", SINGLE, 2, 3, run<find>, X, "FINDB(find_text, within_text, [start_num])", "Byte version of FIND."),
      row("SEARCH", SINGLE, 2, 3, run<search>, X, "SEARCH(find_text, within_text, [start_num])", "Finds the position of one text in another, ignoring case and allowing wildcards."),
      row("SEARCHB", SINGLE, 2, 3, run<search>, X, "SEARCHB(find_text, within_text, [start_num])", "Byte version of SEARCH."),
      row("EXACT", SINGLE, 2, 2, run<exact>, X, "EXACT(text1, text2)", "TRUE when two texts are identical, including case."),
      row("CHAR", SINGLE, 1, 1, run<char_fn>, X, "CHAR(number)", "Returns the character for a code from the Windows-1252 character set."),
      row("CODE", SINGLE, 1, 1, run<code>, X, "CODE(text)", "Returns the Windows-1252 code of the first character of a text."),
      row("UNICHAR", SINGLE, 1, 1, run<unichar>, X, "UNICHAR(number)", "Returns the character for a Unicode code point."),
      row("UNICODE", SINGLE, 1, 1, run<unicode>, X, "UNICODE(text)", "Returns the Unicode code point of the first character of a text."),
      row("VALUE", SINGLE, 1, 1, run_ctx<value_fn>, X, "VALUE(text)", "Converts text that looks like a number, date or time into a number."),
      row("NUMBERVALUE", SINGLE, 1, 3, run_ctx<numbervalue>, X, "NUMBERVALUE(text, [decimal_separator], [group_separator])", "Converts text to a number using the given decimal and group separators."),
      row("FIXED", SINGLE, 1, 3, run<fixed>, X, "FIXED(number, [decimals], [no_commas])", "Rounds a number and formats it as text with fixed decimals and optional thousands separators."),
      row("DOLLAR", SINGLE, 1, 2, run<dollar>, X, "DOLLAR(number, [decimals])", "Formats a number as currency text."),
      row("USDOLLAR", SINGLE, 1, 2, run<dollar>, Category::Compatibility, "USDOLLAR(number, [decimals])", "Formats a number as currency text, like DOLLAR."),
      row("BAHTTEXT", SINGLE, 1, 1, run<bahttext>, X, "BAHTTEXT(number)", "Spells out a number in Thai words with Baht."),
      row("T", SINGLE, 1, 1, run<t>, X, "T(value)", "Returns the value if it is text, otherwise empty text."),
      row("TEXTBEFORE", BEFORE_AFTER, 2, 6, run<textbefore>, X, "TEXTBEFORE(text, delimiter, [instance_num], [match_mode], [match_end], [if_not_found])", "Returns the text that comes before a delimiter."),
      row("TEXTAFTER", BEFORE_AFTER, 2, 6, run<textafter>, X, "TEXTAFTER(text, delimiter, [instance_num], [match_mode], [match_end], [if_not_found])", "Returns the text that comes after a delimiter."),
      row("TEXTSPLIT", SPLIT, 2, 6, run<textsplit>, X, "TEXTSPLIT(text, col_delimiter, [row_delimiter], [ignore_empty], [match_mode], [pad_with])", "Splits text into a grid of columns and rows at the given delimiters."),
      row("VALUETOTEXT", SINGLE, 1, 2, run<valuetotext>, X, "VALUETOTEXT(value, [format])", "Converts any value to text, optionally in strict (quoted) form."),
      row("ARRAYTOTEXT", ARRAY_FORMAT, 1, 2, run<arraytotext>, X, "ARRAYTOTEXT(array, [format])", "Converts an array to text, either as a comma list or as a strict array constant."),
      row("REGEXTEST", SINGLE, 2, 3, run<regextest>, X, "REGEXTEST(text, pattern, [case_sensitivity])", "TRUE when a regular expression matches somewhere in the text."),
      row("REGEXEXTRACT", SINGLE, 2, 4, run<regexextract>, X, "REGEXEXTRACT(text, pattern, [return_mode], [case_sensitivity])", "Extracts the first match, all matches or the capture groups of a regular expression."),
      row("REGEXREPLACE", SINGLE, 3, 5, run<regexreplace>, X, "REGEXREPLACE(text, pattern, replacement, [occurrence], [case_sensitivity])", "Replaces matches of a regular expression, all of them or a chosen occurrence."),
      row("ASC", SINGLE, 1, 1, run<identity>, X, "ASC(text)", "Converts full-width characters to half-width (no change for single-byte text)."),
      row("DBCS", SINGLE, 1, 1, run<identity>, X, "DBCS(text)", "Converts half-width characters to full-width (no change in this locale)."),
      row("JIS", SINGLE, 1, 1, run<identity>, X, "JIS(text)", "Converts half-width characters to full-width (no change in this locale)."),
      row("PHONETIC", SINGLE, 1, 1, run<identity>, X, "PHONETIC(reference)", "Returns the phonetic (furigana) text; here the text itself."),
  };
}

}  // namespace tabulex_functions::text
// clang-format on
