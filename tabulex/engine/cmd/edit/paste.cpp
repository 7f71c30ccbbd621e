// Paste and paste special. Every size is checked before the edit starts: a
// text, an HTML table or a laid-down block of more than PASTE_CELL_LIMIT
// cells is refused and nothing changes. A move finds its source sheet in the
// document by the name it had at the cut, never by index, since sheets may
// have been moved, removed or brought back by undo since.
#include <cmath>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/core/number_text.hpp"
#include "tabulex/engine/cmd/edit/clip.hpp"
#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/cmd/edit/input.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/steps.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/formula/ast.hpp"
#include "tabulex/formula/tree_walk.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;
using tabulex_core::value::CellError;
using tabulex_core::value::Value;
using tabulex_model::cell::Cell;
using tabulex_model::cell::Formula;
using tabulex_model::sheet::Sheet;
using tabulex_model::style::StyleId;
using tabulex_model::workbook::Workbook;
using What = PasteSpecial::What;

namespace {

constexpr std::string_view MULTIPLE = "This action won't work on multiple selections.";
constexpr std::string_view NOTHING = "Nothing to paste.";
constexpr std::string_view GONE = "The copied sheet no longer exists.";

std::uint64_t cells_of(const RangeRef& r) {
  return (std::uint64_t{r.end.row} - r.start.row + 1) * (std::uint64_t{r.end.col} - r.start.col + 1);
}

std::optional<What> what_of(std::string_view text) {
  static constexpr std::pair<std::string_view, What> NAMES[] = {
      {"all", What::All},
      {"formulas", What::Formulas},
      {"values", What::Values},
      {"formats", What::Formats},
      {"comments", What::Comments},
      {"notes", What::Comments},
      {"validation", What::Validation},
      {"allExceptBorders", What::AllExceptBorders},
      {"columnWidths", What::ColumnWidths},
      {"formulasAndNumberFormats", What::FormulasAndNumberFormats},
      {"valuesAndNumberFormats", What::ValuesAndNumberFormats},
  };
  for (const auto& [name, what] : NAMES) {
    if (name == text) return what;
  }
  return std::nullopt;
}

bool pastes_content(What w) {
  return w == What::All || w == What::Formulas || w == What::Values || w == What::AllExceptBorders ||
         w == What::FormulasAndNumberFormats || w == What::ValuesAndNumberFormats;
}
bool pastes_values_only(What w) { return w == What::Values || w == What::ValuesAndNumberFormats; }
bool takes_operation(What w) {
  return w == What::All || w == What::Formulas || w == What::Values || w == What::ValuesAndNumberFormats;
}
bool pastes_validation(What w) { return w == What::All || w == What::Validation || w == What::AllExceptBorders; }

std::string quoted_sheet(std::string_view name) {
  std::string out = "'";
  for (char c : name) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'!";
}

// The parts of `whole` outside `hole`, as at most four rectangles.
std::vector<RangeRef> without(const RangeRef& whole, const RangeRef& hole) {
  const auto cut = whole.intersection(hole);
  if (!cut) return {whole};
  std::vector<RangeRef> out;
  if (cut->start.row > whole.start.row) {
    out.emplace_back(whole.start, CellRef{cut->start.row - 1, whole.end.col});
  }
  if (cut->end.row < whole.end.row) {
    out.emplace_back(CellRef{cut->end.row + 1, whole.start.col}, whole.end);
  }
  if (cut->start.col > whole.start.col) {
    out.emplace_back(CellRef{cut->start.row, whole.start.col}, CellRef{cut->end.row, cut->start.col - 1});
  }
  if (cut->end.col < whole.end.col) {
    out.emplace_back(CellRef{cut->start.row, cut->end.col + 1}, CellRef{cut->end.row, whole.end.col});
  }
  return out;
}

// A rule's formula text moved by a distance; text that does not parse stays.
std::string moved_rule_formula(const std::string& text, std::int64_t d_row, std::int64_t d_col) {
  const Formula parsed(text);
  const auto expr = parsed.expr();
  if (!expr) return text;
  return Formula::from_expr(tabulex_formula::adjust::shift_relative(*expr, d_row, d_col)).text;
}

// The result of an operation, or none when the pasted value goes in as it is.
struct Combined {
  Value value;
  char op = 0;  // the operator of a formula wrap, 0 when none
};

std::optional<double> reads_as_number(const Value& v) {
  if (v.is_empty()) return 0.0;
  if (v.is_number()) return v.as_number();
  if (v.is_text()) {
    if (auto x = v.to_number()) return *x;
  }
  return std::nullopt;
}

Value finite_or_error(double x) {
  if (!std::isfinite(x)) return Value::error(CellError::Num);
  return Value::number(x == 0 ? 0.0 : x);
}

std::optional<Combined> combine(std::string_view operation, const Value& prev, const Value& pasted) {
  char op = 0;
  if (operation == "add") op = '+';
  if (operation == "subtract") op = '-';
  if (operation == "multiply") op = '*';
  if (operation == "divide") op = '/';
  if (op == 0) return std::nullopt;
  const bool prev_fits = prev.is_empty() || prev.is_number() || prev.is_text();
  const bool pasted_fits = pasted.is_empty() || pasted.is_number();
  const auto a = reads_as_number(prev);
  const auto b = reads_as_number(pasted);
  if (prev_fits && pasted_fits && a && b) {
    Value out;
    switch (op) {
      case '+': out = finite_or_error(*a + *b); break;
      case '-': out = finite_or_error(*a - *b); break;
      case '*': out = finite_or_error(*a * *b); break;
      default: out = *b == 0 ? Value::error(CellError::Div0) : finite_or_error(*a / *b); break;
    }
    return Combined{std::move(out), op};
  }
  if ((prev.is_text() || prev.is_error()) && pasted_fits) return Combined{prev, op};
  return std::nullopt;
}

struct PasteJob {
  const PasteSpecial& in;
  const Clipboard& clip;
  bool same_doc = false;
  bool move = false;
  std::size_t source_sheet = 0;  // in the document, for a move
};

// Styles from another document are interned once each.
struct StyleMap {
  const Workbook& from;
  bool same = false;
  std::map<StyleId, StyleId> done;

