// LOWER, UPPER and PROPER: Unicode full case mappings under ICU's root
// locale, never the process locale, so one character may become several
// (UPPER("ß") is "SS") and LOWER gives a word-final sigma its final form.
// ASCII text takes a direct path with the same results.
#include <memory>

#include <unicode/uchar.h>
#include <unicode/ucasemap.h>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/functions/text/text.hpp"

namespace tabulex_functions::text {
namespace {

struct CaseMapClose {
  void operator()(UCaseMap* m) const { ucasemap_close(m); }
};

// One case map per thread: ICU's objects are not shared across threads.
const UCaseMap* root_case_map() {
  thread_local std::unique_ptr<UCaseMap, CaseMapClose> map = [] {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<UCaseMap, CaseMapClose>(ucasemap_open("", 0, &status));
  }();
  return map.get();
}

bool is_ascii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

using Mapper = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

// Appends the mapping of `s` to `out`; on an ICU failure the text is kept.
void append_mapped(std::string& out, std::string_view s, Mapper map) {
  const size_t base = out.size();
  // Case mappings grow a text at most threefold; a larger need is asked again.
  out.resize(base + 3 * s.size() + 4);
  UErrorCode status = U_ZERO_ERROR;
  auto run = [&] {
    return map(root_case_map(), out.data() + base, static_cast<int32_t>(out.size() - base), s.data(),
               static_cast<int32_t>(s.size()), &status);
  };
  int32_t n = run();
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    status = U_ZERO_ERROR;
    out.resize(base + static_cast<size_t>(n));
    n = run();
  }
  if (U_FAILURE(status)) {
    out.resize(base);
    out += s;
    return;
  }
  out.resize(base + static_cast<size_t>(n));
}

Res<Value> mapped(Args args, bool upper) {
  Reader r(args);
  std::string s = r.text();
  if (r.failed()) return r.unexpected();
  if (is_ascii(s)) {
    for (char& c : s) c = upper ? support::text::ascii_upper(c) : support::text::ascii_lower(c);
    return check_len(std::move(s));
  }
  std::string out;
  append_mapped(out, s, upper ? ucasemap_utf8ToUpper : ucasemap_utf8ToLower);
  return check_len(std::move(out));
}

}  // namespace

Res<Value> lower(Args args) { return mapped(args, false); }
Res<Value> upper(Args args) { return mapped(args, true); }

Res<Value> proper(Args args) {
  Reader r(args);
  const std::string s = r.text();
  if (r.failed()) return r.unexpected();
  std::string out;
  out.reserve(s.size());
  bool after_letter = false;
  size_t pos = 0;
  while (pos < s.size()) {
    const size_t start = pos;
    const char32_t c = support::utf8::decode(s, pos);
    const std::string_view one(s.data() + start, pos - start);
    const bool letter = u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
    if (!letter) {
      out += one;
    } else if (c < 0x80) {
      out += after_letter ? support::text::ascii_lower(static_cast<char>(c))
                          : support::text::ascii_upper(static_cast<char>(c));
    } else {
      append_mapped(out, one, after_letter ? ucasemap_utf8ToLower : ucasemap_utf8ToUpper);
    }
    after_letter = letter;
  }
  return check_len(std::move(out));
}

}  // namespace tabulex_functions::text
