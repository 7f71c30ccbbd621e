// Index of sections: the context; shared strings; styles; one sheet's rows
// and cells; sheet names; defined names and print settings; the read itself.
#include "tabulex/xlsx/read.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/core/cell_error.hpp"
#include "tabulex/formula/adjust.hpp"
#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/parser.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/xlsx/fmla.hpp"
#include "tabulex/xlsx/package/package.hpp"
#include "tabulex/xlsx/styles.hpp"
#include "tabulex/xlsx/theme.hpp"
#include "tabulex/xlsx/write.hpp"
#include "tabulex/xlsx/xml/el.hpp"
#include "tabulex/xlsx/xml/text.hpp"

namespace tabulex_xlsx::read {
namespace {

using package::Rel;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::cell::Formula;
using tabulex_model::sheet::Sheet;
using tabulex_model::workbook::Workbook;

// Shared strings past this count or text size stop the read as too large.
constexpr std::size_t MAX_SHARED_STRINGS = 16'000'000;
constexpr std::uint64_t MAX_SHARED_TEXT = 1ull << 30;

struct Ctx {
  package::Package pkg;
  ReadReport report;
  std::vector<std::shared_ptr<const std::string>> sst;
  std::vector<tabulex_model::style::StyleId> style_ids;
  bool date1904 = false;
  std::uint64_t cells = 0;

