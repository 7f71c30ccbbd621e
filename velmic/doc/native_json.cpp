// JSON forms of the document records. Enumerations with content are
// externally tagged ("PageBreak", {"Text": {...}}); every member may be
// missing and takes its default; absent options are not written. Paragraph
// formats are written as runs of equal formats ({"len", "fmt"}).
#include <algorithm>
#include <type_traits>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "support/base64_json.hpp"
#include "support/json/generic.hpp"
#include "support/json/json.hpp"
#include "support/json/tagged.hpp"
#include "tabulex/model/workbook_json.hpp"
#include "velmic/doc/ids.hpp"
#include "velmic/doc/native_file.hpp"

namespace Velmic::doc {

using support::json::field;
using support::json::Reader;
using support::json::Writer;

constexpr auto json_enum(const ParaKind*) {
  return support::json::enumeration<ParaKind>(
      "ParaKind", {"Normal", "Title", "Heading1", "Heading2", "Heading3", "Quote", "Bullet", "Numbered", "NoSpacing"});
}
constexpr auto json_enum(const ParaAlign*) {
  return support::json::enumeration<ParaAlign>("ParaAlign", {"Left", "Center", "Right", "Justify"});
}
constexpr auto json_enum(const ParaBorder*) {
  return support::json::enumeration<ParaBorder>("ParaBorder", {"None", "Bottom", "Top", "TopBottom", "Box"});
}
constexpr auto json_enum(const Wrap*) {
  return support::json::enumeration<Wrap>("Wrap", {"Inline", "TextRight", "TextLeft"});
}

constexpr auto json_record(const CharFmt*) {
  using C = CharFmt;
  return support::json::record<C>(
      "CharFmt", field("bold", &C::bold).defaulted(), field("italic", &C::italic).defaulted(),
      field("underline", &C::underline).defaulted(), field("strike", &C::strike).defaulted(),
      field("color", &C::color).omit_if_absent(), field("highlight", &C::highlight).omit_if_absent(),
      field("size", &C::size).omit_if_absent(), field("font", &C::font).omit_if_absent(),
      field("sup", &C::sup).defaulted(), field("sub", &C::sub).defaulted());
}

constexpr auto json_record(const ParaFmt*) {
  return support::json::record<ParaFmt>("ParaFmt", field("line", &ParaFmt::line).defaulted(),
                                        field("shade", &ParaFmt::shade).omit_if_absent(),
                                        field("border", &ParaFmt::border).defaulted());
}

// A run as stored; its length is the file's and is checked against the text.
struct RunForm {
  std::uint64_t len = 0;
  CharFmt fmt;
};
constexpr auto json_record(const RunForm*) {
  return support::json::record<RunForm>("Run", field("len", &RunForm::len).defaulted(),
                                        field("fmt", &RunForm::fmt).defaulted());
}

// A paragraph as stored: its runs, its look only when not default.
struct ParagraphForm {
  std::string text;
  std::vector<RunForm> runs;
  ParaKind kind = ParaKind::Normal;
  ParaAlign align = ParaAlign::Left;
  std::uint8_t indent = 0;
  std::optional<ParaFmt> look;
};
constexpr auto json_record(const ParagraphForm*) {
  using P = ParagraphForm;
  return support::json::record<P>("Paragraph", field("text", &P::text).defaulted(), field("runs", &P::runs).defaulted(),
                                  field("kind", &P::kind).defaulted(), field("align", &P::align).defaulted(),
                                  field("indent", &P::indent).defaulted(), field("look", &P::look).omit_if_absent());
}

inline constexpr std::uint8_t MAX_INDENT = 8;

}  // namespace Velmic::doc