  StyleId operator()(Workbook& into, StyleId id) {
    if (same) return id;
    if (auto it = done.find(id); it != done.end()) return it->second;
    return done[id] = into.styles.intern(from.styles.get(id));
  }
};

Result<void> paste_special_edit(Ctx& ctx, const PasteJob& job) {
  const PasteSpecial& in = job.in;
  const Clipboard& clip = job.clip;
  const RangeRef block = clip.range;
  const std::uint32_t bh = block.end.row - block.start.row + 1;
  const std::uint32_t bw = block.end.col - block.start.col + 1;
  const std::uint64_t h = in.transpose ? bw : bh;
  const std::uint64_t w = in.transpose ? bh : bw;

  // The cells are read from the snapshot, or in a move from the source sheet
  // as it is now, held before its cells are taken out.
  std::shared_ptr<const Sheet> src_hold;
  const Workbook* src_wb = clip.wb.get();
  if (job.move) {
    src_hold = ctx.wb.sheets[job.source_sheet];
    src_wb = &ctx.wb;
  } else {
    src_hold = clip.wb->sheets[clip.sheet];
  }
  const Sheet& src = *src_hold;
  const std::string source_name = src.name;

  if (in.sheet >= ctx.wb.sheets.size()) return std::unexpected(EngineError::message("no such sheet"));
  if (job.move) {
    auto s = ctx.sheet_mut(job.source_sheet);
    if (!s) return std::unexpected(s.error());
    for (auto& [at, cell] : (*s)->take_cells(block)) ctx.changed_cell(job.source_sheet, at.row, at.col);
  }
  auto dest_r = ctx.sheet_mut(in.sheet);
  if (!dest_r) return std::unexpected(dest_r.error());
  Sheet& dest = **dest_r;
  const std::string dest_name = dest.name;
  // A copied sheet's styles come from the snapshot, whose table the
  // document's own table extends; only another document's need interning.
  StyleMap map_style{.from = *src_wb, .same = job.same_doc, .done = {}};
  const bool link_sheet = !job.same_doc || job.source_sheet != in.sheet || src.name != dest_name;

  const RangeRef target(in.at, in.at.offset_clamped(static_cast<std::int64_t>(in.tiles_down * h) - 1,
                                                    static_cast<std::int64_t>(in.tiles_across * w) - 1));
  if (pastes_validation(in.what)) {
    // The target rectangle leaves every rule once, before the copies go in.
    for (auto& rule : dest.validations) {
      std::vector<RangeRef> kept;
      for (const RangeRef& r : rule.ranges) {
        for (RangeRef& part : without(r, target)) kept.push_back(part);
      }
      rule.ranges = std::move(kept);
    }
    std::erase_if(dest.validations, [](const auto& rule) { return rule.ranges.empty(); });
  }

  for (std::uint64_t td = 0; td < in.tiles_down; ++td) {
    for (std::uint64_t ta = 0; ta < in.tiles_across; ++ta) {
      for (std::uint32_t r = 0; r < bh; ++r) {
        for (std::uint32_t c = 0; c < bw; ++c) {
          const CellRef from{block.start.row + r, block.start.col + c};
          const std::int64_t dr = static_cast<std::int64_t>(td * h) + (in.transpose ? c : r);
          const std::int64_t dc = static_cast<std::int64_t>(ta * w) + (in.transpose ? r : c);
          const auto to_opt = in.at.offset(dr, dc);
          if (!to_opt) continue;
          const CellRef to = *to_opt;
          const Cell* stored = src.cell(from.row, from.col);
          const Value shown = src.value(from.row, from.col);
          const auto pic_it = src.cell_pictures.find(from);
          const bool has_pic = pic_it != src.cell_pictures.end();
          const bool has_formula = stored && stored->formula;
          if (in.skip_blanks && shown.is_empty() && !has_formula && !has_pic) continue;

          const Cell* old = dest.cell(to.row, to.col);
          const StyleId old_style = old ? old->style : dest.style_id(to.row, to.col);
          const bool old_pic = dest.cell_pictures.contains(to);
          const StyleId src_style = stored ? stored->style : 0;
          bool changed = false;

          if (in.link) {
            std::string ref = CellRef{from.row, from.col}.a1();
            Cell cell = Cell::with_formula(Formula("=" + (link_sheet ? quoted_sheet(source_name) : "") + ref));
            cell.style = old ? old->style : 0;
            dest.set_cell(to.row, to.col, std::move(cell));
            changed = true;
          } else if (pastes_content(in.what)) {
            Cell cell;
            if (pastes_values_only(in.what)) {
              cell.value = shown;
            } else if (has_formula) {
              const Formula& f = *stored->formula;
              auto expr = f.expr();
              if (job.move && expr && job.source_sheet != in.sheet) {
                // References without a sheet keep pointing at the source sheet.
                tabulex_formula::ast::for_each_ref(*expr, [&](auto&, tabulex_formula::ast::Reference& ref) {
                  if (ref.sheet.is_current()) ref.sheet = tabulex_formula::ast::SheetSel::sheet(source_name);
                });
                Formula next = Formula::from_expr(std::move(*expr));
                next.array = f.array;
                cell.formula = std::make_shared<const Formula>(std::move(next));
              } else if (job.move || !expr) {
                cell.formula = stored->formula;
              } else {
                Formula next = Formula::from_expr(tabulex_formula::adjust::shift_relative(
                    *expr, std::int64_t{to.row} - from.row, std::int64_t{to.col} - from.col));
                next.array = f.array;
                if (next.array) {
                  const std::int64_t mr = std::int64_t{to.row} - from.row, mc = std::int64_t{to.col} - from.col;
                  const auto a = f.array->start.offset(mr, mc);
                  const auto b = f.array->end.offset(mr, mc);
                  next.array = a && b ? std::optional(RangeRef(*a, *b)) : std::nullopt;
                }
                cell.formula = std::make_shared<const Formula>(std::move(next));
              }
            } else if (stored) {
              cell.value = stored->value;
            }
            switch (in.what) {
              case What::All: cell.style = map_style(ctx.wb, src_style); break;
              case What::AllExceptBorders: {
                const auto borders = ctx.wb.styles.get(old_style).borders;
                cell.style = ctx.wb.styles.derive(map_style(ctx.wb, src_style),
                                                  [&](tabulex_model::style::Style& s) { s.borders = borders; });
                break;
              }
              case What::FormulasAndNumberFormats:
              case What::ValuesAndNumberFormats: {
                const auto code = src_wb->styles.get(src_style).num_fmt;
                cell.style = ctx.wb.styles.derive(old_style, [&](tabulex_model::style::Style& s) { s.num_fmt = code; });
                break;
              }
              default: cell.style = old_style; break;
            }
            std::shared_ptr<const tabulex_model::cell::CellPicture> picture = has_pic ? pic_it->second : nullptr;
            if (takes_operation(in.what) && in.operation != "none" && !cell.formula) {
              if (has_pic || old_pic) {
                cell.value = Value::error(CellError::Value);
                picture = nullptr;
              } else {
                const Value prev = old ? old->value : Value();
                if (auto combined = combine(in.operation, prev, cell.value)) {
                  if (old && old->formula && combined->op && (cell.value.is_empty() || cell.value.is_number())) {
                    const std::string number =
                        tabulex_core::value::number_to_text(cell.value.is_number() ? cell.value.as_number() : 0);
                    cell.formula = std::make_shared<const Formula>(
                        Formula("=(" + old->formula->text + ")" + combined->op + number));
                  }
                  cell.value = std::move(combined->value);
                }
              }
            }
            if (cell.value.is_empty() && !cell.formula && cell.style == 0) {
              dest.remove_cell(to.row, to.col);
            } else {
              dest.set_cell(to.row, to.col, std::move(cell));
            }
            if (picture) dest.set_picture(to.row, to.col, picture);
            changed = true;
          } else if (in.what == What::Formats) {
            dest.set_style(to.row, to.col, map_style(ctx.wb, src_style));
            changed = true;
          }

          if (in.what == What::All || in.what == What::Comments) {
            if (const auto cm = src.comments.find(from); cm != src.comments.end()) {
              dest.comments[to] = cm->second;
              changed = true;
            }
          }
          if (in.what == What::ColumnWidths) {
            if (const auto line = src.cols.find(from.col); line != src.cols.end()) dest.cols[to.col] = line->second;
          }
          if (changed) ctx.changed_cell(in.sheet, to.row, to.col);
        }
      }
    }
  }

  if (pastes_validation(in.what)) {
    // One copy of each source rule per tile, over the part of the block it covers.
    for (const auto& rule : src.validations) {
      std::vector<RangeRef> inside;
      for (const RangeRef& r : rule.ranges) {
        if (auto part = r.intersection(block)) inside.push_back(*part);
      }
      if (inside.empty()) continue;
      for (std::uint64_t td = 0; td < in.tiles_down; ++td) {
        for (std::uint64_t ta = 0; ta < in.tiles_across; ++ta) {
          auto copy = rule;
          copy.ranges.clear();
          const auto place = [&](CellRef cell) -> std::optional<CellRef> {
            const std::uint32_t r = cell.row - block.start.row, c = cell.col - block.start.col;
            return in.at.offset(static_cast<std::int64_t>(td * h) + (in.transpose ? c : r),
                                static_cast<std::int64_t>(ta * w) + (in.transpose ? r : c));
          };
          for (const RangeRef& part : inside) {
            const auto a = place(part.start);
            const auto b = place(part.end);
            if (a && b) copy.ranges.emplace_back(*a, *b);
          }
          if (copy.ranges.empty()) continue;
          const CellRef anchor = inside.front().start;
          const CellRef landed = copy.ranges.front().start;
          const std::int64_t mr = std::int64_t{landed.row} - anchor.row, mc = std::int64_t{landed.col} - anchor.col;
          copy.f1 = moved_rule_formula(copy.f1, mr, mc);
          if (copy.f2) copy.f2 = moved_rule_formula(*copy.f2, mr, mc);
          dest.validations.push_back(std::move(copy));
        }
      }
    }
  }

  // Merged areas go down with the first tile only, and never transposed.
  if ((in.what == What::All || in.what == What::Formats) && !in.transpose) {
    std::vector<RangeRef> merged;
    for (const RangeRef& m : src.merges) {
      if (!block.contains(m.start) || !block.contains(m.end)) continue;
      const std::int64_t mr = std::int64_t{in.at.row} - block.start.row, mc = std::int64_t{in.at.col} - block.start.col;
      const auto a = m.start.offset(mr, mc);
      const auto b = m.end.offset(mr, mc);
      if (a && b) merged.emplace_back(*a, *b);
    }
    for (const RangeRef& m : merged) {
      std::erase_if(dest.merges, [&](const RangeRef& old) { return old.intersection(m).has_value(); });
      dest.merges.push_back(m);
    }
  }

  if (job.move) {
    using Edit = tabulex_formula::adjust::Edit;
    const Edit edit = job.source_sheet == in.sheet
                          ? Edit{Edit::Move{.src = block, .dest = in.at}}
                          : Edit{Edit::MoveToSheet{.sheet = dest_name, .src = block, .dest = in.at}};
    rewrite_all_formulas(ctx.wb, source_name, edit);
    ctx.full_recalc = true;
  }

  ctx.sel.ranges = {target};
  ctx.sel.active = in.at;
  ctx.sel.anchor = in.at;
  return {};
}

}  // namespace

