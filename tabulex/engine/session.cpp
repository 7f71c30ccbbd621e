// Running commands: look-up, availability, snapshot, handler, journal, undo
// entry, in that order. A handler that fails in any way, thrown or returned,
// leaves the document's workbook and selection as they were before it ran.
// Invalid parameters a handler reports without a subject get the row's id
// here, so no handler types its own.
#include "tabulex/engine/session.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <exception>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/command.hpp"
#include "tabulex/engine/cmd/journal.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine {

namespace {

std::atomic<std::uint64_t> next_doc_id{1};

// The watch window's list, kept as a hidden name: a view of the workbook
// that travels outside the history.
constexpr std::string_view WATCH_NAME = "_tx_watch";

struct Snapshot {
  std::uint64_t id;
  WorkbookRef wb;
  selection::Selection sel;
};

DocState* find_doc(std::vector<DocState>& docs, std::uint64_t id) {
  for (auto& d : docs) {
    if (d.id == id) return &d;
  }
  return nullptr;
}

// Puts the snapshot's workbook and selection back after a handler failure.
// Never throws: a failed rebuild leaves the old graph, which the next
// commit's recalculation replaces.
void restore(std::vector<DocState>& docs, const std::optional<Snapshot>& snap) {
  if (!snap) return;
  DocState* doc = find_doc(docs, snap->id);
  if (!doc) return;
  doc->wb = snap->wb;
  doc->sel = snap->sel;
  try {
    doc->calc.rebuild(*doc->wb);
  } catch (...) {
  }
}

std::string failure_text(const std::exception& e) {
  const char* what = e.what();
  return what && *what ? std::string(what) : std::string("panic");
}

// Handlers see an object for absent (null) parameters.
const nlohmann::json& or_empty(const nlohmann::json& params) {
  static const nlohmann::json EMPTY = nlohmann::json::object();
  return params.is_null() ? EMPTY : params;
}

template <class T>
void name_command(std::expected<T, EngineError>& result, std::string_view id) {
  if (result) return;
  EngineError& e = result.error();
  if (e.kind == EngineError::Kind::InvalidParams && e.first.empty()) e.first = id;
}

const tabulex_model::workbook::DefinedName* watch_list(const tabulex_model::workbook::Workbook& wb) {
  for (const auto& n : wb.names) {
    if (n.name == WATCH_NAME) return &n;
  }
  return nullptr;
}

}  // namespace

std::string_view mode_name(Mode mode) {
  switch (mode) {
    case Mode::Ready: return "Ready";
    case Mode::Enter: return "Enter";
    case Mode::Edit: return "Edit";
    case Mode::Point: return "Point";
  }
  return "Ready";
}

DocState DocState::create(tabulex_model::workbook::Workbook wb, std::optional<std::filesystem::path> path,
                          std::string name) {
  DocState doc;
  doc.calc.recalc_all(wb);
  tabulex_core::addr::CellRef start;
  if (wb.active_sheet < wb.sheets.size()) start = wb.sheets[wb.active_sheet]->view_active;
  doc.wb = std::make_shared<const tabulex_model::workbook::Workbook>(std::move(wb));
  doc.saved = doc.wb;
  doc.sel = selection::Selection::at(start.row, start.col);
  doc.id = next_doc_id.fetch_add(1, std::memory_order_relaxed);
  doc.path = std::move(path);
  doc.name = std::move(name);
  return doc;
}

std::string DocState::display_title() const {
  if (path && path->has_filename()) {
    const auto u8 = path->filename().u8string();
    std::string text(u8.begin(), u8.end());
    return text;
  }
  return name;
}

void DocState::wb_switch_sheet(std::size_t index) {
  if (index >= wb->sheets.size() || index == wb->active_sheet) return;
  if (sheet_sels.size() < wb->sheets.size()) sheet_sels.resize(wb->sheets.size());
  if (wb->active_sheet < sheet_sels.size()) sheet_sels[wb->active_sheet] = sel;
  auto copy = std::make_shared<tabulex_model::workbook::Workbook>(*wb);
  copy->active_sheet = index;
  const bool clean = wb == saved;
  wb = std::move(copy);
  if (clean) saved = wb;
  sel = sheet_sels[index];
}

void DocState::install(WorkbookRef next, Values values) {
  assert(next);
  if (values == Values::Current) {
    wb = std::move(next);
    calc.rebuild(*wb);
  } else {
    tabulex_model::workbook::Workbook copy = *next;
    Recalc fresh;
    fresh.recalc_all(copy);
    calc = std::move(fresh);
    wb = std::make_shared<const tabulex_model::workbook::Workbook>(std::move(copy));
  }
  ++version;
}

std::string DocState::step_history(bool undoing, std::uint64_t steps) {
  auto& from = undoing ? undo : redo;
  auto& to = undoing ? redo : undo;
  const WorkbookRef kept = wb;
  std::string label;
  for (std::uint64_t i = 0; i < steps && !from.empty(); ++i) {
    HistoryEntry entry = std::move(from.back());
    from.pop_back();
    to.push_back(HistoryEntry{entry.label, wb, sel});
    wb = std::move(entry.wb);
    sel = std::move(entry.sel);
    label = std::move(entry.label);
  }
  const auto* want = watch_list(*kept);
  const auto* have = watch_list(*wb);
  if ((want || have) && !(want && have && *want == *have)) {
    auto copy = std::make_shared<tabulex_model::workbook::Workbook>(*wb);
    std::erase_if(copy->names, [](const auto& n) { return n.name == WATCH_NAME; });
    if (want) copy->names.push_back(*want);
    wb = std::move(copy);
  }
  calc.rebuild(*wb);
  ++version;
  return label;
}