namespace Velmic::doc {
namespace {

// Shared bytes as one base64 string; reading gives a new buffer.
struct SharedBytesField {
  static void write(Writer& w, const SharedBytes& v) {
    static const Bytes NONE;
    support::base64::serialize(v ? *v : NONE, w);
  }
  static bool read(Reader& r, SharedBytes& v) {
    Bytes bytes;
    if (!support::base64::deserialize(r, bytes)) return false;
    v = std::make_shared<const Bytes>(std::move(bytes));
    return true;
  }
};

// A data source: any JSON value kept as it is; null reads as none.
struct SourceField {
  static void write(Writer& w, const std::shared_ptr<const nlohmann::json>& v) {
    support::json::write_generic(w, v ? *v : nlohmann::json());
  }
  static bool read(Reader& r, std::shared_ptr<const nlohmann::json>& v) {
    nlohmann::json value;
    if (!support::json::read_generic(r, value)) return false;
    v = value.is_null() ? nullptr : std::make_shared<const nlohmann::json>(std::move(value));
    return true;
  }
};

// A control range as A1 text; anything else is refused.
struct RangeField {
  static void write(Writer& w, const tabulex_core::addr::RangeRef& v) { w.string(v.a1()); }
  static bool read(Reader& r, tabulex_core::addr::RangeRef& v) {
    std::string text;
    if (!r.read_string(text, "a range such as \"A1:B2\"")) return false;
    auto range = tabulex_core::addr::RangeRef::parse(text);
    if (!range || range->end.row > tabulex_core::addr::MAX_ROW || range->end.col > tabulex_core::addr::MAX_COL) {
      return r.fail(fmt::format("invalid cell range `{}`", text));
    }
    v = *range;
    return true;
  }
};

}  // namespace

namespace control {
constexpr auto json_record(const control::List*) {
  using L = control::List;
  return support::json::record<L>("List", field("items", &L::items).defaulted(),
                                  field("ids", &L::ids).omit_if_absent());
}
constexpr auto json_record(const control::Date*) {
  return support::json::record<control::Date>("Date", field("time", &control::Date::time).defaulted());
}
constexpr auto json_record(const control::Spin*) {
  using S = control::Spin;
  return support::json::record<S>("Spin", field("min", &S::min).defaulted(), field("max", &S::max).defaulted(),
                                  field("step", &S::step).defaulted());
}
}  // namespace control
namespace fig {
constexpr auto json_record(const fig::Image*) {
  using I = fig::Image;
  return support::json::record<I>("Image", field("data", &I::data).with<SharedBytesField>().defaulted(),
                                  field("mime", &I::mime).defaulted());
}
constexpr auto json_record(const fig::Shape*) {
  using S = fig::Shape;
  return support::json::record<S>("Shape", field("kind", &S::kind).defaulted(), field("fill", &S::fill).defaulted(),
                                  field("line", &S::line).defaulted(), field("text", &S::text).defaulted());
}
constexpr auto json_record(const fig::Icon*) {
  using I = fig::Icon;
  return support::json::record<I>("Icon", field("name", &I::name).defaulted(), field("color", &I::color).defaulted());
}
}  // namespace fig

inline constexpr std::string_view CONTROL_NAMES[] = {"List", "Date", "Check", "Spin"};
inline constexpr std::string_view FIG_NAMES[] = {"Image", "Shape", "Icon"};
inline constexpr std::string_view BLOCK_NAMES[] = {"Text", "Sheet", "PageBreak", "Figure", "Word"};

}  // namespace Velmic::doc

template <>
struct support::json::Codec<Velmic::doc::ControlKind> {
  using T = Velmic::doc::ControlKind;
  static void write(Writer& w, const T& v) { TaggedVariant<T, 4>::write(w, v, Velmic::doc::CONTROL_NAMES); }
  static bool read(Reader& r, T& v) {
    return TaggedVariant<T, 4>::read(r, v, "ControlKind", Velmic::doc::CONTROL_NAMES);
  }
};
template <>
struct support::json::Codec<Velmic::doc::FigKind> {
  using T = Velmic::doc::FigKind;
  static void write(Writer& w, const T& v) { TaggedVariant<T, 3>::write(w, v, Velmic::doc::FIG_NAMES); }
  static bool read(Reader& r, T& v) { return TaggedVariant<T, 3>::read(r, v, "FigKind", Velmic::doc::FIG_NAMES); }
};

