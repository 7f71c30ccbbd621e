// Reference adjustment. Coordinates are computed in 64-bit signed arithmetic
// and checked against the sheet before they are stored, so no row or column
// ever wraps. Absolute and relative parts move alike under structural edits;
// only copying (shift_relative) tells them apart.
#include "tabulex/formula/adjust.hpp"

#include <algorithm>
#include <limits>

#include "support/text.hpp"
#include "tabulex/formula/tree_walk.hpp"

namespace tabulex_formula::adjust {

namespace {

using namespace ast;
namespace addr = tabulex_core::addr;
using support::text::iequals_ascii;

constexpr int64_t last_line(bool cols) { return cols ? addr::MAX_COL : addr::MAX_ROW; }

// The two coordinates of a reference along one axis, with write-back, so one
// line rule serves cells, ranges, whole rows and whole columns.
struct Axis {
  uint32_t* a = nullptr;
  uint32_t* b = nullptr;  // null for a single cell
};

// The coordinates of `ref` that an edit of rows (or columns) moves; none when
// the edit leaves this shape alone (whole columns under row edits and so on).
std::optional<Axis> axis_of(RefKind& kind, bool cols) {
  return std::visit(
      [&](auto& k) -> std::optional<Axis> {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, RefKind::Cell>) {
          return Axis{cols ? &k.anchor.col : &k.anchor.row, nullptr};
        } else if constexpr (std::is_same_v<K, RefKind::Range>) {
          return cols ? Axis{&k.first.col, &k.second.col} : Axis{&k.first.row, &k.second.row};
        } else if constexpr (std::is_same_v<K, RefKind::Rows>) {
          if (cols) return std::nullopt;
          return Axis{&k.first, &k.last};
        } else {
          if (!cols) return std::nullopt;
          return Axis{&k.first, &k.last};
        }
      },
      kind.v);
}

bool insert_lines(RefKind& kind, int64_t at, int64_t count, bool cols) {
  auto axis = axis_of(kind, cols);
  if (!axis) return true;
  const int64_t last = last_line(cols);
  if (!axis->b) {
    int64_t v = *axis->a;
    if (v >= at) v += count;
    if (v > last) return false;
    *axis->a = static_cast<uint32_t>(v);
    return true;
  }
  const int64_t lo = std::min(*axis->a, *axis->b);
  const int64_t hi = std::max(*axis->a, *axis->b);
  const int64_t lo2 = lo >= at ? lo + count : lo;
  const int64_t hi2 = std::min(hi >= at ? hi + count : hi, last);
  if (lo2 > hi2) return false;
  *axis->a = static_cast<uint32_t>(lo2);
  *axis->b = static_cast<uint32_t>(hi2);
  return true;
}

bool delete_lines(RefKind& kind, int64_t at, int64_t count, bool cols) {
  auto axis = axis_of(kind, cols);
  if (!axis) return true;
  const int64_t end = std::min<int64_t>(at + count, std::numeric_limits<uint32_t>::max());
  if (!axis->b) {
    const int64_t v = *axis->a;
    if (v < at) return true;
    if (v < end) return false;
    *axis->a = static_cast<uint32_t>(v - count);
    return true;
  }
  const int64_t lo = std::min(*axis->a, *axis->b);
  const int64_t hi = std::max(*axis->a, *axis->b);
  if (lo >= at && hi < end) return false;
  const int64_t lo2 = lo < at ? lo : lo < end ? at : lo - count;
  int64_t hi2 = hi < at ? hi : hi < end ? std::max<int64_t>(at - 1, 0) : hi - count;
  hi2 = std::max(hi2, lo2);
  *axis->a = static_cast<uint32_t>(lo2);
  *axis->b = static_cast<uint32_t>(hi2);
  return true;
}

bool contains(const addr::RangeRef& outer, const addr::RangeRef& inner) {
  return inner.start.row >= outer.start.row && inner.end.row <= outer.end.row && inner.start.col >= outer.start.col &&
         inner.end.col <= outer.end.col;
}

// v + d when it stays within 0..last.
std::optional<uint32_t> moved(uint32_t v, int64_t d, int64_t last) {
  int64_t r = 0;
  if (__builtin_add_overflow(static_cast<int64_t>(v), d, &r) || r < 0 || r > last) return std::nullopt;
  return static_cast<uint32_t>(r);
}

// Moves every coordinate, or only the relative ones; false when one leaves the sheet.
bool shift(RefKind& kind, int64_t dr, int64_t dc, bool relative_only) {
  auto step = [&](uint32_t& v, bool abs, int64_t d, int64_t last) {
    if (relative_only && abs) return true;
    auto r = moved(v, d, last);
    if (!r) return false;
    v = *r;
    return true;
  };
  auto anchor = [&](Anchor& a) {
    return step(a.row, a.row_abs, dr, addr::MAX_ROW) && step(a.col, a.col_abs, dc, addr::MAX_COL);
  };
  return std::visit(
      [&](auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, RefKind::Cell>) {
          return anchor(k.anchor);
        } else if constexpr (std::is_same_v<K, RefKind::Range>) {
          return anchor(k.first) && anchor(k.second);
        } else if constexpr (std::is_same_v<K, RefKind::Rows>) {
          return step(k.first, k.first_abs, dr, addr::MAX_ROW) && step(k.last, k.last_abs, dr, addr::MAX_ROW);
        } else {
          return step(k.first, k.first_abs, dc, addr::MAX_COL) && step(k.last, k.last_abs, dc, addr::MAX_COL);
        }
      },
      kind.v);
}