  void warn(std::string_view w) { report.warn(w); }
  std::expected<std::optional<xml::El>, IoError> optional_xml(const std::string& name) {
    auto r = pkg.read_xml(name);
    if (!r) {
      if (r.error().kind == IoError::Kind::TooLarge) return std::unexpected(r.error());
      warn("skipped " + name + ": " + r.error().message);
      return std::optional<xml::El>{};
    }
    if (!*r) warn("missing part " + name);
    return r;
  }
};

const Rel* find_rel(const std::vector<Rel>& rels, std::string_view kind) {
  for (const auto& r : rels) {
    if (r.kind == kind) return &r;
  }
  return nullptr;
}

// ---- shared strings ----

std::expected<void, IoError> read_sst(Ctx& ctx, const std::string& name) {
  auto bytes = ctx.pkg.read_limited(name, package::PART_CAP);
  if (!bytes) return std::unexpected(bytes.error());
  if (!*bytes) {
    ctx.warn("missing part " + name);
    return {};
  }
  std::uint64_t text_bytes = 0;
  const auto r = xml::parse_streaming(**bytes, {"si"}, [&](xml::El si) -> std::expected<void, IoError> {
    auto text = xml::rich_text(si);
    text_bytes += text.size();
    if (ctx.sst.size() >= MAX_SHARED_STRINGS || text_bytes > MAX_SHARED_TEXT) {
      return std::unexpected(IoError::too_large("shared strings exceed " + std::to_string(MAX_SHARED_STRINGS) +
                                                " items or 1 GiB of text"));
    }
    ctx.sst.push_back(std::make_shared<const std::string>(std::move(text)));
    return {};
  });
  if (!r) {
    if (r.error().kind == IoError::Kind::TooLarge) return std::unexpected(r.error());
    ctx.warn("shared strings are damaged (" + r.error().message + "); kept " + std::to_string(ctx.sst.size()) +
             " strings");
  }
  return {};
}

// ---- one sheet ----

struct Shared {
  std::string text;
  std::shared_ptr<const tabulex_formula::ast::Expr> tree;
  std::uint32_t row = 0, col = 0;
};

struct RowState {
  std::vector<tabulex_core::addr::RangeRef> arrays;
  std::unordered_map<std::uint32_t, Shared> shared;
  std::uint64_t dropped = 0;
  std::uint32_t next_row = 0;
};

tabulex_model::style::StyleId style_of(const Ctx& ctx, const xml::El& el) {
  const auto s = el.attr_u32("s");
  return s && *s < ctx.style_ids.size() ? ctx.style_ids[*s] : 0;
}

// "YYYY-MM-DD", optionally followed by "THH:MM" or "THH:MM:SS" with a
// fraction of seconds, as a serial in the workbook's date system.
std::optional<double> iso_serial(std::string_view s, bool date1904) {
  const auto digits = [&](std::size_t at, std::size_t n) -> std::optional<int> {
    if (at + n > s.size()) return std::nullopt;
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      if (!support::text::is_digit(s[i])) return std::nullopt;
      v = v * 10 + (s[i] - '0');
    }
    return v;
  };
  const auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
  if (!y || !m || !d || s[4] != '-' || s[7] != '-') return std::nullopt;
  const auto system = date1904 ? tabulex_core::date::DateSystem::D1904 : tabulex_core::date::DateSystem::D1900;
  const auto day = tabulex_core::date::serial_from_ymd(system, *y, *m, *d);
  if (!day || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
  if (s.size() == 10) return *day;
  const auto h = digits(11, 2), mi = digits(14, 2);
  if (s[10] != 'T' || !h || !mi || s.size() < 16 || s[13] != ':' || *h > 23 || *mi > 59) return std::nullopt;
  double sec = 0;
  if (s.size() > 16) {
    if (s[16] != ':') return std::nullopt;
    const auto whole = digits(17, 2);
    if (!whole || *whole > 59) return std::nullopt;
    sec = *whole;
    if (s.size() > 19) {
      const auto frac = xml::read_f64("0" + std::string(s.substr(19)));
      if (s[19] != '.' || !frac) return std::nullopt;
      sec += *frac;
    }
  }
  return *day + (*h * 3600.0 + *mi * 60.0 + sec) / 86400.0;
}

Value cached_value(Ctx& ctx, const xml::El& c) {
  const xml::El* v = c.child("v");
  const std::string* t = c.attr("t");
  const std::string_view type = t ? std::string_view(*t) : "n";
  const std::string_view raw = v ? std::string_view(v->text) : std::string_view{};
  const std::string_view trimmed = support::text::trim(raw);
  if (type == "inlineStr") {
    if (const xml::El* is = c.child("is")) return Value::text(xml::rich_text(*is));
    return v ? Value::text(xml::decode_xstring(raw)) : Value::empty();
  }
  if (!v) return Value::empty();
  if (type == "str") return Value::text(xml::decode_xstring(raw));
  if (type == "b") return Value::boolean(trimmed == "true" || trimmed == "TRUE" || trimmed == "1");
  if (type == "e") {
    return Value::error(tabulex_core::value::parse_cell_error(trimmed).value_or(tabulex_core::value::CellError::Value));
  }
  if (type == "s") {
    std::string_view digits = trimmed;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), support::text::is_digit)) return Value::empty();
    // Compared in 64 bits, so an index of 2^32 never wraps to string 0.
    std::uint64_t index = 0;
    for (char d : digits) {
      if (index > (UINT64_MAX - 9) / 10) return Value::empty();
      index = index * 10 + static_cast<std::uint64_t>(d - '0');
    }
    if (index >= ctx.sst.size()) {
      ctx.warn("some cells refer to missing shared strings");
      return Value::empty();
    }
    return Value::text(ctx.sst[index]);
  }
  if (type == "d") {
    if (trimmed.empty()) return Value::empty();
    const auto serial = iso_serial(trimmed, ctx.date1904);
    if (!serial) {
      ctx.warn("some date cells could not be read");
      return Value::empty();
    }
    if (!std::isfinite(*serial)) return Value::error(tabulex_core::value::CellError::Num);
    return Value::number(*serial == 0 ? 0.0 : *serial);
  }
  if (trimmed.empty()) return Value::empty();
  const auto n = xml::read_f64(trimmed);
  if (!n) {
    ctx.warn("some numeric cells could not be read");
    return Value::empty();
  }
  return Value::number(*n == 0 ? 0.0 : *n);
}

std::shared_ptr<const Formula> read_formula(Ctx& ctx, RowState& st, const xml::El& f, std::uint32_t row,
                                            std::uint32_t col, bool dynamic) {
  const std::string text = fmla::from_file(support::text::trim(f.text));
  const std::string* kind = f.attr("t");
  const std::string_view t = kind ? std::string_view(*kind) : "normal";
  if (t == "array") {
    if (text.empty()) return nullptr;
    const auto* ref = f.attr("ref");
    auto range = ref ? tabulex_core::addr::RangeRef::parse(*ref) : std::nullopt;
    if (!range) range = tabulex_core::addr::RangeRef::cell({row, col});
    if (!(range->start == range->end)) st.arrays.push_back(*range);
    Formula formula(text);
    if (!dynamic) formula.array = range;
    return std::make_shared<const Formula>(std::move(formula));
  }
  if (t == "shared") {
    const auto si = f.attr_u32("si");
    if (!si) return nullptr;
    if (!text.empty()) {
      auto formula = std::make_shared<const Formula>(Formula(text));
      st.shared[*si] = Shared{text, formula->parsed, row, col};
      return formula;
    }
    const auto it = st.shared.find(*si);
    if (it == st.shared.end()) {
      ctx.warn("a shared formula refers to a missing master cell; kept the cached value");
      return nullptr;
    }
    if (!it->second.tree) return std::make_shared<const Formula>(Formula(it->second.text));
    auto moved =
        tabulex_formula::adjust::shift_relative(*it->second.tree, static_cast<std::int64_t>(row) - it->second.row,
                                                static_cast<std::int64_t>(col) - it->second.col);
    return std::make_shared<const Formula>(Formula::from_expr(std::move(moved)));
  }
  if (t == "dataTable") {
    ctx.warn("what-if data tables are not supported; kept their values");
    return nullptr;
  }
  if (text.empty()) return nullptr;
  return std::make_shared<const Formula>(Formula(text));
}

