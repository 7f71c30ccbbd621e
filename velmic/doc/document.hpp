// The compound document: ordered named pages of blocks over exactly one
// workbook. The active page's blocks live in the working list `blocks` (its
// own list in `pages` stays empty meanwhile); switch_page exchanges them.
// Blocks and the workbook are shared, immutable values: a snapshot copies
// references (one per chunk of blocks, one for the workbook), and an edit
// replaces the one block it changes or installs a new workbook, through an
// engine command or, for a wholesale change, the engine's `DocState::install`.
// Operations take no undo step: the application takes a snapshot() before an
// edit and restore()s it on undo.
//
// The shell's calls: empty(), open(path), save(path), the page, sheet and
// control operations below, snapshot()/restore(), and run()/set_input() for
// edits of cells (the spreadsheet engine's command door).
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/model/workbook.hpp"
#include "velmic/doc/block_list.hpp"
#include "velmic/doc/error.hpp"

namespace tabulex_model::sheet {
class Sheet;
}
namespace tabulex_engine {
class Session;
struct DocState;
}  // namespace tabulex_engine

namespace Velmic::doc {

using WorkbookRef = std::shared_ptr<const tabulex_model::workbook::Workbook>;

// The whole document as it was: what undo puts back. Its working list may be
// edited before it is pushed (the typing undo replaces one paragraph).
struct Snapshot {
  BlockList blocks;
  std::vector<Page> pages;
  std::size_t active = 0;
  WorkbookRef wb;
};

class Document {
 public:
  BlockList blocks;  // the active page's working list
  std::vector<Page> pages;
  std::size_t active = 0;
  // The file read asked for sheet views larger than a view shows; they were cut.
  bool views_capped = false;

  // A workbook without sheets and one page "Documento1" holding one empty paragraph.
  static Document empty();
  // The native file (any *.json); the message says what is wrong with it.
  [[nodiscard]] static std::expected<Document, Error> open(const std::filesystem::path& path);
  [[nodiscard]] static std::expected<Document, Error> from_bytes(std::string_view bytes);
  // Writes the whole document, or nothing (the old file stays whole).
  [[nodiscard]] Status save(const std::filesystem::path& path) const;
  [[nodiscard]] std::expected<std::string, Error> to_bytes() const;

  // ---- Workbook
  Document();
  Document(Document&&) noexcept;
  Document& operator=(Document&&) noexcept;
  ~Document();

  const tabulex_model::workbook::Workbook& wb() const;
  const WorkbookRef& workbook() const;
  // The spreadsheet session holding the document's one workbook.
  tabulex_engine::Session& session() { return *session_; }
  std::optional<std::size_t> sheet_index(std::string_view name) const;
  // Changes a sheet directly, outside the engine's commands and its undo: the
  // workbook with the changed copy of the sheet is installed recalculated.
  // False, and nothing changed, when there is no such sheet.
  bool sheet_mut(std::string_view name, const std::function<void(tabulex_model::sheet::Sheet&)>& change);
  // Recalculates every formula with a fresh calculation state.
  void recalc_all();

  // ---- Engine bridge (no undo step of its own)
  // "sheet.activate", "selection.set", then the command; the first error stops.
  [[nodiscard]] std::expected<nlohmann::json, Error> run(std::string_view sheet,
                                                         tabulex_core::addr::CellRef active_cell,
                                                         tabulex_core::addr::RangeRef range, std::string_view cmd,
                                                         const nlohmann::json& params);
  // "cell.set" of the input without trailing white space.
  [[nodiscard]] Status set_input(std::string_view sheet, tabulex_core::addr::CellRef cell, std::string_view input);
  // "edit.autoFill": "copy" when a source cell holds typed text, else "series".
  [[nodiscard]] Status fill(std::string_view sheet, tabulex_core::addr::RangeRef source,
                            tabulex_core::addr::RangeRef target);
  // Runs over a range text; no range does nothing; results are dropped.
  void fmt(std::string_view sheet, std::string_view range, std::string_view cmd, const nlohmann::json& params);
  // Text [k][i] into column i, sheet row k + 2; messages dropped.
  void rows(std::string_view sheet, const std::vector<std::vector<std::string>>& rows);
  // Messages the engine queued for the user since the last call.
  std::vector<std::string> take_messages();
  // Forgets the engine's undo and redo; the workbook counts as saved.
  void reset_history();

  // ---- Pages
  void switch_page(std::size_t index);
  [[nodiscard]] Status add_page(std::string_view name);
  [[nodiscard]] Status rename_page(std::size_t index, std::string_view name);
  [[nodiscard]] Status check_page_name(std::string_view name, std::optional<std::size_t> except = std::nullopt) const;
  [[nodiscard]] Status remove_page(std::size_t index);
  std::string next_page_name() const;
  // Every page, the active one holding the working list.
  std::vector<Page> full_pages() const;
  // Every block of every page in page order (working list for the active one).
  std::vector<const Block*> all_blocks() const;
  std::optional<std::size_t> page_of_sheet(std::string_view sheet) const;
  // Removes a block of the working list; a workbook block takes its sheets along.
  void remove_block(std::size_t index);

  // ---- Sheets
  [[nodiscard]] Status check_name(std::string_view name, std::optional<std::size_t> except = std::nullopt) const;
  std::string next_book_title() const;
  std::string next_sheet_name() const;
  [[nodiscard]] Status insert_book(std::size_t pos, std::string_view title, const std::vector<std::string>& names,
                                   std::uint32_t rows, std::uint32_t cols);
  [[nodiscard]] Status add_sheet(std::size_t block, std::string_view name);
  [[nodiscard]] Status rename_sheet(std::string_view old_name, std::string_view new_name);
  [[nodiscard]] Status remove_sheet(std::string_view name);
  void move_sheet(std::string_view name, int step);
  // Sheets shown by workbook blocks: the active page first, then the others.
  std::vector<std::string> all_sheets() const;
  // The workbook's sheet names in workbook order.
  std::vector<std::string> sheet_names() const;

  // ---- Cell controls (first block of the active page showing the sheet)
  void set_control(std::string_view sheet, tabulex_core::addr::RangeRef range, ControlKind kind);
  std::size_t remove_controls(std::string_view sheet, tabulex_core::addr::RangeRef range);
  std::optional<CellControl> control_at(std::string_view sheet, std::uint32_t row, std::uint32_t col) const;

  // ---- Undo
  Snapshot snapshot() const;
  void restore(Snapshot snap);

 private:
  std::unique_ptr<tabulex_engine::Session> session_;

  tabulex_engine::DocState& state() const;

  // Where the first workbook block of the working list showing a sheet has
  // its view of it.
  struct ViewAt {
    std::size_t block;
    std::size_t view;
  };
  std::optional<ViewAt> view_at(std::string_view sheet) const;
  const SheetView& view(ViewAt at) const { return std::get<Book>(blocks[at.block]).sheets[at.view]; }
  // Installs the workbook without the sheets these books show, recalculated.
  void remove_sheets_of(const std::vector<const Book*>& books);
};

}  // namespace Velmic::doc