uint32_t wrapped(uint32_t v, int64_t d, int64_t size) {
  const int64_t r = (static_cast<int64_t>(v) + d % size) % size;
  return static_cast<uint32_t>(r < 0 ? r + size : r);
}

void shift_wrapping(RefKind& kind, int64_t dr, int64_t dc) {
  constexpr int64_t ROWS = int64_t{addr::MAX_ROW} + 1;
  constexpr int64_t COLS = int64_t{addr::MAX_COL} + 1;
  auto anchor = [&](Anchor& a) {
    if (!a.row_abs) a.row = wrapped(a.row, dr, ROWS);
    if (!a.col_abs) a.col = wrapped(a.col, dc, COLS);
  };
  std::visit(
      [&](auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, RefKind::Cell>) {
          anchor(k.anchor);
        } else if constexpr (std::is_same_v<K, RefKind::Range>) {
          anchor(k.first);
          anchor(k.second);
        } else {
          const bool rows = std::is_same_v<K, RefKind::Rows>;
          const int64_t d = rows ? dr : dc;
          const int64_t size = rows ? ROWS : COLS;
          if (!k.first_abs) k.first = wrapped(k.first, d, size);
          if (!k.last_abs) k.last = wrapped(k.last, d, size);
        }
      },
      kind.v);
}

uint32_t line_count(uint32_t first, uint32_t last) { return last >= first ? last - first + 1 : 0; }

// Applies `f` to every Ref node in place; `f` returns the replacement
// reference or none for #REF!. Other nodes are left as they are.
template <class F>
Expr map_refs(Expr expr, F&& f) {
  for_each_ref(expr, [&](Expr& node, Reference& ref) {
    std::optional<Reference> out = f(std::move(ref));
    if (out)
      ref = std::move(*out);
    else
      node = Expr::error(CellError::Ref);
  });
  return expr;
}