Result<PasteSpecial> PasteSpecial::read(const Session& session, const json& params) {
  if (!session.clipboard) return std::unexpected(EngineError::message(std::string(NOTHING)));
  const Clipboard& clip = *session.clipboard;
  PasteSpecial out;
  if (auto what = str_param(params, "what")) {
    const auto w = what_of(*what);
    if (!w) return std::unexpected(bad("edit.pasteSpecial", fmt::format("unknown `what`: {}", *what)));
    out.what = *w;
  }
  out.operation = str_param(params, "operation").value_or("none");
  out.skip_blanks = bool_param(params, "skipBlanks").value_or(false);
  out.transpose = bool_param(params, "transpose").value_or(false);
  out.link = bool_param(params, "link").value_or(false);
  if (out.link && !clip.pieces.empty()) return std::unexpected(EngineError::message(std::string(MULTIPLE)));
  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  out.sheet = *sheet;
  auto at = cell_param_on(session, params, "at", out.sheet);
  if (!at) return std::unexpected(at.error());
  const DocState& doc = **session.doc();
  const RangeRef last = doc.sel.ranges.empty() ? RangeRef::cell(doc.sel.active) : doc.sel.ranges.back();
  out.at = at->value_or(last.start);

  const std::uint64_t bh = std::uint64_t{clip.range.end.row} - clip.range.start.row + 1;
  const std::uint64_t bw = std::uint64_t{clip.range.end.col} - clip.range.start.col + 1;
  const std::uint64_t h = out.transpose ? bw : bh;
  const std::uint64_t w = out.transpose ? bh : bw;
  const std::uint64_t rows = std::uint64_t{last.end.row} - last.start.row + 1;
  const std::uint64_t cols = std::uint64_t{last.end.col} - last.start.col + 1;
  if (rows % h == 0 && cols % w == 0 && rows * cols > 1 && !*at && !last.is_whole_cols() && !last.is_whole_rows() &&
      rows * cols <= PASTE_CELL_LIMIT) {
    out.tiles_down = rows / h;
    out.tiles_across = cols / w;
  }
  if (h * w > PASTE_CELL_LIMIT) {
    return std::unexpected(EngineError::message(
        fmt::format("The copied block holds more than {} cells, too many to paste at once.", PASTE_CELL_LIMIT)));
  }
  return out;
}

