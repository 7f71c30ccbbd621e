// REGEXTEST, REGEXEXTRACT and REGEXREPLACE on PCRE2 (UTF, Unicode classes,
// JIT where available). PCRE2 backtracks, so every match runs under a match
// limit, a depth limit and a 4 MiB heap limit, and a match that hits one
// answers #VALUE!, never "no match". Patterns are compiled once per thread
// and kept in a small cache keyed by pattern and case flag, so a pattern
// used down a column is compiled once. Successive matches never overlap and
// an empty match right after the previous match is skipped.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <memory>

#include "support/utf8.hpp"
#include "tabulex/core/array.hpp"
#include "tabulex/functions/text/text.hpp"

namespace tabulex_functions::text {
namespace {

constexpr size_t MAX_PATTERN_BYTES = MAX_CHARS;
constexpr size_t MAX_PROGRAM_BYTES = 4 << 20;
constexpr uint32_t NEST_LIMIT = 100;
// Backtracking steps of one search: far more than a pattern needs on a text
// of 32,767 characters, few enough to answer within milliseconds. The k-th
// search of one call gets MATCH_LIMIT / k steps, never fewer than
// MATCH_FLOOR, so that thousands of matches that each nearly reach the limit
// cannot add up to minutes: a call does at most about 170 million steps.
constexpr uint32_t MATCH_LIMIT = 1'000'000;
constexpr uint32_t MATCH_FLOOR = 5'000;
constexpr uint32_t DEPTH_LIMIT = 50'000;
constexpr uint32_t HEAP_LIMIT_KIB = 4 << 10;
constexpr size_t JIT_STACK_BYTES = 4 << 20;
constexpr size_t MAX_EXTRACTED = 1'000'000;
constexpr size_t CACHE_SIZE = 32;

struct Regex {
  pcre2_code* code = nullptr;
  pcre2_match_data* data = nullptr;
  uint32_t groups = 0;

  Regex() = default;
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;
  ~Regex() {
    pcre2_match_data_free(data);
    pcre2_code_free(code);
  }
};

// The match context of this thread: the limits and a JIT stack.
pcre2_match_context* match_context() {
  struct Holder {
    pcre2_match_context* ctx = pcre2_match_context_create(nullptr);
    pcre2_jit_stack* stack = pcre2_jit_stack_create(32 << 10, JIT_STACK_BYTES, nullptr);
    Holder() {
      pcre2_set_depth_limit(ctx, DEPTH_LIMIT);
      pcre2_set_heap_limit(ctx, HEAP_LIMIT_KIB);
      if (stack) pcre2_jit_stack_assign(ctx, nullptr, stack);
    }
    ~Holder() {
      pcre2_jit_stack_free(stack);
      pcre2_match_context_free(ctx);
    }
  };
  thread_local Holder holder;
  return holder.ctx;
}

Res<std::shared_ptr<Regex>> compile_regex(std::string_view pattern, bool caseless) {
  if (pattern.size() > MAX_PATTERN_BYTES) return Err(CellError::Value);
  std::unique_ptr<pcre2_compile_context, void (*)(pcre2_compile_context*)> cc(pcre2_compile_context_create(nullptr),
                                                                              pcre2_compile_context_free);
  pcre2_set_parens_nest_limit(cc.get(), NEST_LIMIT);
  pcre2_set_newline(cc.get(), PCRE2_NEWLINE_LF);
  // "$" ends the whole text; (?m) and (?s) in the pattern switch lines on.
  const uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY | (caseless ? PCRE2_CASELESS : 0);
  int error = 0;
  PCRE2_SIZE offset = 0;
  auto re = std::make_shared<Regex>();
  re->code =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error, &offset, cc.get());
  if (!re->code) return Err(CellError::Value);
  size_t size = 0;
  pcre2_pattern_info(re->code, PCRE2_INFO_SIZE, &size);
  if (size > MAX_PROGRAM_BYTES) return Err(CellError::Value);
  if (pcre2_jit_compile(re->code, PCRE2_JIT_COMPLETE) == 0) {
    size_t jit_size = 0;
    pcre2_pattern_info(re->code, PCRE2_INFO_JITSIZE, &jit_size);
    if (jit_size > MAX_PROGRAM_BYTES) return Err(CellError::Value);
  }
  pcre2_pattern_info(re->code, PCRE2_INFO_CAPTURECOUNT, &re->groups);
  re->data = pcre2_match_data_create_from_pattern(re->code, nullptr);
  if (!re->data) return Err(CellError::Value);
  return re;
}

// Reads case_sensitivity: 0 exact, 1 ignoring case.
bool caseless_arg(Reader& r) {
  const int64_t c = r.integer_or(0);
  r.check(c == 0 || c == 1, CellError::Value);
  return c == 1;
}

// A compiled pattern and the subject it runs over, checked once as UTF-8 so
// the matches need not check it again.
class Matcher {
 public:
  Matcher(std::shared_ptr<Regex> re, std::string_view subject) : re_(std::move(re)), s_(subject) {}