// Applies a structural edit to the shape of a reference; false when the edit
// destroys it. The sheet selection is left to the caller.
bool edit_kind(RefKind& kind, const Edit& edit) {
  return std::visit(
      [&](const auto& e) -> bool {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, Edit::InsertLines>) {
          return insert_lines(kind, e.at, e.count, e.cols);
        } else if constexpr (std::is_same_v<E, Edit::DeleteLines>) {
          return delete_lines(kind, e.at, e.count, e.cols);
        } else if constexpr (std::is_same_v<E, Edit::Move> || std::is_same_v<E, Edit::MoveToSheet>) {
          if (!contains(e.src, kind.range())) return true;
          const int64_t dr = int64_t{e.dest.row} - e.src.start.row;
          const int64_t dc = int64_t{e.dest.col} - e.src.start.col;
          return shift(kind, dr, dc, false);
        } else {
          const auto r = kind.range();
          const auto& band = e.range;
          const bool inside = e.cols ? (r.start.row >= band.start.row && r.end.row <= band.end.row)
                                     : (r.start.col >= band.start.col && r.end.col <= band.end.col);
          if (!inside) return true;
          const uint32_t at = e.cols ? band.start.col : band.start.row;
          const uint32_t count =
              e.cols ? line_count(band.start.col, band.end.col) : line_count(band.start.row, band.end.row);
          constexpr bool inserting = std::is_same_v<E, Edit::InsertCells>;
          return inserting ? insert_lines(kind, at, count, e.cols) : delete_lines(kind, at, count, e.cols);
        }
      },
      edit.v);
}

// adjust_ref on the reference itself; false when the edit destroys it.
bool adjust_in_place(Reference& ref, const Edit& edit) {
  const auto* to_sheet = std::get_if<Edit::MoveToSheet>(&edit.v);
  const bool lands_elsewhere = to_sheet && contains(to_sheet->src, ref.range());
  if (!edit_kind(ref.kind, edit)) return false;
  if (lands_elsewhere) ref.sheet = SheetSel::sheet(to_sheet->sheet);
  return true;
}

// The edit rewrites the reference: moves it, reorders its ends or destroys it.
bool changes(const Reference& ref, const Edit& edit) {
  if (std::holds_alternative<Edit::MoveToSheet>(edit.v)) {
    Reference out = ref;
    return !adjust_in_place(out, edit) || !(out == ref);
  }
  RefKind kind = ref.kind;
  return !edit_kind(kind, edit) || !(kind == ref.kind);
}

// The reference lies on the edited sheet: spans of sheets never do.
bool on_edited_sheet(const Reference& ref, bool own_sheet_edited, std::string_view edited_sheet) {
  if (ref.sheet.is_current()) return own_sheet_edited;
  if (const auto* s = std::get_if<SheetSel::Sheet>(&ref.sheet.v)) return iequals_ascii(s->name, edited_sheet);
  return false;
}

std::optional<size_t> position_of(std::span<const std::string> sheets, std::string_view name) {
  for (size_t i = 0; i < sheets.size(); ++i)
    if (iequals_ascii(sheets[i], name)) return i;
  return std::nullopt;
}

}  // namespace

std::optional<Reference> adjust_ref(Reference ref, const Edit& edit) {
  if (!adjust_in_place(ref, edit)) return std::nullopt;
  return ref;
}

Expr adjust(Expr expr, std::string_view formula_sheet, std::string_view edited_sheet, const Edit& edit) {
  const bool own_sheet_edited = iequals_ascii(formula_sheet, edited_sheet);
  for_each_ref(expr, [&](Expr& node, Reference& ref) {
    if (on_edited_sheet(ref, own_sheet_edited, edited_sheet) && !adjust_in_place(ref, edit))
      node = Expr::error(CellError::Ref);
  });
  return expr;
}

std::optional<Expr> adjust_if_changed(const Expr& expr, std::string_view formula_sheet, std::string_view edited_sheet,
                                      const Edit& edit) {
  const bool own_sheet_edited = iequals_ascii(formula_sheet, edited_sheet);
  bool changed = false;
  for_each_ref(expr, [&](const Expr&, const Reference& ref) {
    changed = changed || (on_edited_sheet(ref, own_sheet_edited, edited_sheet) && changes(ref, edit));
  });
  if (!changed) return std::nullopt;
  return adjust(Expr(expr), formula_sheet, edited_sheet, edit);
}

