// Block constructors and content comparison. Bytes compare by value, so two
// blocks read from the same file are equal though they share nothing.
#include "velmic/doc/blocks.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "support/text.hpp"
#include "velmic/doc/ids.hpp"

namespace Velmic::doc {
namespace {

bool same_bytes(const SharedBytes& a, const SharedBytes& b) {
  if (a == b) return true;
  const bool a_empty = !a || a->empty();
  const bool b_empty = !b || b->empty();
  if (a_empty || b_empty) return a_empty == b_empty;
  return *a == *b;
}

}  // namespace

bool operator==(const SheetView& a, const SheetView& b) {
  const bool same_source = a.source == b.source || (a.source && b.source && *a.source == *b.source);
  return a.name == b.name && a.rows == b.rows && a.cols == b.cols && a.controls == b.controls && a.query == b.query &&
         same_source;
}

namespace fig {
bool operator==(const Image& a, const Image& b) { return a.mime == b.mime && same_bytes(a.data, b.data); }
}  // namespace fig

Figure Figure::make(FigKind kind, float width, float height) {
  Figure f;
  f.kind = std::move(kind);
  f.width = width;
  f.height = height;
  f.id = take_id();
  return f;
}

bool Figure::same_content(const Figure& o) const {
  return kind == o.kind && width == o.width && height == o.height && align == o.align && shade == o.shade;
}

WordBlock WordBlock::make(Bytes docx, bool page) {
  WordBlock w;
  w.docx = std::make_shared<const Bytes>(std::move(docx));
  w.page = page;
  w.id = take_id();
  return w;
}

bool WordBlock::same_content(const WordBlock& o) const { return page == o.page && same_bytes(docx, o.docx); }

bool shows(const Block& b, std::string_view sheet) {
  const auto* book = std::get_if<Book>(&b);
  return book && std::any_of(book->sheets.begin(), book->sheets.end(),
                             [&](const SheetView& v) { return support::text::iequals_ascii(v.name, sheet); });
}

bool same_content(const Block& a, const Block& b) {
  if (a.index() != b.index()) return false;
  if (auto* p = std::get_if<Paragraph>(&a)) return p->same_content(std::get<Paragraph>(b));
  if (auto* k = std::get_if<Book>(&a)) return *k == std::get<Book>(b);
  if (auto* f = std::get_if<Figure>(&a)) return f->same_content(std::get<Figure>(b));
  if (auto* w = std::get_if<WordBlock>(&a)) return w->same_content(std::get<WordBlock>(b));
  return true;
}

bool SheetView::set_size(std::uint64_t r, std::uint64_t c) {
  rows = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(r, 1, VIEW_MAX_ROWS));
  cols = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(c, 1, VIEW_MAX_COLS));
  return rows != r || cols != c;
}

}  // namespace Velmic::doc
