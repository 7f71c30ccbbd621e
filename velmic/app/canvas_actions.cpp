// The page canvas's operations on the document: page tabs, the block
// toolbar, sheet insertion, sheet tabs, the workbook title band and cell
// selection. Each change commits an open edit, takes one undo checkpoint,
// runs the document's operation and, when that refuses, takes the checkpoint
// off again and shows the reason. Blocks and pages are named by index and
// checked again here: the list may have changed since the strip was drawn.
#include <algorithm>
#include <variant>

#include "support/text.hpp"
#include "tabulex/engine/display.hpp"
#include "tabulex/model/workbook.hpp"
#include "velmic/app/app.hpp"
#include "velmic/doc/document.hpp"
#include "velmic/formula_it/notation.hpp"
#include "velmic/i18n/pick.hpp"
#include "velmic/i18n/tr.hpp"

namespace Velmic {

namespace {

// The workbook block at `index` of the working list, or none.
const doc::Book* book_at(const doc::Document& d, size_t index) {
  if (index >= d.blocks.size()) return nullptr;
  return std::get_if<doc::Book>(&d.blocks[index]);
}

size_t shown_view(const doc::Book& book) { return std::min(book.active, book.sheets.size() - 1); }

void clear_page_state(App& app) {
  app.sel.reset();
  app.typing_run.reset();
  app.para_focus.reset();
  app.cur_block = 0;
}

}  // namespace

void App::withdraw_checkpoint() {
  if (!undo.empty()) undo.pop_back();
}

std::string App::shown_input(std::string_view sheet, uint32_t row, uint32_t col) const {
  const doc::Document* d = document();
  if (!d) return {};
  const auto index = d->sheet_index(sheet);
  if (!index) return {};
  const auto& wb = d->wb();
  const std::string text = tabulex_engine::display::edit_text(wb, *wb.sheets[*index], row, col);
  return formula_it::from_engine(text, lang);
}

void App::load_buffer() {
  editing = false;
  if (!sel) return;
  edit_buf = shown_input(sel->sheet, sel->active.row, sel->active.col);
}

// ---- Page tabs

void App::page_tab(PageVerb verb, size_t index) {
  doc::Document* d = document();
  if (!d) return;
  switch (verb) {
    case PageVerb::Show:
      if (index < d->pages.size()) switch_page(index);
      return;
    case PageVerb::Rename:
      if (index < d->pages.size()) {
        page_rename = PageRename{index, d->pages[index].name};
        focus_request = true;
      }
      return;
    case PageVerb::Left:
    case PageVerb::Right: {
      commit();
      checkpoint();
      const size_t j = verb == PageVerb::Left ? index - 1 : index + 1;
      if (index >= d->pages.size() || j >= d->pages.size()) return;  // the step stays, nothing moves
      std::swap(d->pages[index], d->pages[j]);
      if (d->active == index) {
        d->active = j;
      } else if (d->active == j) {
        d->active = index;
      }
      return;
    }
    case PageVerb::Delete: {
      if (index >= d->pages.size()) return;
      commit();
      const std::string name = d->pages[index].name;
      checkpoint();
      if (auto done = d->remove_page(index); !done) {
        withdraw_checkpoint();
        status = done.error().text();
        return;
      }
      clear_page_state(*this);
      status = i18n::pick("Pagina {} eliminata con le sue cartelle.", "Page {} deleted with its workbooks.", name);
      load_buffer();
      return;
    }
    case PageVerb::New: {
      commit();
      checkpoint();
      const std::string name = d->next_page_name();
      if (auto done = d->add_page(name); !done) {
        withdraw_checkpoint();
        status = done.error().text();
        return;
      }
      clear_page_state(*this);
      sheet_focus = false;
      editing = false;
      page_rename = PageRename{d->active, name};
      focus_request = true;
      status = i18n::pick("Pagina {} aggiunta: scrivi il nome e premi Invio.",
                          "Page {} added: type the name and press Enter.", name);
      return;
    }
  }
}

void App::page_rename_done(size_t index, std::string_view text, bool escaped) {
  page_rename.reset();
  doc::Document* d = document();
  if (!d || index >= d->pages.size()) return;
  const std::string_view name = support::text::trim(text);
  if (!escaped && name != d->pages[index].name) {
    checkpoint();
    if (auto done = d->rename_page(index, name); !done) {
      withdraw_checkpoint();
      status = done.error().text();
    }
  }
  // Typing goes on in the page's first paragraph.
  if (index == d->active && !d->blocks.empty()) {
    if (const auto* p = std::get_if<doc::Paragraph>(&d->blocks[0])) para_focus = ParaFocus{p->id, 0, 0};
  }
}

// ---- Block toolbar and sheet insertion

void App::block_tool(size_t block, BlockAct act) {
  doc::Document* d = document();
  if (!d || block >= d->blocks.size()) return;
  commit();
  checkpoint();
  if (act == BlockAct::Delete) {
    if (const doc::Book* book = book_at(*d, block); book && sel) {
      const bool shown = std::any_of(book->sheets.begin(), book->sheets.end(),
                                     [&](const doc::SheetView& v) { return v.name == sel->sheet; });
      if (shown) sel.reset();
    }
    d->remove_block(block);
    cur_block = block == 0 ? 0 : block - 1;
    return;
  }
  const size_t n = d->blocks.size();
  const bool up = act == BlockAct::Up;
  if (up && block == 0) {
    cur_block = 0;
    return;
  }
  const size_t j = up ? block - 1 : block + 1;
  if (j < n) {
    doc::Block moved = d->blocks[block];
    d->blocks.set(block, d->blocks[j]);
    d->blocks.set(j, std::move(moved));
  }
  cur_block = std::min(j, n - 1);
}

size_t App::insert_point() const {
  const doc::Document* d = document();
  if (!d) return 0;
  return std::min(cur_block + 1, d->blocks.size());
}

void App::insert_sheet() {
  doc::Document* d = document();
  if (!d) return;
  commit();
  const std::string name(support::text::trim(new_sheet_name));
  if (auto ok = d->check_name(name); !ok) {
    status = ok.error().text();
    return;
  }
  checkpoint();
  const size_t at = insert_point();
  std::string title(support::text::trim(new_book_title));
  if (title.empty()) title = d->next_book_title();
  const uint32_t rows = std::max<uint32_t>(new_book_rows, 1);
  const uint32_t cols = std::clamp<uint32_t>(new_book_cols, 1, 26);
  if (auto done = d->insert_book(at, title, {name}, rows, cols); !done) {
    status = done.error().text();
    return;
  }
  if (at + 1 >= d->blocks.size() || !std::holds_alternative<doc::Paragraph>(d->blocks[at + 1])) {
    d->blocks.insert(at + 1, doc::Paragraph::make());
  }
  cur_block = at;
  sel = Sel{name, {0, 0}, {0, 0}};
  sheet_focus = true;
  load_buffer();
  status = i18n::pick(
      "Cartella inserita con il foglio {}. Con + sotto la griglia aggiungi altri fogli; nelle formule usa {}!A1.",
      "Workbook inserted with sheet {}. Add more sheets with + below the grid; in formulas use {}!A1.", name, name);
  new_sheet_name = d->next_sheet_name();
  new_book_title = d->next_book_title();
}

void App::new_sheet_in(size_t block) {
  doc::Document* d = document();
  if (!d) return;
  commit();
  const std::string name = d->next_sheet_name();
  checkpoint();
  if (auto done = d->add_sheet(block, name); !done) {
    withdraw_checkpoint();
    status = done.error().text();
    return;
  }
  sel = Sel{name, {0, 0}, {0, 0}};
  sheet_focus = true;
  cur_block = block;
  load_buffer();
  status = i18n::pick("Foglio {} aggiunto. Dagli altri fogli citalo con {}!A1.",
                      "Sheet {} added. From other sheets reference it with {}!A1.", name, name);
}

// ---- Sheet tabs and the title band

void App::sheet_tab(size_t block, SheetVerb verb, size_t index) {
  doc::Document* d = document();
  if (!d) return;
  const doc::Book* book = book_at(*d, block);
  if (!book || index >= book->sheets.size()) return;
  const std::string name = book->sheets[index].name;
  switch (verb) {
    case SheetVerb::New: new_sheet_in(block); return;
    case SheetVerb::Show:
      if (editing && edit_buf.starts_with('=')) {
        // A formula is being typed: show the sheet so a cell of it can be picked.
        d->blocks.edit_as<doc::Book>(block, [&](doc::Book& b) { b.active = index; });
        focus_formula_bar = true;
        status = i18n::pick("Clicca una cella di {} per citarla nella formula, poi premi Invio.",
                            "Click a cell of {} to reference it in the formula, then press Enter.", name);
        return;
      }
      commit();
      d->blocks.edit_as<doc::Book>(block, [&](doc::Book& b) { b.active = index; });
      sel = Sel{name, {0, 0}, {0, 0}};
      sheet_focus = true;
      cur_block = block;
      load_buffer();
      return;
    case SheetVerb::Rename:
      sheet_rename = SheetRename{name, name};
      focus_request = true;
      return;
    case SheetVerb::Left:
    case SheetVerb::Right:
      checkpoint();
      d->move_sheet(name, verb == SheetVerb::Left ? -1 : 1);
      return;
    case SheetVerb::Delete:
      commit();
      checkpoint();
      if (auto done = d->remove_sheet(name); !done) {
        withdraw_checkpoint();
        status = done.error().text();
        return;
      }
      if (sel && sel->sheet == name) sel.reset();
      status = i18n::pick("Foglio {} eliminato. Le formule che lo citavano mostrano #REF!.",
                          "Sheet {} deleted. Formulas that referenced it show #REF!.", name);
      return;
  }
}

void App::sheet_rename_done(std::string_view old_name, std::string_view text, bool escaped) {
  sheet_rename.reset();
  doc::Document* d = document();
  const std::string next(support::text::trim(text));
  if (!d || escaped || next == old_name) return;
  checkpoint();
  if (auto done = d->rename_sheet(old_name, next); !done) {
    withdraw_checkpoint();
    status = done.error().text();
    return;
  }
  if (sel && sel->sheet == old_name) sel->sheet = next;
  status = i18n::pick("Foglio rinominato: le formule ora usano {}!", "Sheet renamed: formulas now use {}!", next);
}

void App::title_edit_open(size_t block) {
  const doc::Document* d = document();
  const doc::Book* book = d ? book_at(*d, block) : nullptr;
  if (!book) return;
  title_edit = TitleEdit{block, book->title};
  focus_request = true;
}

void App::title_edit_done(size_t block, std::string_view text, bool escaped) {
  title_edit.reset();
  doc::Document* d = document();
  const std::string title(support::text::trim(text));
  if (!d || escaped || title.empty() || !book_at(*d, block)) return;
  checkpoint();
  d->blocks.edit_as<doc::Book>(block, [&](doc::Book& b) { b.title = title; });
}

void App::resize_view(size_t block, int d_rows, int d_cols) {
  doc::Document* d = document();
  const doc::Book* book = d ? book_at(*d, block) : nullptr;
  if (!book || book->sheets.empty()) return;
  const doc::SheetView& view = book->sheets[shown_view(*book)];
  const int64_t rows = int64_t{view.rows} + d_rows;
  const int64_t cols = int64_t{view.cols} + d_cols;
  // The band's own limits: at least one row and column, at most 26 columns.
  if (rows < 1 || cols < 1 || (d_cols > 0 && cols > 26)) return;
  checkpoint();
  bool capped = false;
  d->blocks.edit_as<doc::Book>(block, [&](doc::Book& b) {
    capped = b.sheets[shown_view(b)].set_size(static_cast<uint64_t>(rows), static_cast<uint64_t>(cols));
  });
  cur_block = block;
  if (capped) {
    status = i18n::pick("Un foglio mostra al massimo {} righe e {} colonne.",
                        "A sheet shows at most {} rows and {} columns.", doc::VIEW_MAX_ROWS, doc::VIEW_MAX_COLS);
  }
}

void App::select_cell(size_t block, std::string_view sheet, uint32_t row, uint32_t col) {
  const doc::Document* d = document();
  if (!d || block >= d->blocks.size()) return;
  commit();
  sel = Sel{std::string(sheet), {row, col}, {row, col}};
  cur_block = block;
  sheet_focus = true;
  load_buffer();
}

void App::write_beside(size_t block) {
  doc::Document* d = document();
  if (!d || !book_at(*d, block)) return;
  checkpoint();
  doc::Paragraph p = doc::Paragraph::make();
  para_focus = ParaFocus{p.id, 0, 0};
  d->blocks.insert(std::min(block + 1, d->blocks.size()), std::move(p));
}

}  // namespace Velmic
