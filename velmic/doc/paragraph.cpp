// Paragraph editing. Text is valid UTF-8 (the file reader checks it), so a
// character starts at every byte that is not a continuation byte.
#include "velmic/doc/paragraph.hpp"

#include <algorithm>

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
  p.runs.assign(doc::char_count(text), CharFmt{});
  p.id = take_id();
  return p;
}

void Paragraph::push(std::string_view more, const CharFmt& fmt) {
  text.append(more);
  runs.insert(runs.end(), doc::char_count(more), fmt);
}

void Paragraph::append(const Paragraph& other) {
  text += other.text;
  runs.insert(runs.end(), other.runs.begin(), other.runs.end());
}

void Paragraph::normalize() {
  const std::size_t n = doc::char_count(text);
  const CharFmt fill = runs.empty() ? CharFmt{} : runs.back();
  runs.resize(n, fill);
}

void Paragraph::replace_range(std::size_t start, std::size_t end, std::string_view with) {
  const std::size_t n = runs.size();
  end = std::min(end, n);
  start = std::min(start, end);
  CharFmt fmt;
  if (start < n) {
    fmt = runs[start];
  } else if (n > 0) {
    fmt = runs.back();
  }
  const std::size_t b0 = byte_offset(text, start);
  const std::size_t b1 = byte_offset(text, end);
  text.replace(b0, b1 - b0, with);
  runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(start), runs.begin() + static_cast<std::ptrdiff_t>(end));
  runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(start), doc::char_count(with), fmt);
}

Paragraph Paragraph::split_off(std::size_t at) {
  at = std::min(at, runs.size());
  Paragraph tail;
  const std::size_t b = byte_offset(text, at);
  tail.text = text.substr(b);
  tail.runs.assign(runs.begin() + static_cast<std::ptrdiff_t>(at), runs.end());
  text.resize(b);
  runs.resize(at);
  const bool keeps_kind = kind == ParaKind::Quote || kind == ParaKind::Bullet || kind == ParaKind::Numbered;
  tail.kind = keeps_kind ? kind : ParaKind::Normal;
  tail.align = align;
  tail.indent = indent;
  tail.look = look;
  tail.id = take_id();
  return tail;
}

bool Paragraph::same_content(const Paragraph& o) const {
  return text == o.text && runs == o.runs && kind == o.kind && align == o.align && indent == o.indent &&
         look == o.look;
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