namespace Velmic::doc {

constexpr auto json_record(const CellControl*) {
  using C = CellControl;
  return support::json::record<C>("CellControl", field("range", &C::range).with<RangeField>(), field("kind", &C::kind));
}
constexpr auto json_record(const SheetView*) {
  using S = SheetView;
  return support::json::record<S>("SheetView", field("name", &S::name).defaulted(), field("rows", &S::rows).defaulted(),
                                  field("cols", &S::cols).defaulted(), field("controls", &S::controls).defaulted(),
                                  field("query", &S::query).omit_if_absent(),
                                  field("source", &S::source).with<SourceField>().defaulted().omit_if_absent());
}
constexpr auto json_record(const Book*) {
  using B = Book;
  return support::json::record<B>("Book", field("title", &B::title).defaulted(),
                                  field("sheets", &B::sheets).defaulted(), field("active", &B::active).defaulted(),
                                  field("wrap", &B::wrap).defaulted());
}
constexpr auto json_record(const Figure*) {
  using F = Figure;
  return support::json::record<F>("Figure", field("kind", &F::kind), field("width", &F::width).defaulted(),
                                  field("height", &F::height).defaulted(), field("align", &F::align).defaulted(),
                                  field("shade", &F::shade).omit_if_absent());
}
constexpr auto json_record(const WordBlock*) {
  using W = WordBlock;
  return support::json::record<W>("Word", field("docx", &W::docx).with<SharedBytesField>().defaulted(),
                                  field("page", &W::page).defaulted());
}

}  // namespace Velmic::doc

template <>
struct support::json::Codec<Velmic::doc::Paragraph> {
  using P = Velmic::doc::Paragraph;
  static void write(Writer& w, const P& p) {
    Velmic::doc::ParagraphForm form{p.text, {}, p.kind, p.align, p.indent, std::nullopt};
    if (!p.look.is_default()) form.look = p.look;
    form.runs.reserve(p.runs.size());
    for (const auto& run : p.runs) form.runs.push_back({run.len, run.fmt});
    Codec<Velmic::doc::ParagraphForm>::write(w, form);
  }
  static bool read(Reader& r, P& p) {
    Velmic::doc::ParagraphForm form;
    if (!Codec<Velmic::doc::ParagraphForm>::read(r, form)) return false;
    p.text = std::move(form.text);
    p.kind = form.kind;
    p.align = form.align;
    p.indent = std::min(form.indent, Velmic::doc::MAX_INDENT);
    p.look = form.look.value_or(Velmic::doc::ParaFmt{});
    // Run lengths come from the file: never past the text.
    std::size_t left = Velmic::doc::char_count(p.text);
    p.runs.clear();
    for (const auto& run : form.runs) {
      const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(run.len, left));
      p.runs.push_back({take, run.fmt});
      left -= take;
    }
    p.normalize();
    p.id = Velmic::doc::take_id();
    return true;
  }
};

template <>
struct support::json::Codec<Velmic::doc::Block> {
  using T = Velmic::doc::Block;
  static void write(Writer& w, const T& v) { TaggedVariant<T, 5>::write(w, v, Velmic::doc::BLOCK_NAMES); }
  static bool read(Reader& r, T& v) {
    if (!TaggedVariant<T, 5>::read(r, v, "Block", Velmic::doc::BLOCK_NAMES)) return false;
    if (auto* f = std::get_if<Velmic::doc::Figure>(&v)) f->id = Velmic::doc::take_id();
    if (auto* wb = std::get_if<Velmic::doc::WordBlock>(&v)) wb->id = Velmic::doc::take_id();
    if (auto* book = std::get_if<Velmic::doc::Book>(&v)) {
      if (book->sheets.empty()) return r.fail("a workbook block needs at least one sheet view");
      book->active = std::min(book->active, book->sheets.size() - 1);
    }
    return true;
  }
};

