// The document's workbook access, its native file and undo snapshots.
#include "velmic/doc/document.hpp"

#include "tabulex/model/sheet.hpp"
#include "velmic/doc/native_file.hpp"

namespace Velmic::doc {

using tabulex_model::workbook::Workbook;

Document Document::empty() {
  Document d;
  d.wb_ = std::make_shared<const Workbook>(Workbook::empty());
  d.pages.push_back(Page{"Documento1", {}});
  d.blocks.push_back(Paragraph::make());
  d.active = 0;
  return d;
}

std::expected<Document, std::string> Document::open(const std::filesystem::path& path) {
  auto bytes = read_whole_file(path);
  if (!bytes) return std::unexpected(bytes.error());
  return from_bytes(*bytes);
}

std::expected<Document, std::string> Document::from_bytes(std::string_view bytes) {
  auto content = read_native(bytes);
  if (!content) return std::unexpected(content.error());
  Document d;
  d.pages = std::move(content->pages);
  d.active = content->active;
  d.blocks = std::move(d.pages[d.active].blocks);
  d.pages[d.active].blocks.clear();
  d.wb_ = std::move(content->workbook);
  d.recalc_all();
  return d;
}

std::expected<std::string, std::string> Document::to_bytes() const {
  return write_native(full_pages(), active, *wb_);
}

Status Document::save(const std::filesystem::path& path) const {
  auto bytes = to_bytes();
  if (!bytes) return std::unexpected(bytes.error());
  return write_file_atomic(path, *bytes);
}

std::optional<std::size_t> Document::sheet_index(std::string_view name) const { return wb_->sheet_index(name); }

Workbook& Document::wb_mut() {
  auto fresh = std::make_shared<Workbook>(*wb_);
  Workbook& out = *fresh;
  wb_ = std::move(fresh);
  return out;
}

tabulex_model::sheet::Sheet* Document::sheet_mut(std::string_view name) {
  const auto index = sheet_index(name);
  if (!index) return nullptr;
  return wb_mut().sheet_mut(*index);
}

void Document::recalc_all() {
  // The calculation engine is not linked in yet: the cells keep the values
  // they were stored with.
}

Snapshot Document::snapshot() const { return Snapshot{blocks, pages, active, wb_}; }

void Document::restore(Snapshot snap) {
  blocks = std::move(snap.blocks);
  pages = std::move(snap.pages);
  active = pages.empty() ? 0 : std::min(snap.active, pages.size() - 1);
  wb_ = std::move(snap.wb);
  recalc_all();
}

}  // namespace Velmic::doc