Expr shift_relative(Expr expr, int64_t d_row, int64_t d_col) {
  return map_refs(std::move(expr), [&](Reference ref) -> std::optional<Reference> {
    if (!shift(ref.kind, d_row, d_col, true)) return std::nullopt;
    return ref;
  });
}

Expr shift_relative_wrapping(Expr expr, int64_t d_row, int64_t d_col) {
  return map_refs(std::move(expr), [&](Reference ref) -> std::optional<Reference> {
    shift_wrapping(ref.kind, d_row, d_col);
    return ref;
  });
}

bool has_relative_refs(const Expr& expr) {
  bool found = false;
  expr.walk([&](const Expr& e) {
    const auto* r = e.get<Ref>();
    if (!r || found) return;
    std::visit(
        [&](const auto& k) {
          using K = std::decay_t<decltype(k)>;
          if constexpr (std::is_same_v<K, RefKind::Cell>) {
            found = !k.anchor.row_abs || !k.anchor.col_abs;
          } else if constexpr (std::is_same_v<K, RefKind::Range>) {
            found = !k.first.row_abs || !k.first.col_abs || !k.second.row_abs || !k.second.col_abs;
          } else {
            found = !k.first_abs || !k.last_abs;
          }
        },
        r->ref.kind.v);
  });
  return found;
}

Expr rename_sheet(Expr expr, std::string_view old_name, std::string_view new_name) {
  return std::move(expr).map([&](Expr e) -> Expr {
    if (auto* r = e.get<Ref>()) {
      if (auto* s = std::get_if<SheetSel::Sheet>(&r->ref.sheet.v)) {
        if (iequals_ascii(s->name, old_name)) s->name = std::string(new_name);
      } else if (auto* span = std::get_if<SheetSel::Span>(&r->ref.sheet.v)) {
        if (iequals_ascii(span->first, old_name)) span->first = std::string(new_name);
        if (iequals_ascii(span->last, old_name)) span->last = std::string(new_name);
      }
    } else if (auto* n = e.get<Name>()) {
      const std::string_view text = n->name;
      if (text.size() > old_name.size() && text[old_name.size()] == '!' &&
          iequals_ascii(text.substr(0, old_name.size()), old_name))
        n->name = std::string(new_name) + std::string(text.substr(old_name.size()));
    }
    return e;
  });
}

Expr delete_sheet(Expr expr, std::string_view deleted, std::span<const std::string> sheets) {
  return map_refs(std::move(expr), [&](Reference ref) -> std::optional<Reference> {
    if (const auto* s = std::get_if<SheetSel::Sheet>(&ref.sheet.v)) {
      if (iequals_ascii(s->name, deleted)) return std::nullopt;
      return ref;
    }
    const auto* span = std::get_if<SheetSel::Span>(&ref.sheet.v);
    if (!span) return ref;
    const bool first_deleted = iequals_ascii(span->first, deleted);
    if (!first_deleted && !iequals_ascii(span->last, deleted)) return ref;
    auto i = position_of(sheets, span->first);
    auto j = position_of(sheets, span->last);
    if (!i || !j) return ref;
    if (*i == *j) return std::nullopt;
    // Pull the deleted end one sheet towards the other end.
    int64_t a = static_cast<int64_t>(*i);
    int64_t b = static_cast<int64_t>(*j);
    if (first_deleted)
      a += a < b ? 1 : -1;
    else
      b += b < a ? 1 : -1;
    const auto n = static_cast<int64_t>(sheets.size());
    if (a < 0 || a >= n || b < 0 || b >= n) return std::nullopt;
    const std::string& first = sheets[static_cast<size_t>(a)];
    const std::string& last = sheets[static_cast<size_t>(b)];
    ref.sheet = first == last ? SheetSel::sheet(first) : SheetSel::span(first, last);
    return ref;
  });
}

}  // namespace tabulex_formula::adjust
