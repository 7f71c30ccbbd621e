// The shell's operations. Each reports its outcome on the status line; a
// failure leaves the document and its path as they were.
#include "velmic/app/app.hpp"

#include <algorithm>
#include <variant>

#include <fmt/format.h>

#include "support/text.hpp"
#include "velmic/app/print_file.hpp"
#include "velmic/app/private_file.hpp"
#include "velmic/app/title.hpp"
#include "velmic/app/undo_list.hpp"
#include "velmic/app/zoom.hpp"
#include "velmic/doc/document.hpp"
#include "velmic/i18n/pick.hpp"
#include "velmic/i18n/tr.hpp"
#include "velmic/settings/recent.hpp"

namespace Velmic {

namespace {

std::function<void(std::string_view)>& open_handler() {
  static std::function<void(std::string_view)> handler;
  return handler;
}

constexpr std::string_view PRINT_SCRIPT = "<script>window.onload=()=>window.print()</script>";

}  // namespace

bool has_extension(std::string_view name, std::string_view extension) {
  return name.size() > extension.size() && name[name.size() - extension.size() - 1] == '.' &&
         support::text::iequals_ascii(name.substr(name.size() - extension.size()), extension);
}

void open_file(std::string_view target) {
  if (open_handler()) open_handler()(target);
}

void set_open_file_handler(std::function<void(std::string_view)> handler) { open_handler() = std::move(handler); }

std::vector<FileFilter> open_filters() {
  return {
      {i18n::tr("Documenti e cartelle"), {"json", "docx", "docm", "doc", "xlsx", "xlsm", "xls", "ods", "csv"}},
      {i18n::tr("Documento Velmic"), {"json"}},
      {"Word", {"docx", "docm", "doc"}},
      {"Excel", {"xlsx", "xlsm", "xls"}},
  };
}

std::optional<FileFilter> export_filter(std::string_view kind) {
  if (kind == "docx" || kind == "docx-page") return FileFilter{i18n::tr("Documento di Word"), {"docx"}};
  if (kind == "xlsx") return FileFilter{i18n::tr("Cartella di Excel"), {"xlsx"}};
  if (kind == "html") return FileFilter{i18n::tr("Pagina web (si apre con Word)"), {"html"}};
  if (kind == "pdf") return FileFilter{i18n::tr("PDF (solo i fogli)"), {"pdf"}};
  return std::nullopt;
}

App::App(std::unique_ptr<DocumentPort> document, settings::Settings s)
    : settings(std::move(s)), doc_(std::move(document)) {
  lang = settings.formula_lang;
  i18n::ENGLISH = lang == formula_it::Lang::En;
  doc_->reset_empty();
  text::ZOOM = zoom;
}

void App::run(const UserRequest& request) {
  struct Runner {
    App& app;
    void operator()(ActionId action) const { app.run(action); }
    void operator()(SwitchPage page) const { app.switch_page(page.index); }
    void operator()(PickRecent pick) const { app.request(PendingAction::recent(pick.index)); }
    void operator()(PromptAnswer answer) const { app.answer_prompt(answer); }
    void operator()(const ChooseFile& chosen) const { app.file_chosen(chosen.file); }
    void operator()(ClosePanel close) const { (close.panel == Panel::About ? app.show_about : app.show_keys) = false; }
    void operator()(PageTab t) const { app.page_tab(t.verb, t.index); }
    void operator()(const PageRenameDone& r) const { app.page_rename_done(r.index, r.text, r.escaped); }
    void operator()(BlockTool t) const { app.block_tool(t.block, t.act); }
    void operator()(SheetTab t) const { app.sheet_tab(t.block, t.verb, t.index); }
    void operator()(const SheetRenameDone& r) const { app.sheet_rename_done(r.old_name, r.text, r.escaped); }
    void operator()(TitleEditOpen t) const { app.title_edit_open(t.block); }
    void operator()(const TitleEditDone& t) const { app.title_edit_done(t.block, t.text, t.escaped); }
    void operator()(ResizeView r) const { app.resize_view(r.block, r.rows, r.cols); }
    void operator()(const SelectCell& c) const { app.select_cell(c.block, c.sheet, c.row, c.col); }
    void operator()(WriteBeside w) const { app.write_beside(w.block); }
    void operator()(InsertSheet) const { app.insert_sheet(); }
  };
  std::visit(Runner{*this}, request);
}

void App::run(ActionId id) {
  const ShellAction& action = shell_action(id);
  if (action.available) {
    if (std::optional<std::string> reason = action.available(*this)) {
      status = std::move(*reason);
      return;
    }
  }
  action.run(*this);
}

void App::push_undo(Snapshot snapshot) {
  push_capped(undo, redo, std::move(snapshot));
  modified = true;
}

void App::checkpoint() {
  push_undo(doc_->snapshot());
  typing_run.reset();
}

// The cell editor belongs to the page canvas; until it exists there is no
// cell edit to store, and committing only ends the edit.
void App::commit() {
  if (!editing) return;
  editing = false;
}

void App::cancel() { editing = false; }

std::optional<std::string> App::check_undo() const {
  if (undo.empty()) return std::string(i18n::tr("Nessuna modifica da annullare."));
  return std::nullopt;
}

std::optional<std::string> App::check_redo() const {
  if (redo.empty()) return std::string(i18n::tr("Nessuna modifica da ripetere."));
  return std::nullopt;
}

void App::undo_change() {
  commit();
  if (auto reason = check_undo()) {
    status = std::move(*reason);
    return;
  }
  redo.push_back(doc_->snapshot());
  doc_->restore(undo.back());
  undo.pop_back();
  modified = true;
  after_restore();
}

void App::redo_change() {
  commit();
  if (auto reason = check_redo()) {
    status = std::move(*reason);
    return;
  }
  undo.push_back(doc_->snapshot());
  doc_->restore(redo.back());
  redo.pop_back();
  modified = true;
  after_restore();
}

void App::after_restore() {
  editing = false;
  typing_run.reset();
  const size_t pages = doc_->page_names().size();
  if (doc_->active_page() >= pages && pages > 0) doc_->switch_page(pages - 1);
  // The restored document may lack the selected sheet or the focused block.
  if (const doc::Document* d = document()) {
    if (sel && !d->sheet_index(sel->sheet)) sel.reset();
    cur_block = std::min(cur_block, d->blocks.empty() ? 0 : d->blocks.size() - 1);
  } else {
    cur_block = 0;
  }
  drag = drag::Idle{};
  edit_buf.clear();
  load_buffer();
}

void App::set_lang(formula_it::Lang next) {
  if (next == lang) return;
  commit();
  lang = next;
  i18n::ENGLISH = lang == formula_it::Lang::En;
  settings.formula_lang = lang;
  settings.save();
  edit_buf.clear();
  load_buffer();
  status = i18n::tr(lang == formula_it::Lang::En ? "Interfaccia e formule in inglese."
                                                 : "Interfaccia e formule in italiano.");
}

void App::set_zoom(float next) {
  zoom = std::clamp(next, ZOOM_MIN, ZOOM_MAX);
  text::ZOOM = zoom;
}

void App::request(PendingAction action) {
  if (modified) {
    pending = action;
    return;
  }
  do_pending(action);
}

void App::do_pending(PendingAction action) {
  switch (action.kind) {
    case PendingAction::Kind::New:
      doc_->reset_empty();
      reset_view();
      path.reset();
      status = i18n::tr("Nuovo documento.");
      break;
    case PendingAction::Kind::Sample:
      if (auto built = doc_->build_sample(static_cast<int>(action.arg)); !built) {
        status = built.error();
        break;
      }
      reset_view();
      path.reset();
      break;
    case PendingAction::Kind::Open:
      file_request = FileRequest{FileRequest::Purpose::Open, open_filters(), "", "", std::nullopt};
      break;
    case PendingAction::Kind::Recent:
      if (action.arg < settings.recent.size()) open_path(settings.recent[action.arg]);
      break;
    case PendingAction::Kind::Quit: quit = true; break;
  }
}

void App::answer_prompt(PromptAnswer answer) {
  const std::optional<PendingAction> action = pending;
  pending.reset();
  if (!action) return;
  switch (answer) {
    case PromptAnswer::Save:
      save();
      // A save that first asks for a file runs the action once it is written.
      if (file_request && file_request->purpose == FileRequest::Purpose::SaveAs) {
        file_request->then = action;
      } else if (!modified) {
        do_pending(*action);
      }
      break;
    case PromptAnswer::DontSave: do_pending(*action); break;
    case PromptAnswer::Cancel: break;
  }
}

bool App::request_close() {
  if (quit || !modified) return true;
  pending = PendingAction::quit();
  return false;
}

void App::switch_page(size_t index) {
  if (index == doc_->active_page() || index >= doc_->page_names().size()) return;
  commit();
  doc_->switch_page(index);
  sel.reset();
  typing_run.reset();
  para_focus.reset();
  cur_block = 0;
  sheet_focus = false;
  status = i18n::pick("Pagina {}.", "Page {}.", doc_->page_names()[index]);
}

void App::open_find(bool replace) {
  find_open = true;
  find_replace = replace;
}

void App::reset_view() {
  undo.clear();
  redo.clear();
  modified = false;
  edit_buf.clear();
  editing = false;
  typing_run.reset();
  cur_block = 0;
  find_open = false;
  sel.reset();
  sheet_focus = false;
  drag = drag::Idle{};
  page_rename.reset();
  sheet_rename.reset();
  title_edit.reset();
  para_focus.reset();
}

void App::open_path(const std::filesystem::path& file) {
  auto opened = doc_->open(file);
  if (!opened) {
    status = i18n::pick("Impossibile aprire {}: {}", "Cannot open {}: {}", file.string(), opened.error());
    return;
  }
  reset_view();
  // Only the native file becomes the save target, so Save never writes the
  // native format over a word-processing file or a workbook.
  if (has_extension(file.filename().string(), "json")) {
    path = file;
  } else {
    path.reset();
  }
  add_recent(file);
  status = i18n::pick("Aperto {}", "Opened {}", file.string());
  if (const doc::Document* d = document(); d && d->views_capped) {
    status += i18n::pick(" (un foglio mostra al massimo {} righe e {} colonne)",
                         " (a sheet shows at most {} rows and {} columns)", doc::VIEW_MAX_ROWS, doc::VIEW_MAX_COLS);
  }
}

void App::save() {
  commit();
  doc_->sync_word_blocks();
  if (!path) {
    save_as();
    return;
  }
  write_to(*path, std::nullopt);
}

void App::save_as() {
  commit();
  file_request = FileRequest{FileRequest::Purpose::SaveAs,
                             {{i18n::tr("Documento Velmic"), {"json"}}},
                             "documento.quorv.json",
                             "",
                             std::nullopt};
}

void App::write_to(const std::filesystem::path& file, std::optional<PendingAction> then) {
  doc_->sync_word_blocks();
  auto saved = doc_->save(file);
  if (!saved) {
    status = i18n::pick("Salvataggio non riuscito: {}", "Save failed: {}", saved.error());
    return;
  }
  path = file;
  modified = false;
  add_recent(file);
  status = i18n::pick("Salvato in {}", "Saved to {}", file.string());
  if (then) do_pending(*then);
}

std::string App::export_name(std::string_view extension) const {
  std::string stem = "documento";
  if (path) {
    stem = path->filename().string();
    // "report.quorv.json" proposes "report.docx".
    for (std::string_view suffix : {".quorv.json", ".json"}) {
      if (stem.size() > suffix.size() && stem.ends_with(suffix)) {
        stem.resize(stem.size() - suffix.size());
        break;
      }
    }
  }
  return fmt::format("{}.{}", stem, extension);
}

void App::export_as(std::string_view kind) {
  commit();
  doc_->sync_word_blocks();
  const std::optional<FileFilter> filter = export_filter(kind);
  if (!filter) return;
  file_request = FileRequest{FileRequest::Purpose::Export,
                             {*filter},
                             export_name(filter->extensions.front()),
                             std::string(kind),
                             std::nullopt};
}

void App::write_export(std::string_view kind, const std::filesystem::path& file) {
  auto written = doc_->export_to(kind, file);
  if (!written) {
    status = i18n::pick("Esportazione non riuscita: {}", "Export failed: {}", written.error());
    return;
  }
  status = i18n::pick("Esportato in {}", "Exported to {}", file.string());
}

void App::print() {
  commit();
  doc_->sync_word_blocks();
  auto page = doc_->html();
  if (!page) {
    status = i18n::pick("Stampa non riuscita: {}", "Print failed: {}", page.error());
    return;
  }
  std::string html = std::move(*page);
  const size_t body = html.rfind("</body>");
  html.insert(body == std::string::npos ? html.size() : body, PRINT_SCRIPT);
  const std::expected<std::filesystem::path, std::error_code> folder =
      print_folder ? *print_folder : private_file_folder();
  const auto file = folder ? write_print_file(*folder, html) : std::unexpected(folder.error());
  if (!file) {
    status = i18n::pick("Stampa non riuscita: {}", "Print failed: {}", file.error().message());
    return;
  }
  open_file(file->string());
  status = i18n::tr("Documento aperto nel browser per la stampa.");
}

void App::add_recent(const std::filesystem::path& file) {
  settings::add_recent(settings.recent, file.string());
  settings.save();
}

void App::file_chosen(const std::optional<std::filesystem::path>& file) {
  std::optional<FileRequest> request = std::move(file_request);
  file_request.reset();
  if (!request || !file) return;
  switch (request->purpose) {
    case FileRequest::Purpose::Open: open_path(*file); break;
    case FileRequest::Purpose::SaveAs: write_to(*file, request->then); break;
    case FileRequest::Purpose::Export: write_export(request->export_kind, *file); break;
  }
}

std::string App::title() const { return window_title(modified, path); }

}  // namespace Velmic