std::expected<void, IoError> read_row(Ctx& ctx, RowState& st, Sheet& sheet, const xml::El& row) {
  std::uint32_t r = 0;
  if (const auto given = row.attr_u32("r")) {
    if (*given == 0 || *given > 1'048'576) {
      ++st.dropped;
      return {};
    }
    r = *given - 1;
  } else {
    if (st.next_row >= 1'048'576) {
      ++st.dropped;
      return {};
    }
    r = st.next_row;
  }
  st.next_row = r + 1;
  tabulex_model::features::LineInfo info;
  if (const auto ht = row.attr_f64("ht")) {
    const float h = *ht > 0 ? static_cast<float>(std::min(*ht, 409.5) * 4.0 / 3.0) : 0.0f;
    if (row.attr_bool("customHeight").value_or(false)) {
      info.size = h;
      info.custom = true;
    } else if (std::fabs(h - 20.0f) > 0.5f) {
      info.size = h;
    }
  }
  info.hidden = row.attr_bool("hidden").value_or(false);
  info.outline = static_cast<std::uint8_t>(std::min<std::uint32_t>(row.attr_u32("outlineLevel").value_or(0), 7));
  info.collapsed = row.attr_bool("collapsed").value_or(false);
  if (row.attr_bool("customFormat").value_or(false) && row.attr("s")) info.style = style_of(ctx, row);
  if (info.custom || info.hidden || info.outline || info.size || info.style || info.collapsed) sheet.rows[r] = info;

  std::uint32_t col = 0;
  for (const auto& c : row.children) {
    if (c.name != "c") continue;
    tabulex_core::addr::CellRef at{r, col};
    if (const auto* ref = c.attr("r")) {
      const auto parsed = tabulex_core::addr::CellRef::parse(support::text::trim(*ref));
      if (!parsed) {
        ++st.dropped;
        continue;
      }
      at = *parsed;
    }
    if (at.col >= 16'384 || at.row >= 1'048'576) {
      ++st.dropped;
      continue;
    }
    col = at.col + 1;
    if (++ctx.cells > CELL_BUDGET) {
      return std::unexpected(IoError::too_large("more than " + std::to_string(CELL_BUDGET) + " cells"));
    }
    Cell cell;
    cell.style = style_of(ctx, c);
    cell.value = cached_value(ctx, c);
    if (const xml::El* f = c.child("f")) cell.formula = read_formula(ctx, st, *f, at.row, at.col, c.attr("cm"));
    if (!cell.formula) {
      for (const auto& a : st.arrays) {
        const bool inside =
            at.row >= a.start.row && at.row <= a.end.row && at.col >= a.start.col && at.col <= a.end.col;
        if (inside && !(at == a.start)) {
          cell.value = Value::empty();
          break;
        }
      }
    }
    sheet.set_cell(at.row, at.col, std::move(cell));
  }
  return {};
}

std::expected<Sheet, IoError> read_sheet(Ctx& ctx, const std::string& part, const std::string& name) {
  auto bytes = ctx.pkg.read(part);
  if (!bytes) return std::unexpected(bytes.error());
  if (!*bytes) return std::unexpected(IoError::invalid("missing part " + part));
  Sheet sheet(name);
  RowState st;
  const auto root = xml::parse_streaming(**bytes, {"row"}, [&](xml::El row) { return read_row(ctx, st, sheet, row); });
  if (!root) {
    if (root.error().kind == IoError::Kind::Xml)
      return std::unexpected(IoError::xml(part + ": " + root.error().message));
    return std::unexpected(root.error());
  }
  return sheet;
}

// ---- names ----