JsonResult PasteSpecial::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  if (!session.clipboard) return std::unexpected(EngineError::message(std::string(NOTHING)));
  // The clipboard stays in the session while the edit runs: the edit only reads it.
  const Clipboard clip = *session.clipboard;
  PasteJob job{.in = *this, .clip = clip};
  job.same_doc = (*doc_r)->id == clip.doc_uid;
  job.move = job.same_doc && clip.cut && what == What::All;
  if (clip.sheet >= clip.wb->sheets.size()) return std::unexpected(EngineError::message(std::string(GONE)));
  if (job.move) {
    const auto found = (*doc_r)->wb->sheet_index(clip.sheet_name);
    if (!found) return std::unexpected(EngineError::message(std::string(GONE)));
    job.source_sheet = *found;
  } else if (job.same_doc) {
    job.source_sheet = (*doc_r)->wb->sheet_index(clip.sheet_name).value_or(clip.sheet);
  }
  auto done = edit_transaction(session, [&](Ctx& ctx) { return paste_special_edit(ctx, job); });
  if (!done) return std::unexpected(done.error());
  if (job.move) session.clipboard.reset();
  json out = json::object();
  out["pasted"] = (*session.doc())->sel.a1();
  return out;
}

void numeric_from_html(Workbook& wb, Cell& cell, const std::string& typed, const clip_html::HtmlCell& html) {
  if (!html.number || cell.formula || !cell.value.is_text()) return;
  if (wb.styles.get(cell.style).num_fmt.code() == "@") return;
  if (clip_html::normalized(html.text) != clip_html::normalized(typed)) return;
  const double x = *html.number == 0 ? 0.0 : *html.number;
  cell.value = Value::number(x);
  if (wb.styles.get(cell.style).num_fmt.code() != "General") return;
  if (auto code = clip_html::format_for(typed, x)) {
    cell.style = wb.styles.derive(
        cell.style, [&](tabulex_model::style::Style& s) { s.num_fmt = tabulex_model::style::NumFmt(*code); });
  }
}