// A block list is written as the array of its blocks.
template <>
struct support::json::Codec<Velmic::doc::BlockList> {
  using T = Velmic::doc::BlockList;
  static void write(Writer& w, const T& v) { detail::write_elements<Velmic::doc::Block>(w, v); }
  static bool read(Reader& r, T& v) {
    std::vector<Velmic::doc::Block> blocks;
    if (!Codec<std::vector<Velmic::doc::Block>>::read(r, blocks)) return false;
    v.clear();
    for (auto& b : blocks) v.push_back(std::move(b));
    return true;
  }
};

namespace Velmic::doc {

constexpr auto json_record(const Page*) {
  return support::json::record<Page>("Page", field("name", &Page::name).defaulted(),
                                     field("blocks", &Page::blocks).defaulted());
}

namespace {

// The file's top level; the workbook is read into a plain record first.
struct FileForm {
  std::vector<Page> pages;
  std::size_t active = 0;
  tabulex_model::workbook::Workbook workbook = tabulex_model::workbook::Workbook::empty();
};

constexpr auto file_record() {
  return support::json::record<FileForm>("Document", field("pages", &FileForm::pages).defaulted(),
                                         field("active", &FileForm::active).defaulted(),
                                         field("workbook", &FileForm::workbook).defaulted());
}

}  // namespace

std::expected<std::string, std::string> write_native(const std::vector<Page>& pages, std::size_t active,
                                                     const tabulex_model::workbook::Workbook& wb) {
  std::string out;
  Writer w(out, support::json::Layout::Pretty);
  w.begin_object();
  w.key("pages");
  support::json::Codec<std::vector<Page>>::write(w, pages);
  w.key("active");
  w.u64(active);
  w.key("workbook");
  support::json::Codec<tabulex_model::workbook::Workbook>::write(w, wb);
  w.end_object();
  if (w.failed()) return std::unexpected(w.error()->to_string());
  return out;
}

std::expected<FileContent, std::string> read_native(std::string_view bytes) {
  static constexpr auto RECORD = file_record();
  Reader r = Reader::from_bytes(bytes);
  FileForm form;
  if (!RECORD.read(r, form) || !r.finish()) return std::unexpected(r.error().to_string());
  FileContent out;
  out.pages = std::move(form.pages);
  if (out.pages.empty()) out.pages.push_back(Page{"Documento1", {}});
  out.active = std::min(form.active, out.pages.size() - 1);
  for (auto& page : out.pages) {
    if (page.blocks.empty()) page.blocks.push_back(Paragraph::make());
    // Views are cut to what a view shows; only a book that needs it is copied.
    for (std::size_t i = 0; i < page.blocks.size(); ++i) {
      const auto* book = std::get_if<Book>(&page.blocks[i]);
      if (!book) continue;
      const bool over = std::any_of(book->sheets.begin(), book->sheets.end(), [](const SheetView& v) {
        return v.rows < 1 || v.cols < 1 || v.rows > VIEW_MAX_ROWS || v.cols > VIEW_MAX_COLS;
      });
      if (!over) continue;
      page.blocks.edit_as<Book>(i, [&](Book& b) {
        for (SheetView& v : b.sheets) out.views_capped = v.set_size(v.rows, v.cols) || out.views_capped;
      });
    }
  }
  if (!form.workbook.sheets.empty()) {
    form.workbook.active_sheet = std::min(form.workbook.active_sheet, form.workbook.sheets.size() - 1);
  } else {
    form.workbook.active_sheet = 0;
  }
  out.workbook = std::make_shared<const tabulex_model::workbook::Workbook>(std::move(form.workbook));
  return out;
}

}  // namespace Velmic::doc