std::string unique_name(const Workbook& wb, std::string_view raw, std::size_t p) {
  std::string name;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < raw.size() && chars < 31;) {
    const std::size_t start = i;
    support::utf8::decode(raw, i);
    const std::string_view ch = raw.substr(start, i - start);
    if (ch.size() == 1 && std::string_view("*/:?[\\]").find(ch[0]) != std::string_view::npos) continue;
    name += ch;
    ++chars;
  }
  if (support::text::trim(name).empty()) name = "Sheet" + std::to_string(p + 1);
  if (!wb.sheet_index(name)) return name;
  std::string stem;
  chars = 0;
  for (std::size_t i = 0; i < name.size() && chars < 25; ++chars) {
    const std::size_t start = i;
    support::utf8::decode(name, i);
    stem += name.substr(start, i - start);
  }
  for (std::uint64_t k = 2;; ++k) {
    std::string candidate = stem + " (" + std::to_string(k) + ")";
    if (!wb.sheet_index(candidate)) return candidate;
  }
}

std::string strip_sheet(std::string_view piece) {
  piece = support::text::trim(piece);
  if (const auto bang = piece.rfind('!'); bang != std::string_view::npos) piece = piece.substr(bang + 1);
  std::string out;
  for (char c : piece) {
    if (c != '$') out += c;
  }
  return out;
}

std::optional<std::uint32_t> plain_u32(std::string_view s) {
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty() || !std::all_of(s.begin(), s.end(), support::text::is_digit)) return std::nullopt;
  return xml::read_u32(s);
}

std::optional<std::uint32_t> column_letters(std::string_view s) {
  if (s.empty() || s.size() > 3 || !std::all_of(s.begin(), s.end(), support::text::is_alpha)) return std::nullopt;
  std::uint32_t v = 0;
  for (char c : s) v = v * 26 + static_cast<std::uint32_t>(support::text::ascii_upper(c) - 'A' + 1);
  return v - 1;
}

}  // namespace

std::optional<tabulex_core::addr::RangeRef> parse_print_area(std::string_view text) {
  if (const auto comma = text.find(','); comma != std::string_view::npos) text = text.substr(0, comma);
  return tabulex_core::addr::RangeRef::parse(strip_sheet(text));
}

std::pair<std::optional<std::pair<std::uint32_t, std::uint32_t>>,
          std::optional<std::pair<std::uint32_t, std::uint32_t>>>