namespace {

// The system clipboard may have turned every line feed into CR LF (or a
// lone CR), so line ends are made one form on both sides and the final ones
// dropped; comparing only the ends would paste formulas as values.
std::string without_line_ends(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;
      out += '\n';
    } else {
      out += text[i];
    }
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

Result<void> paste_text_edit(Ctx& ctx, const Paste& in) {
  if (in.sheet >= ctx.wb.sheets.size()) return std::unexpected(EngineError::message("no such sheet"));
  for (std::size_t r = 0; r < in.text.rows.size(); ++r) {
    const auto& row = in.text.rows[r];
    for (std::size_t c = 0; c < row.size(); ++c) {
      const auto to = in.at.offset(static_cast<std::int64_t>(r), static_cast<std::int64_t>(c));
      if (!to) continue;
      const std::string& typed = row[c];
      auto converted = input_to_cell(ctx.wb, in.sheet, to->row, to->col, typed);
      std::optional<Cell> cell;
      if (converted) {
        cell = std::move(*converted);
      } else {
        cell = Cell::of(Value::text(typed));
      }
      if (cell && r < in.html.size() && c < in.html[r].size()) numeric_from_html(ctx.wb, *cell, typed, in.html[r][c]);
      auto s = ctx.sheet_mut(in.sheet);
      if (!s) return std::unexpected(s.error());
      if (cell) {
        (*s)->set_cell(to->row, to->col, std::move(*cell));
      } else {
        (*s)->remove_cell(to->row, to->col);
      }
      ctx.changed_cell(in.sheet, to->row, to->col);
    }
  }
  if (!in.text.rows.empty()) {
    const CellRef end = in.at.offset_clamped(static_cast<std::int64_t>(in.text.rows.size()) - 1,
                                             static_cast<std::int64_t>(in.text.width) - 1);
    ctx.sel.ranges = {RangeRef(in.at, end)};
    ctx.sel.active = in.at;
    ctx.sel.anchor = in.at;
  }
  return {};
}

}  // namespace