  const Regex& regex() const { return *re_; }
  std::string_view subject() const { return s_; }
  std::string_view group(const PCRE2_SIZE* ov, uint32_t g) const {
    if (g > re_->groups || ov[2 * g] == PCRE2_UNSET) return {};
    return s_.substr(ov[2 * g], ov[2 * g + 1] - ov[2 * g]);
  }

  // The first match at or after `pos`: true with the offsets in the match
  // data, false for none, #VALUE! when a limit stopped the search.
  Res<bool> find(size_t pos, uint32_t limit = MATCH_LIMIT) const {
    pcre2_match_context* ctx = match_context();
    pcre2_set_match_limit(ctx, limit);
    const int rc = pcre2_match(re_->code, reinterpret_cast<PCRE2_SPTR>(s_.data()), s_.size(), pos, PCRE2_NO_UTF_CHECK,
                               re_->data, ctx);
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc < 0) return Err(CellError::Value);
    return true;
  }

  // Calls f(offsets) for each match in order until f answers false.
  template <class F>
  std::optional<CellError> each(F f) const {
    size_t pos = 0;
    std::optional<size_t> last_end;
    for (uint32_t searches = 1; pos <= s_.size(); ++searches) {
      auto found = find(pos, std::max(MATCH_FLOOR, MATCH_LIMIT / searches));
      if (!found) return found.error();
      if (!*found) break;
      const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(re_->data);
      const size_t start = ov[0], end = std::max(ov[0], ov[1]);
      if (start == end) {
        pos = end < s_.size() ? end + support::utf8::sequence_length(s_.substr(end)) : s_.size() + 1;
        if (last_end == end) continue;
      } else {
        pos = end;
      }
      last_end = end;
      if (!f(ov)) break;
    }
    return std::nullopt;
  }

 private:
  std::shared_ptr<Regex> re_;
  std::string_view s_;
};

// The compiled pattern from this thread's cache, compiled on a miss.
Res<std::shared_ptr<Regex>> build_regex(const std::string& pattern, bool caseless) {
  struct Entry {
    std::string pattern;
    bool caseless;
    std::shared_ptr<Regex> re;
  };
  thread_local std::vector<Entry> cache;
  const auto hit = std::find_if(cache.begin(), cache.end(),
                                [&](const Entry& e) { return e.caseless == caseless && e.pattern == pattern; });
  if (hit != cache.end()) {
    std::rotate(cache.begin(), hit, hit + 1);
    return cache.front().re;
  }
  auto re = compile_regex(pattern, caseless);
  if (!re) return re;
  if (cache.size() == CACHE_SIZE) cache.pop_back();
  cache.insert(cache.begin(), Entry{pattern, caseless, *re});
  return re;
}

Res<Matcher> matcher(const std::string& text, const std::string& pattern, bool caseless) {
  if (!support::utf8::is_valid(text)) return Err(CellError::Value);
  auto re = build_regex(pattern, caseless);
  if (!re) return Err(re.error());
  return Matcher(std::move(*re), text);
}

// A replacement template: "$n" and "${n}" insert group n, "${name}" and
// "$name" a named group (an absent group inserts nothing), "$$" a "$", any
// other "$" itself. Digits after "$" always name a group by number, so "$1a"
// is group 1 then "a".
struct Piece {
  std::string literal;
  int64_t group = -1;  // -1: literal
};

int64_t group_number(std::string_view digits) {
  int64_t n = 0;
  for (char c : digits) {
    n = n * 10 + (c - '0');
    if (n > 65535) return 65536;  // past any group: inserts nothing
  }
  return n;
}