Session::Session() = default;
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;
Session::~Session() = default;

Result<DocState*> Session::doc() {
  if (active >= docs.size()) return std::unexpected(EngineError::no_workbook());
  return &docs[active];
}

Result<const DocState*> Session::doc() const {
  if (active >= docs.size()) return std::unexpected(EngineError::no_workbook());
  return &docs[active];
}

std::size_t Session::add_document(DocState doc) {
  docs.push_back(std::move(doc));
  active = docs.size() - 1;
  return active;
}

std::size_t Session::new_workbook() {
  std::uint64_t n = 1;
  for (bool taken = true; taken;) {
    taken = false;
    const auto name = fmt::format("Book{}", n);
    for (const auto& d : docs) {
      if (!d.path && d.name == name) {
        taken = true;
        ++n;
        break;
      }
    }
  }
  tabulex_model::workbook::Workbook wb;
  const auto want = std::min<std::uint64_t>(prefs.new_sheets, 255);
  while (wb.sheets.size() < want) {
    wb.sheets.push_back(std::make_shared<const tabulex_model::sheet::Sheet>(wb.next_sheet_name()));
  }
  return add_document(DocState::create(std::move(wb), std::nullopt, fmt::format("Book{}", n)));
}

void Session::close_document(std::size_t index) {
  if (index >= docs.size()) return;
  docs.erase(docs.begin() + static_cast<std::ptrdiff_t>(index));
  if (active >= docs.size()) active = docs.empty() ? 0 : docs.size() - 1;
}

std::vector<cmd::CommandInfo> Session::commands() const {
  std::vector<cmd::CommandInfo> out;
  out.reserve(cmd::command_specs().size());
  for (const auto& spec : cmd::command_specs()) out.push_back(spec.info(*this));
  return out;
}

std::expected<nlohmann::json, std::string> Session::run(std::string_view id, const nlohmann::json& params) {
  auto result = execute(id, params);
  if (!result) return std::unexpected(result.error().display());
  return std::move(*result);
}

JsonResult Session::execute(std::string_view id, const nlohmann::json& params) {
  const cmd::CommandSpec* spec = cmd::find_command(id);
  if (!spec) return std::unexpected(EngineError::unknown_command(std::string(id)));
  return execute_row(*spec, params);
}

JsonResult Session::execute_row(const cmd::CommandSpec& row, const nlohmann::json& params_in) {
  const cmd::CommandSpec* spec = &row;
  const std::string_view id = row.id;
  if (auto reason = spec->enabled ? spec->enabled(*this) : std::nullopt) {
    return std::unexpected(EngineError::not_available(std::string(id), std::move(*reason)));
  }

  std::optional<Snapshot> snap;
  JsonResult result;
  view_only_change = false;
  try {
    if (active < docs.size()) snap = Snapshot{docs[active].id, docs[active].wb, docs[active].sel};
    const nlohmann::json& params = or_empty(params_in);
    if (!spec->handler) {
      result = std::unexpected(EngineError::not_built(std::string(id)));
    } else {
      result = spec->handler(*this, params);
      name_command(result, id);
    }
    if (result && spec->journaled) {
      journal.emplace_back(std::string(id), cmd::journal_params(params));
      if (journal.size() > JOURNAL_LIMIT) journal.erase(journal.begin(), journal.begin() + 5'000);
    }
  } catch (const std::exception& e) {
    restore(docs, snap);
    return std::unexpected(EngineError::internal(std::string(id), failure_text(e)));
  } catch (...) {
    restore(docs, snap);
    return std::unexpected(EngineError::internal(std::string(id), "panic"));
  }

  if (snap && spec->undoable && !view_only_change) {
    DocState* doc = find_doc(docs, snap->id);
    if (doc && doc->wb != snap->wb) {
      if (doc->undo.size() >= UNDO_LIMIT) doc->undo.erase(doc->undo.begin());
      doc->undo.push_back(HistoryEntry{std::string(cmd::undo_label(spec->title)), snap->wb, snap->sel});
      doc->redo.clear();
      ++doc->version;
    }
  }
  return result;
}

Result<void> Session::check(std::string_view id, const nlohmann::json& params) const {
  const cmd::CommandSpec* row = cmd::find_command(id);
  if (!row) return std::unexpected(EngineError::unknown_command(std::string(id)));
  if (auto reason = row->enabled ? row->enabled(*this) : std::nullopt) {
    return std::unexpected(EngineError::not_available(std::string(id), std::move(*reason)));
  }
  if (!row->handler) return std::unexpected(EngineError::not_built(std::string(id)));
  if (!row->check) return {};
  Result<void> result;
  try {
    result = row->check(*this, or_empty(params));
  } catch (const std::exception& e) {
    return std::unexpected(EngineError::internal(std::string(id), failure_text(e)));
  } catch (...) {
    return std::unexpected(EngineError::internal(std::string(id), "panic"));
  }
  name_command(result, id);
  return result;
}

}  // namespace tabulex_engine
