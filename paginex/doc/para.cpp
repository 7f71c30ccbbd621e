// Paragraph edits and queries. Every edit validates its offsets before it
// changes anything, so a failing call leaves the paragraph as it was; every
// successful change ends with normalize and a new stamp.
#include "paginex/doc/para.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "paginex/doc/symbol_fonts.hpp"
#include "support/text.hpp"
#include "support/utf8.hpp"

namespace paginex_doc::para {

namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Offsets of the U+FFFC in text[from, to), in order.
template <class Fn>
void each_obj(std::string_view text, std::size_t from, std::size_t to, Fn&& fn) {
  const char* base = text.data();
  std::size_t i = from;
  while (i + 3 <= to) {
    const void* hit = std::memchr(base + i, 0xEF, to - i);
    if (hit == nullptr) return;
    i = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
    if (i + 3 <= to && std::memcmp(base + i, OBJ.data(), 3) == 0) {
      fn(i);
      i += 3;
    } else {
      ++i;
    }
  }
}

std::size_t count_objs(std::string_view text, std::size_t from, std::size_t to) {
  std::size_t n = 0;
  each_obj(text, from, to, [&](std::size_t) { ++n; });
  return n;
}

// Long paragraphs with many objects answer object look-ups from an index of
// their U+FFFC offsets, kept for the paragraph looked at last (recognised by
// address, stamp and text buffer), so that a walk over such a paragraph's
// objects is not quadratic.
constexpr std::size_t INDEXED_OBJECTS = 32;
struct OffsetIndex {
  const Paragraph* para = nullptr;
  std::uint64_t rev = 0;
  const char* data = nullptr;
  std::size_t size = 0;
  std::vector<std::size_t> offsets;
};
thread_local OffsetIndex g_index;

const std::vector<std::size_t>* indexed_offsets(const Paragraph& p) {
  if (p.objects.size() < INDEXED_OBJECTS) return nullptr;
  OffsetIndex& ix = g_index;
  if (ix.para != &p || ix.rev != p.rev || ix.data != p.text.data() || ix.size != p.text.size()) {
    ix.para = &p;
    ix.rev = p.rev;
    ix.data = p.text.data();
    ix.size = p.text.size();
    ix.offsets.clear();
    each_obj(p.text, 0, p.text.size(), [&](std::size_t o) { ix.offsets.push_back(o); });
  }
  return &ix.offsets;
}

std::string strip_objs(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t last = 0;
  each_obj(s, 0, s.size(), [&](std::size_t o) {
    out.append(s.substr(last, o - last));
    last = o + 3;
  });
  out.append(s.substr(last));
  return out;
}

}  // namespace

bool is_char_boundary(std::string_view text, std::size_t off) {
  return off <= text.size() && (off == text.size() || !is_continuation(text[off]));
}

std::size_t floor_boundary(std::string_view text, std::size_t off) {
  off = std::min(off, text.size());
  while (off > 0 && off < text.size() && is_continuation(text[off])) --off;
  return off;
}

Paragraph::Paragraph(const Paragraph& o)
    : text(o.text),
      runs(o.runs),
      props(o.props),
      mark(o.mark),
      objects(o.objects),
      section(o.section ? std::make_unique<section::SectionProps>(*o.section) : nullptr),
      rev(o.rev) {}

Paragraph& Paragraph::operator=(const Paragraph& o) {
  if (this != &o) *this = Paragraph(o);
  return *this;
}

bool operator==(const Paragraph& a, const Paragraph& b) {
  if (a.text != b.text || a.runs != b.runs || !(a.props == b.props) || !(a.mark == b.mark) || a.objects != b.objects) {
    return false;
  }
  if (static_cast<bool>(a.section) != static_cast<bool>(b.section)) return false;
  return !a.section || *a.section == *b.section;
}

Paragraph Paragraph::with_text(std::string_view text, const props::CharProps& props) {
  Paragraph p;
  p.text = strip_objs(text);
  if (!p.text.empty()) p.runs.push_back(Run{p.text.size(), props});
  p.mark = props;
  return p;
}

Paragraph Paragraph::styled(Paragraph p, std::string_view style) {
  p.props.set_style(style);
  return p;
}

