// Paragraph editing. Text is valid UTF-8 (the file reader checks it), so a
// character starts at every byte that is not a continuation byte. An edit
// rebuilds the few runs around it: its cost follows the number of runs and
// the bytes before the edit, not one record per character.
#include "velmic/doc/paragraph.hpp"

#include <algorithm>
#include <cassert>

#include "velmic/doc/ids.hpp"

namespace Velmic::doc {
namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets where each character starts, plus the text length.
std::vector<std::size_t> char_starts(std::string_view text) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!is_continuation(text[i])) out.push_back(i);
  }
  out.push_back(text.size());
  return out;
}

// Appends `len` characters in `fmt`, merged into the last run when equal.
void add_run(std::vector<FmtRun>& runs, std::size_t len, const CharFmt& fmt) {
  if (len == 0) return;
  if (!runs.empty() && runs.back().fmt == fmt) {
    runs.back().len += len;
  } else {
    runs.push_back(FmtRun{len, fmt});
  }
}

void append_runs(std::vector<FmtRun>& runs, const std::vector<FmtRun>& more) {
  for (const FmtRun& r : more) add_run(runs, r.len, r.fmt);
}

// The runs of characters [start, end).
std::vector<FmtRun> slice(const std::vector<FmtRun>& runs, std::size_t start, std::size_t end) {
  std::vector<FmtRun> out;
  std::size_t at = 0;
  for (const FmtRun& r : runs) {
    const std::size_t from = std::max(start, at);
    const std::size_t to = std::min(end, at + r.len);
    if (from < to) add_run(out, to - from, r.fmt);
    at += r.len;
    if (at >= end) break;
  }
  return out;
}

}  // namespace

std::size_t char_count(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !is_continuation(c); }));
}

std::size_t byte_offset(std::string_view text, std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_continuation(text[i])) continue;
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

Paragraph Paragraph::make(std::string_view text) {
  Paragraph p;
  p.text = std::string(text);
  add_run(p.runs, doc::char_count(text), CharFmt{});
  p.id = take_id();
  return p;
}

std::size_t Paragraph::char_count() const {
  std::size_t n = 0;
  for (const FmtRun& r : runs) n += r.len;
  return n;
}

const CharFmt& Paragraph::fmt_at(std::size_t index) const {
  assert(index < char_count());
  for (const FmtRun& r : runs) {
    if (index < r.len) return r.fmt;
    index -= r.len;
  }
  return runs.back().fmt;
}

std::vector<CharFmt> Paragraph::char_fmts() const {
  std::vector<CharFmt> out;
  out.reserve(char_count());
  for (const FmtRun& r : runs) out.insert(out.end(), r.len, r.fmt);
  return out;
}

void Paragraph::set_char_fmts(std::span<const CharFmt> fmts) {
  runs.clear();
  for (const CharFmt& f : fmts) add_run(runs, 1, f);
  normalize();
}

void Paragraph::set_fmt(std::size_t start, std::size_t end, const CharFmt& fmt) {
  const std::size_t n = char_count();
  end = std::min(end, n);
  start = std::min(start, end);
  std::vector<FmtRun> out = slice(runs, 0, start);
  add_run(out, end - start, fmt);
  append_runs(out, slice(runs, end, n));
  runs = std::move(out);
}

void Paragraph::push(std::string_view more, const CharFmt& fmt) {
  text.append(more);
  add_run(runs, doc::char_count(more), fmt);
}

void Paragraph::append(const Paragraph& other) {
  text += other.text;
  append_runs(runs, other.runs);
}

void Paragraph::normalize() {
  std::size_t left = doc::char_count(text);
  const CharFmt fill = runs.empty() ? CharFmt{} : runs.back().fmt;
  std::vector<FmtRun> out;
  for (const FmtRun& r : runs) {
    const std::size_t take = std::min(r.len, left);
    add_run(out, take, r.fmt);
    left -= take;
  }
  add_run(out, left, fill);
  runs = std::move(out);
}

void Paragraph::replace_range(std::size_t start, std::size_t end, std::string_view with) {
  const std::size_t n = char_count();
  end = std::min(end, n);
  start = std::min(start, end);
  CharFmt fmt;
  if (start < n) {
    fmt = fmt_at(start);
  } else if (n > 0) {
    fmt = runs.back().fmt;
  }
  const std::size_t b0 = byte_offset(text, start);
  const std::size_t b1 = b0 + byte_offset(std::string_view(text).substr(b0), end - start);
  text.replace(b0, b1 - b0, with);
  std::vector<FmtRun> out = slice(runs, 0, start);
  add_run(out, doc::char_count(with), fmt);
  append_runs(out, slice(runs, end, n));
  runs = std::move(out);
}

Paragraph Paragraph::split_off(std::size_t at) {
  const std::size_t n = char_count();
  at = std::min(at, n);
  Paragraph tail;
  const std::size_t b = byte_offset(text, at);
  tail.text = text.substr(b);
  tail.runs = slice(runs, at, n);
  text.resize(b);
  runs = slice(runs, 0, at);
  const bool keeps_kind = kind == ParaKind::Quote || kind == ParaKind::Bullet || kind == ParaKind::Numbered;
  tail.kind = keeps_kind ? kind : ParaKind::Normal;
  tail.align = align;
  tail.indent = indent;
  tail.look = look;
  tail.id = take_id();
  return tail;
}

bool Paragraph::same_content(const Paragraph& o) const {
  return text == o.text && runs == o.runs && kind == o.kind && align == o.align && indent == o.indent && look == o.look;
}

std::vector<CharFmt> sync_fmt(std::string_view old_text, std::string_view new_text,
                              const std::vector<CharFmt>& old_fmts, const std::optional<CharFmt>& typing) {
  const std::vector<std::size_t> a = char_starts(old_text);
  const std::vector<std::size_t> b = char_starts(new_text);
  const std::size_t na = a.size() - 1;
  const std::size_t nb = b.size() - 1;
  if (old_text == new_text && old_fmts.size() == na) return old_fmts;
  auto char_a = [&](std::size_t i) { return old_text.substr(a[i], a[i + 1] - a[i]); };
  auto char_b = [&](std::size_t i) { return new_text.substr(b[i], b[i + 1] - b[i]); };
  auto fmt_at = [&](std::size_t i) { return i < old_fmts.size() ? old_fmts[i] : CharFmt{}; };

  std::size_t prefix = 0;
  while (prefix < na && prefix < nb && char_a(prefix) == char_b(prefix)) ++prefix;
  std::size_t suffix = 0;
  while (suffix < na - prefix && suffix < nb - prefix && char_a(na - 1 - suffix) == char_b(nb - 1 - suffix)) {
    ++suffix;
  }
  CharFmt middle;
  if (typing) {
    middle = *typing;
  } else if (prefix > 0) {
    middle = fmt_at(prefix - 1);
  } else if (!old_fmts.empty()) {
    middle = old_fmts.front();
  }
  std::vector<CharFmt> out;
  out.reserve(nb);
  for (std::size_t i = 0; i < prefix; ++i) out.push_back(fmt_at(i));
  out.insert(out.end(), nb - prefix - suffix, middle);
  for (std::size_t i = na - suffix; i < na; ++i) out.push_back(fmt_at(i));
  return out;
}

}  // namespace Velmic::doc
