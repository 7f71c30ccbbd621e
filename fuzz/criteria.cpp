// Criteria of the conditional and database functions, read from cells and
// formulas: any criterion text parses and matches any cell without crashing,
// and the wildcard matcher, which backtracks only to the last "*", agrees with
// a plain table-filling matcher for whole matches and for searches. Input:
// the criterion (or pattern) and the cell text separated by the first line feed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/check.hpp"
#include "support/utf8.hpp"
#include "tabulex/functions/criteria/criterion.hpp"

namespace criteria = tabulex_functions::criteria;
using tabulex_core::value::Value;

namespace {

std::u32string lowered(std::string_view s) {
  std::u32string out;
  for (std::size_t pos = 0; pos < s.size();) out.push_back(criteria::lower_char(support::utf8::decode(s, pos)));
  return out;
}

// Whether the tokens match the characters from `from` on: all of them when
// anchored, else some prefix of them. Fills a table, no backtracking.
bool reference_match(const std::vector<criteria::Tok>& toks, std::u32string_view chars, bool anchored) {
  const std::size_t m = toks.size(), n = chars.size();
  // ok[j]: the first i tokens match the first j characters.
  std::vector<char> ok(n + 1, 0), next(n + 1, 0);
  ok[0] = 1;
  for (std::size_t i = 0; i < m; ++i) {
    std::fill(next.begin(), next.end(), 0);
    for (std::size_t j = 0; j <= n; ++j) {
      if (toks[i].kind == criteria::Tok::Kind::AnyRun) {
        next[j] = ok[j] || (j > 0 && next[j - 1]);
      } else if (j > 0) {
        const bool one = toks[i].kind == criteria::Tok::Kind::AnyChar || toks[i].ch == chars[j - 1];
        next[j] = ok[j - 1] && one;
      }
    }
    ok.swap(next);
  }
  if (anchored) return ok[n];
  for (char c : ok)
    if (c) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1024) return 0;
  const std::string_view input = fuzz::as_text(data, size);
  const std::size_t cut = input.find('\n');
  const std::string_view pattern = input.substr(0, cut);
  const std::string_view text = cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1);

  const auto crit = criteria::Criterion::parse_text(pattern);
  for (const Value& v : {Value::text(text), Value::number(static_cast<double>(size)), Value(), Value::boolean(true)})
    (void)crit.matches(v);
  (void)criteria::Criterion::parse_arg_truncated(Value::text(pattern));
  (void)criteria::lookup_equal(Value::text(pattern), Value::text(text), true);
  if (!support::utf8::is_valid(pattern) || !support::utf8::is_valid(text)) return 0;

  const auto toks = criteria::tokenize(pattern);
  const std::u32string chars = lowered(text);
  FUZZ_CHECK(criteria::wildcard_match(pattern, text) == reference_match(toks, chars, true),
             "whole match of `{}` against `{}` disagrees with the reference", pattern, text);
  std::optional<std::size_t> want;
  if (toks.empty()) {
    want = 0;
  } else {
    for (std::size_t k = 0; k < chars.size() && !want; ++k)
      if (reference_match(toks, std::u32string_view(chars).substr(k), false)) want = k;
  }
  FUZZ_CHECK(criteria::wildcard_find(pattern, text, 0) == want, "search for `{}` in `{}` disagrees with the reference",
             pattern, text);
  std::string escaped;
  for (std::size_t pos = 0; pos < text.size();) {
    escaped += '~';
    support::utf8::append(escaped, support::utf8::decode(text, pos));
  }
  FUZZ_CHECK(criteria::wildcard_match(escaped, text), "`{}` does not match its escaped form", text);
  return 0;
}