bool Paragraph::is_boundary(std::size_t off) const { return is_char_boundary(text, off); }

std::expected<void, DocError> Paragraph::check(std::size_t off) const {
  if (!is_boundary(off)) return std::unexpected(DocError::not_char_boundary(off));
  return {};
}

std::size_t Paragraph::objects_before(std::size_t off) const {
  if (const auto* ix = indexed_offsets(*this)) {
    return static_cast<std::size_t>(std::lower_bound(ix->begin(), ix->end(), off) - ix->begin());
  }
  return count_objs(text, 0, std::min(off, text.size()));
}

std::vector<std::size_t> Paragraph::object_offsets() const {
  std::vector<std::size_t> out;
  each_obj(text, 0, text.size(), [&](std::size_t o) { out.push_back(o); });
  return out;
}

const InlineObject* Paragraph::object_at(std::size_t off) const {
  if (!is_boundary(off) || off + 3 > text.size() || text.compare(off, 3, OBJ) != 0) return nullptr;
  const std::size_t k = objects_before(off);
  return k < objects.size() ? &objects[k] : nullptr;
}

InlineObject* Paragraph::object_at_mut(std::size_t off) {
  return const_cast<InlineObject*>(static_cast<const Paragraph&>(*this).object_at(off));
}

std::string Paragraph::plain_text() const { return text_without({}); }

std::string Paragraph::text_without(std::vector<Range> ranges) const {
  // The union of the ranges, each widened to whole characters: a character
  // is left out when its first byte lies in a range.
  std::sort(ranges.begin(), ranges.end());
  std::vector<Range> cut;
  for (auto [s, e] : ranges) {
    s = std::min(s, text.size());
    e = std::min(e, text.size());
    while (s < text.size() && is_continuation(text[s])) ++s;
    while (e < text.size() && is_continuation(text[e])) ++e;
    if (s >= e) continue;
    if (!cut.empty() && s <= cut.back().second) {
      cut.back().second = std::max(cut.back().second, e);
    } else {
      cut.emplace_back(s, e);
    }
  }
  std::string out;
  out.reserve(text.size());
  std::size_t k = 0;  // object index
  auto keep = [&](std::size_t from, std::size_t to) {
    std::size_t last = from;
    each_obj(text, from, to, [&](std::size_t o) {
      out.append(text, last, o - last);
      if (k < objects.size()) out += objects[k].plain_text();
      ++k;
      last = o + 3;
    });
    out.append(text, last, to - last);
  };
  std::size_t cur = 0;
  for (const auto& [s, e] : cut) {
    keep(cur, s);
    k += count_objs(text, s, e);
    cur = e;
  }
  keep(cur, text.size());
  return out;
}

std::string Paragraph::shown_text() const {
  std::string out;
  out.reserve(text.size());
  std::size_t k = 0;
  std::size_t run = 0;
  std::size_t run_start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 3, OBJ) == 0) {
      if (k < objects.size()) out += objects[k].plain_text();
      ++k;
      i += 3;
      continue;
    }
    const std::size_t start = i;
    const char32_t c = support::utf8::decode(text, i);
    while (run < runs.size() && run_start + runs[run].len <= start) run_start += runs[run++].len;
    const props::CharProps* cp = run < runs.size() ? &runs[run].props : nullptr;
    std::optional<char32_t> mapped;
    if (cp != nullptr) {
      std::optional<std::string> font = cp->sym_font();
      if (font && support::text::trim(*font).empty()) font.reset();
      if (!font) font = cp->font();
      if (font) mapped = symbol_fonts::symbol_char(*font, c);
    }
    if (mapped) {
      support::utf8::append(out, *mapped);
    } else {
      out.append(text, start, i - start);
    }
  }
  return out;
}

std::vector<Range> Paragraph::deleted_ranges() const {
  std::vector<Range> out;
  std::size_t s = 0;
  for (const auto& r : runs) {
    if (r.props.del()) out.emplace_back(s, s + r.len);
    s += r.len;
  }
  return out;
}