parse_print_titles(std::string_view text) {
  std::optional<std::pair<std::uint32_t, std::uint32_t>> rows, cols;
  std::size_t i = 0;
  while (i <= text.size()) {
    const auto comma = text.find(',', i);
    const std::string piece =
        strip_sheet(text.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
    i = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    const auto colon = piece.find(':');
    if (colon == std::string::npos) continue;
    const std::string_view left = std::string_view(piece).substr(0, colon);
    const std::string_view right = std::string_view(piece).substr(colon + 1);
    const auto l = plain_u32(left), r = plain_u32(right);
    if (l && r) {
      if (*r <= 1'048'576 && *l >= 1 && *l <= *r) rows = std::pair{*l - 1, *r - 1};
      continue;
    }
    const auto lc = column_letters(left), rc = column_letters(right);
    if (lc && rc && *lc < 16'384 && *rc < 16'384 && *lc <= *rc) cols = std::pair{*lc, *rc};
  }
  return {rows, cols};
}

std::expected<std::pair<Workbook, ReadReport>, IoError> read_xlsx(std::string_view bytes) {
  auto opened = package::Package::open(bytes);
  if (!opened) return std::unexpected(opened.error());
  Ctx ctx{std::move(*opened)};
  const auto pkg_rels = ctx.pkg.rels("");
  if (!pkg_rels) return std::unexpected(pkg_rels.error());
  const Rel* office = find_rel(*pkg_rels, "officeDocument");
  std::string book_name = office ? office->target : "xl/workbook.xml";
  auto book = ctx.pkg.read_xml(book_name);
  if (!book) return std::unexpected(book.error());
  if (!*book) {
    if (ctx.pkg.has("xl/workbook.xml") && book_name != "xl/workbook.xml") {
      book_name = "xl/workbook.xml";
      book = ctx.pkg.read_xml(book_name);
      if (!book) return std::unexpected(book.error());
      if (!*book) return std::unexpected(IoError::invalid("no workbook part"));
    } else {
      return std::unexpected(
          IoError::invalid(ctx.pkg.has("content.xml") ? "this is an OpenDocument file, not XLSX" : "no workbook part"));
    }
  }
  const xml::El& root = **book;
  if (root.name != "workbook") {
    return std::unexpected(IoError::invalid("unexpected root element <" + root.name + "> in workbook part"));
  }
  const auto rels = ctx.pkg.rels(book_name);
  if (!rels) return std::unexpected(rels.error());

  Workbook wb = Workbook::empty();
  std::vector<bool> checkbox;
  if (const Rel* r = find_rel(*rels, "FeaturePropertyBag")) {
    auto el = ctx.optional_xml(r->target);
    if (!el) return std::unexpected(el.error());
    if (*el) checkbox = feature_bags::checkbox_complements(**el);
  }
  tabulex_model::style::StyleTable table;
  if (const Rel* r = find_rel(*rels, "styles")) {
    auto el = ctx.optional_xml(r->target);
    if (!el) return std::unexpected(el.error());
    if (*el) {
      auto in = styles::read_styles(**el, checkbox);
      wb.cell_styles = std::move(in.named);
      if (!in.cell_xfs.empty()) {
        tabulex_model::style::Style first;
        first.font = in.cell_xfs[0].font;
        table = tabulex_model::style::StyleTable::with_default(first);
        ctx.style_ids.push_back(0);
        for (std::size_t i = 1; i < in.cell_xfs.size(); ++i) ctx.style_ids.push_back(table.intern(in.cell_xfs[i]));
      }
    }
  } else {
    ctx.warn("no styles part");
  }
  if (const Rel* r = find_rel(*rels, "theme")) {
    auto el = ctx.optional_xml(r->target);
    if (!el) return std::unexpected(el.error());
    if (*el) wb.theme = theme::read_theme(**el);
  }
  if (const Rel* r = find_rel(*rels, "sharedStrings")) {
    if (auto s = read_sst(ctx, r->target); !s) return std::unexpected(s.error());
  }

  if (const xml::El* pr = root.child("workbookPr")) ctx.date1904 = pr->attr_bool("date1904").value_or(false);
  wb.date_system = ctx.date1904 ? tabulex_core::date::DateSystem::D1904 : tabulex_core::date::DateSystem::D1900;
  if (const xml::El* calc = root.child("calcPr")) {
    using tabulex_model::workbook::CalcMode;
    const auto* mode = calc->attr("calcMode");
    wb.calc.mode = mode && *mode == "autoNoTable" ? CalcMode::AutomaticExceptTables
                   : mode && *mode == "manual"    ? CalcMode::Manual
                                                  : CalcMode::Automatic;
    wb.calc.iterative = calc->attr_bool("iterate").value_or(false);
    if (const auto n = calc->attr_u32("iterateCount")) wb.calc.set_max_iterations(*n);
    if (const auto d = calc->attr_f64("iterateDelta")) wb.calc.max_change = std::fabs(*d);
    wb.calc.precision_as_displayed = calc->attr_bool("fullPrecision") == false;
  }
  if (const xml::El* prot = root.child("workbookProtection")) {
    wb.protected_structure = prot->attr_bool("lockStructure").value_or(false);
  }
  std::uint32_t active_tab = 0;
  if (const xml::El* view = root.path({"bookViews", "workbookView"}))
    active_tab = view->attr_u32("activeTab").value_or(0);

  std::vector<std::optional<std::size_t>> sheet_map;
  if (const xml::El* sheets = root.child("sheets")) {
    std::size_t p = 0;
    for (const auto* s : sheets->kids("sheet")) {
      const std::string name = s->attr("name") ? *s->attr("name") : std::string();
      const auto* id = s->attr("id");
      const Rel* rel = nullptr;
      if (id) {
        for (const auto& r : *rels) {
          if (r.id == *id) {
            rel = &r;
            break;
          }
        }
      }
      sheet_map.push_back(std::nullopt);
      if (!rel) {
        ctx.warn("sheet \"" + name + "\" has no part; skipped");
      } else if (rel->kind == "chartsheet") {
      } else if (rel->kind != "worksheet") {
        ctx.warn("sheet \"" + name + "\" is a " + rel->kind + " and was skipped");
      } else {
        const std::string unique = unique_name(wb, name, p);
        auto sheet = read_sheet(ctx, rel->target, unique);
        if (!sheet) {
          if (sheet.error().kind == IoError::Kind::TooLarge) return std::unexpected(sheet.error());
          ctx.warn("sheet \"" + unique + "\" could not be read: " + sheet.error().message);
          sheet = Sheet(unique);
        }
        const auto* state = s->attr("state");
        using tabulex_model::sheet::Visibility;
        sheet->visibility = state && *state == "hidden"       ? Visibility::Hidden
                            : state && *state == "veryHidden" ? Visibility::VeryHidden
                                                              : Visibility::Visible;
        sheet_map.back() = wb.sheets.size();
        wb.sheets.push_back(std::make_shared<const Sheet>(std::move(*sheet)));
      }
      ++p;
    }
  }
  if (wb.sheets.empty()) {
    ctx.warn("the workbook has no worksheets; added an empty sheet");
    wb.sheets.push_back(std::make_shared<const Sheet>(Sheet("Sheet1")));
  }
  wb.active_sheet = active_tab < sheet_map.size() && sheet_map[active_tab] ? *sheet_map[active_tab] : 0;

  if (const xml::El* names = root.child("definedNames")) {
    for (const auto* dn : names->kids("definedName")) {
      const auto* name = dn->attr("name");
      if (!name) continue;
      std::optional<std::size_t> scope;
      if (const auto local = dn->attr_u32("localSheetId")) {
        if (*local >= sheet_map.size() || !sheet_map[*local]) continue;
        scope = sheet_map[*local];
      }
      const std::string_view raw = support::text::trim(dn->text);
      std::string lower(*name);
      for (char& c : lower) c = support::text::ascii_lower(c);
      if (lower == "_xlnm._filterdatabase" || lower.starts_with("_xlchart.")) continue;
      if (lower == "_xlnm.print_area") {
        if (scope) wb.sheet_mut(*scope)->print.print_area = parse_print_area(raw);
        continue;
      }
      if (lower == "_xlnm.print_titles") {
        if (scope) {
          const auto [rows, cols] = parse_print_titles(raw);
          auto* sheet = wb.sheet_mut(*scope);
          sheet->print.title_rows = rows;
          sheet->print.title_cols = cols;
        }
        continue;
      }
      tabulex_model::workbook::DefinedName out;
      out.name = *name;
      out.scope = scope;
      out.formula = fmla::from_file(raw);
      out.comment = dn->attr("comment") ? *dn->attr("comment") : std::string();
      out.hidden = dn->attr_bool("hidden").value_or(false);
      wb.names.push_back(std::move(out));
    }
  }

  const auto text_of = [](const xml::El& el, std::string_view child) {
    const xml::El* c = el.child(child);
    return c ? c->text : std::string();
  };
  if (const Rel* r = find_rel(*pkg_rels, "core-properties")) {
    if (auto el = ctx.pkg.read_xml(r->target); el && *el) {
      wb.props.title = text_of(**el, "title");
      wb.props.subject = text_of(**el, "subject");
      wb.props.author = text_of(**el, "creator");
      wb.props.keywords = text_of(**el, "keywords");
      wb.props.description = text_of(**el, "description");
    }
  }
  if (const Rel* r = find_rel(*pkg_rels, "extended-properties")) {
    if (auto el = ctx.pkg.read_xml(r->target); el && *el) wb.props.company = text_of(**el, "Company");
  }
  if (const Rel* r = find_rel(*rels, "vbaProject")) {
    auto vba = ctx.pkg.read_limited(r->target, package::PART_CAP);
    if (!vba) {
      if (vba.error().kind == IoError::Kind::TooLarge) return std::unexpected(vba.error());
      ctx.warn("macros (VBA project) could not be read and were dropped: " + vba.error().message);
    } else if (!*vba) {
      ctx.warn("macros (VBA project) reference a missing part and were dropped");
    } else {
      wb.vba_project = std::vector<std::uint8_t>((*vba)->begin(), (*vba)->end());
      ctx.warn("macros (VBA project) were kept but not executed");
    }
  }
  wb.apply_name_call_case();
  wb.styles = std::move(table);
  return std::pair{std::move(wb), std::move(ctx.report)};
}

}  // namespace tabulex_xlsx::read

namespace tabulex_xlsx {

std::expected<std::pair<tabulex_model::workbook::Workbook, ReadReport>, IoError> read_xlsx(std::string_view bytes) {
  return read::read_xlsx(bytes);
}

std::expected<std::string, IoError> write_xlsx_as(const tabulex_model::workbook::Workbook& wb, XlsxKind kind) {
  return write::write_xlsx(wb, kind);
}

}  // namespace tabulex_xlsx