Result<Paste> Paste::read(const Session& session, const json& params) {
  const json* text = member(params, "text");
  Paste out;
  const auto internal = [&] {
    out.internal = true;
    if (const json* at = member(params, "at")) out.at_json = at->dump();
    return out;
  };
  if (!text || !text->is_string()) {
    if (session.clipboard) return internal();
    return std::unexpected(EngineError::message(std::string(NOTHING)));
  }
  const std::string& given = text->get_ref<const std::string&>();
  if (session.clipboard && without_line_ends(given) == without_line_ends(session.clipboard->text)) return internal();

  auto sheet = target_sheet(session, params);
  if (!sheet) return std::unexpected(sheet.error());
  out.sheet = *sheet;
  auto at = cell_param_on(session, params, "at", out.sheet);
  if (!at) return std::unexpected(at.error());
  const DocState& doc = **session.doc();
  out.at = at->value_or(doc.sel.ranges.empty() ? doc.sel.active : doc.sel.ranges.back().start);
  out.text = clip_text::read(given, PASTE_CELL_LIMIT);
  if (out.text.too_large) {
    return std::unexpected(EngineError::message(
        fmt::format("The text to paste holds more than {} cells, too many to paste at once.", PASTE_CELL_LIMIT)));
  }
  if (const json* html = member(params, "html"); html && html->is_string()) {
    auto table = clip_html::read_table(html->get_ref<const std::string&>(), PASTE_CELL_LIMIT);
    if (table.too_large) {
      return std::unexpected(EngineError::message(
          fmt::format("The pasted table holds more than {} cells, too many to paste at once.", PASTE_CELL_LIMIT)));
    }
    out.html = std::move(table.rows);
  }
  return out;
}

JsonResult Paste::act(Session& session) const {
  if (internal) {
    json params = json::object();
    params["what"] = "all";
    params["at"] = json::parse(at_json);
    return run<PasteSpecial>(session, params);
  }
  auto done = edit_transaction(session, [&](Ctx& ctx) { return paste_text_edit(ctx, *this); });
  if (!done) return std::unexpected(done.error());
  json out = json::object();
  out["rows"] = text.rows.size();
  out["cols"] = text.width;
  return out;
}

}  // namespace tabulex_engine::cmd::edit