std::vector<std::pair<Range, const props::CharProps*>> Paragraph::run_ranges() const {
  std::vector<std::pair<Range, const props::CharProps*>> out;
  std::size_t s = 0;
  for (const auto& r : runs) {
    out.push_back({{s, s + r.len}, &r.props});
    s += r.len;
  }
  return out;
}

const props::CharProps& Paragraph::props_at(std::size_t off) const {
  if (runs.empty()) return mark;
  if (off == 0) return runs.front().props;
  std::size_t s = 0;
  for (const auto& r : runs) {
    if (s < off && off <= s + r.len) return r.props;
    s += r.len;
  }
  return mark;
}

void Paragraph::insert_run(std::size_t off, std::size_t len, const props::CharProps& p) {
  std::size_t s = 0;
  std::size_t i = 0;
  for (; i < runs.size(); ++i) {
    if (s >= off) break;
    const std::size_t e = s + runs[i].len;
    if (off < e) {
      // Inside run i: split it, the new run goes between the halves.
      Run tail{e - off, runs[i].props};
      runs[i].len = off - s;
      runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
      ++i;
      break;
    }
    s = e;
  }
  runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(i), Run{len, p});
  normalize();
}

std::expected<std::size_t, DocError> Paragraph::insert_text(std::size_t off, std::string_view s,
                                                            const props::CharProps& p) {
  if (auto ok = check(off); !ok) return std::unexpected(ok.error());
  const std::string clean = strip_objs(s);
  if (clean.empty()) return 0;
  text.insert(off, clean);
  insert_run(off, clean.size(), p);
  rev = next_rev();
  return clean.size();
}

std::expected<void, DocError> Paragraph::insert_object(std::size_t off, InlineObject object,
                                                       const props::CharProps& p) {
  if (auto ok = check(off); !ok) return ok;
  const std::size_t k = objects_before(off);
  text.insert(off, OBJ);
  objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(std::min(k, objects.size())), std::move(object));
  insert_run(off, 3, p);
  rev = next_rev();
  return {};
}

std::expected<void, DocError> Paragraph::remove(std::size_t a, std::size_t b) {
  const std::size_t lo = std::min(a, b);
  const std::size_t hi = std::max(a, b);
  if (auto ok = check(lo); !ok) return ok;
  if (auto ok = check(hi); !ok) return ok;
  if (lo == hi) return {};
  if (hi == text.size() && (lo == 0 || runs.empty())) {
    // The mark takes the formatting at lo, so that text typed into what is
    // left looks like the first character removed; its revision marks stay.
    const props::CharProps* at = &mark;
    std::size_t s = 0;
    for (const auto& r : runs) {
      if (s + r.len > lo) {
        at = &r.props;
        break;
      }
      s += r.len;
    }
    props::CharProps m = *at;
    m.set_revision_marks(mark);
    mark = std::move(m);
  }
  const std::size_t c1 = objects_before(lo);
  const std::size_t c2 = c1 + count_objs(text, lo, hi);
  if (c1 < c2 && objects.size() >= c2) {
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(c1), objects.begin() + static_cast<std::ptrdiff_t>(c2));
  }
  text.erase(lo, hi - lo);
  std::size_t s = 0;
  for (auto& r : runs) {
    const std::size_t e = s + r.len;
    const std::size_t overlap = std::min(e, hi) > std::max(s, lo) ? std::min(e, hi) - std::max(s, lo) : 0;
    r.len -= overlap;
    s = e;
  }
  normalize();
  rev = next_rev();
  return {};
}

std::expected<void, DocError> Paragraph::delete_except(std::size_t a, std::size_t b, std::vector<std::size_t> keep) {
  const std::size_t lo = std::min(a, b);
  const std::size_t hi = std::max(a, b);
  // Both ends are checked first: the kept offsets are boundaries, so no
  // piece can fail after the first has been deleted.
  if (auto ok = check(lo); !ok) return ok;
  if (auto ok = check(hi); !ok) return ok;
  std::erase_if(keep,
                [&](std::size_t k) { return k < lo || k + 3 > hi || !is_boundary(k) || text.compare(k, 3, OBJ) != 0; });
  std::sort(keep.begin(), keep.end());
  keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
  if (keep.empty()) return remove(lo, hi);
  std::vector<Range> pieces;
  std::size_t from = lo;
  for (std::size_t k : keep) {
    pieces.emplace_back(from, k);
    from = k + 3;
  }
  pieces.emplace_back(from, hi);
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    if (it->first >= it->second) continue;
    if (auto ok = remove(it->first, it->second); !ok) return ok;
  }
  return {};
}