bool is_name_char(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

std::vector<Piece> parse_template(std::string_view t, const Regex& re) {
  std::vector<Piece> out;
  auto literal = [&](std::string_view s) {
    if (out.empty() || out.back().group >= 0) out.push_back({});
    out.back().literal += s;
  };
  auto group = [&](std::string_view name) {
    int64_t g = 65536;
    if (std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      g = group_number(name);
    } else {
      const std::string z(name);
      const int n = pcre2_substring_number_from_name(re.code, reinterpret_cast<PCRE2_SPTR>(z.c_str()));
      if (n >= 0) g = n;
    }
    out.push_back({{}, g});
  };
  size_t i = 0;
  while (i < t.size()) {
    const size_t dollar = t.find('$', i);
    if (dollar == std::string_view::npos) {
      literal(t.substr(i));
      break;
    }
    literal(t.substr(i, dollar - i));
    i = dollar + 1;
    if (i < t.size() && t[i] == '$') {
      literal("$");
      ++i;
    } else if (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      size_t end = i;
      while (end < t.size() && t[end] >= '0' && t[end] <= '9') ++end;
      group(t.substr(i, end - i));
      i = end;
    } else if (i < t.size() && t[i] == '{' && t.find('}', i) != std::string_view::npos && t.find('}', i) > i + 1) {
      const size_t close = t.find('}', i);
      group(t.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (i < t.size() && is_name_char(t[i])) {
      size_t end = i;
      while (end < t.size() && is_name_char(t[end])) ++end;
      group(t.substr(i, end - i));
      i = end;
    } else {
      literal("$");
    }
  }
  return out;
}

// Appends the template expanded with one match's groups; false once the
// output passes MAX_JOIN_BYTES.
bool expand(std::string& out, const std::vector<Piece>& pieces, const Matcher& m, const PCRE2_SIZE* ov) {
  for (const Piece& p : pieces) {
    if (p.group < 0)
      out += p.literal;
    else if (p.group <= m.regex().groups)
      out += m.group(ov, static_cast<uint32_t>(p.group));
    if (out.size() > MAX_JOIN_BYTES) return false;
  }
  return true;
}

}  // namespace

Res<Value> regextest(Args args) {
  Reader r(args);
  const std::string text = r.text(), pattern = r.text();
  const bool caseless = caseless_arg(r);
  if (r.failed()) return r.unexpected();
  auto m = matcher(text, pattern, caseless);
  if (!m) return Err(m.error());
  auto found = m->find(0);
  if (!found) return Err(found.error());
  return Value::boolean(*found);
}

Res<Value> regexextract(Args args) {
  // Converted in the order text, return_mode, pattern, case_sensitivity.
  Reader r(args);
  const std::string text = r.text();
  r.seek(2);
  const int64_t mode = r.integer_or(0);
  r.seek(1);
  const std::string pattern = r.text();
  r.seek(3);
  const bool caseless = caseless_arg(r);
  if (r.failed()) return r.unexpected();
  auto m = matcher(text, pattern, caseless);
  if (!m) return Err(m.error());
  if (mode < 0 || mode > 2) return Err(CellError::Value);
  if (mode == 1) {
    std::vector<Value> all;
    auto failed = m->each([&](const PCRE2_SIZE* ov) {
      all.push_back(Value::text(m->group(ov, 0)));
      return all.size() < MAX_EXTRACTED;
    });
    if (failed) return Err(*failed);
    if (all.empty()) return Err(CellError::NA);
    const size_t n = all.size();
    return util::array_val(n, 1, std::move(all));
  }
  auto found = m->find(0);
  if (!found) return Err(found.error());
  if (!*found) return Err(CellError::NA);
  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(m->regex().data);
  const uint32_t groups = m->regex().groups;
  if (mode == 0 || groups == 0) return Value::text(m->group(ov, 0));
  std::vector<Value> cells;
  for (uint32_t g = 1; g <= groups; ++g) cells.push_back(Value::text(m->group(ov, g)));
  return util::array_val(1, groups, std::move(cells));
}

Res<Value> regexreplace(Args args) {
  // Converted in the order text, replacement, occurrence, pattern, case_sensitivity.
  Reader r(args);
  const std::string text = r.text();
  r.seek(2);
  const std::string replacement = r.text();
  const int64_t occurrence = r.integer_or(0);
  r.seek(1);
  const std::string pattern = r.text();
  r.seek(4);
  const bool caseless = caseless_arg(r);
  if (r.failed()) return r.unexpected();
  auto m = matcher(text, pattern, caseless);
  if (!m) return Err(m.error());
  const std::vector<Piece> pieces = parse_template(replacement, m->regex());

  // The match to replace: every one (0), the n-th from the start or from the end.
  size_t wanted = 0;
  if (occurrence < 0) {
    size_t count = 0;
    if (auto failed = m->each([&](const PCRE2_SIZE*) { return ++count, true; })) return Err(*failed);
    const auto back = static_cast<uint64_t>(-(occurrence + 1)) + 1;
    if (back > count) return Value::text(text);
    wanted = count - back + 1;
  } else {
    wanted = static_cast<size_t>(occurrence);
  }

  std::string out;
  size_t copied = 0, seen = 0;
  bool replaced = false, too_long = false;
  auto failed = m->each([&](const PCRE2_SIZE* ov) {
    if (wanted != 0 && ++seen != wanted) return true;
    out.append(text, copied, ov[0] - copied);
    copied = std::max(ov[0], ov[1]);
    replaced = true;
    too_long = !expand(out, pieces, *m, ov);
    return !too_long && wanted == 0;
  });
  if (failed) return Err(*failed);
  if (too_long) return Err(CellError::Value);
  if (!replaced) return Value::text(text);
  out.append(text, copied);
  if (out.size() > MAX_JOIN_BYTES) return Err(CellError::Value);
  return check_len(std::move(out));
}

}  // namespace tabulex_functions::text
