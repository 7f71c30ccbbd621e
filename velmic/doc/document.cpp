// The document's workbook access, its native file and undo snapshots.
#include "velmic/doc/document.hpp"

#include "tabulex/engine/io.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "velmic/doc/native_file.hpp"

namespace Velmic::doc {

using tabulex_model::workbook::Workbook;

Document::Document() : session_(std::make_unique<tabulex_engine::Session>()) {
  session_->prefs.user_name = "Velmic";
  session_->add_document(tabulex_engine::DocState::create(Workbook::empty(), std::nullopt, "Documento"));
}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

tabulex_engine::DocState& Document::state() const { return session_->docs.front(); }

const Workbook& Document::wb() const { return *state().wb; }
const WorkbookRef& Document::workbook() const { return state().wb; }

Document Document::empty() {
  Document d;
  d.pages.push_back(Page{"Documento1", {}});
  d.blocks.push_back(Paragraph::make());
  d.active = 0;
  return d;
}

std::expected<Document, Error> Document::open(const std::filesystem::path& path) {
  // The engine's reader: whole file, capped, pipes and growing files included.
  auto bytes = tabulex_engine::io::read_file_text(path.string());
  if (!bytes) return std::unexpected(Error::from_engine(bytes.error()));
  return from_bytes(*bytes);
}

std::expected<Document, Error> Document::from_bytes(std::string_view bytes) {
  auto content = read_native(bytes);
  if (!content) return std::unexpected(Error::message(content.error()));
  Document d;
  d.pages = std::move(content->pages);
  d.active = content->active;
  d.views_capped = content->views_capped;
  d.blocks = std::move(d.pages[d.active].blocks);
  d.pages[d.active].blocks.clear();
  d.state().install(std::move(content->workbook));
  d.reset_history();
  return d;
}

std::expected<std::string, Error> Document::to_bytes() const {
  auto bytes = write_native(full_pages(), active, wb());
  if (!bytes) return std::unexpected(Error::message(bytes.error()));
  return std::move(*bytes);
}

Status Document::save(const std::filesystem::path& path) const {
  auto bytes = to_bytes();
  if (!bytes) return std::unexpected(bytes.error());
  // All or nothing: the engine's safe write keeps the old file on failure.
  auto written = tabulex_engine::io::write_file(path.string(), *bytes);
  if (!written) return std::unexpected(Error::from_engine(written.error()));
  return {};
}

std::optional<std::size_t> Document::sheet_index(std::string_view name) const { return wb().sheet_index(name); }

bool Document::sheet_mut(std::string_view name, const std::function<void(tabulex_model::sheet::Sheet&)>& change) {
  const auto index = sheet_index(name);
  if (!index) return false;
  auto next = std::make_shared<Workbook>(wb());
  change(*next->sheet_mut(*index));
  state().install(std::move(next));
  return true;
}

void Document::recalc_all() { state().install(workbook()); }

Snapshot Document::snapshot() const { return Snapshot{blocks, pages, active, workbook()}; }

void Document::restore(Snapshot snap) {
  blocks = std::move(snap.blocks);
  pages = std::move(snap.pages);
  active = pages.empty() ? 0 : std::min(snap.active, pages.size() - 1);
  // The snapshot's workbook was this document's, values and all; the same
  // one needs no new calculation state.
  if (snap.wb != workbook()) state().install(std::move(snap.wb), tabulex_engine::DocState::Values::Current);
}

}  // namespace Velmic::doc