std::expected<void, DocError> Paragraph::format(std::size_t a, std::size_t b,
                                                const std::function<void(props::CharProps&)>& change) {
  const std::size_t lo = std::min(a, b);
  const std::size_t hi = std::max(a, b);
  if (auto ok = check(lo); !ok) return ok;
  if (auto ok = check(hi); !ok) return ok;
  if (lo == hi) return {};
  std::vector<Run> out;
  out.reserve(runs.size() + 2);
  std::size_t s = 0;
  for (const auto& r : runs) {
    const std::size_t e = s + r.len;
    const std::size_t t = std::clamp(lo, s, e);
    const std::size_t u = std::clamp(hi, s, e);
    if (t > s) out.push_back(Run{t - s, r.props});
    if (u > t) {
      Run mid{u - t, r.props};
      change(mid.props);
      out.push_back(std::move(mid));
    }
    if (e > u) out.push_back(Run{e - u, r.props});
    s = e;
  }
  runs = std::move(out);
  normalize();
  rev = next_rev();
  return {};
}

void Paragraph::normalize() {
  std::vector<Run> old = std::move(runs);
  runs.clear();
  runs.reserve(old.size());
  std::size_t p = 0;
  for (auto& r : old) {
    std::size_t end = r.len > text.size() - p ? text.size() : p + r.len;
    while (end < text.size() && is_continuation(text[end])) ++end;
    if (end == p) continue;
    if (!runs.empty() && runs.back().props == r.props) {
      runs.back().len += end - p;
    } else {
      runs.push_back(Run{end - p, std::move(r.props)});
    }
    p = end;
  }
  if (p < text.size()) {
    if (runs.empty()) {
      runs.push_back(Run{text.size(), mark});
    } else {
      runs.back().len += text.size() - p;
    }
  }
}

std::expected<Paragraph, DocError> Paragraph::split_off(std::size_t off) {
  if (auto ok = check(off); !ok) return std::unexpected(ok.error());
  Paragraph tail;
  tail.text = text.substr(off);
  const std::size_t k = objects_before(off);
  if (objects.size() >= k) {
    tail.objects.assign(std::make_move_iterator(objects.begin() + static_cast<std::ptrdiff_t>(k)),
                        std::make_move_iterator(objects.end()));
    objects.resize(k);
  }
  std::vector<Run> head;
  std::size_t s = 0;
  for (auto& r : runs) {
    const std::size_t e = s + r.len;
    if (e <= off) {
      head.push_back(r);
    } else if (s >= off) {
      tail.runs.push_back(r);
    } else {
      head.push_back(Run{off - s, r.props});
      tail.runs.push_back(Run{e - off, r.props});
    }
    s = e;
  }
  props::CharProps carry = head.empty() ? mark : head.back().props;
  // Enter at the end of a link starts a paragraph that no longer types into it.
  carry.set_link(std::nullopt);
  if (carry.style() == std::optional<std::string>("Hyperlink")) carry.set_style(std::nullopt);
  tail.props = props;
  if (tail.text.empty() || off != 0) {
    tail.mark = carry;
  } else {
    tail.mark = mark;
  }
  tail.section = std::move(section);
  text.resize(off);
  runs = std::move(head);
  normalize();
  tail.normalize();
  rev = next_rev();
  return tail;
}

void Paragraph::append(Paragraph other) {
  text += other.text;
  runs.insert(runs.end(), std::make_move_iterator(other.runs.begin()), std::make_move_iterator(other.runs.end()));
  objects.insert(objects.end(), std::make_move_iterator(other.objects.begin()),
                 std::make_move_iterator(other.objects.end()));
  if (other.section) section = std::move(other.section);
  normalize();
  rev = next_rev();
}

}  // namespace paginex_doc::para
