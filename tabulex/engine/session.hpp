// The session of open spreadsheet documents: the one door (`run`/`execute`)
// through which every change to a workbook passes. A document's workbook is a
// shared, immutable snapshot; a change installs a new one, so comparing the
// reference before and after a command tells whether it changed anything, and
// an undo entry costs one reference and one selection. The undo and redo
// stacks are written here only: by `execute` and by step_history.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/engine/error.hpp"
#include "tabulex/engine/file_kind.hpp"
#include "tabulex/engine/recalc_link.hpp"
#include "tabulex/engine/selection.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_engine {

namespace cmd {
struct CommandInfo;
struct CommandSpec;
}  // namespace cmd

using WorkbookRef = std::shared_ptr<const tabulex_model::workbook::Workbook>;

enum class Mode : std::uint8_t { Ready, Enter, Edit, Point };
std::string_view mode_name(Mode mode);

struct Prefs {
  std::string direction = "down";
  std::string user_name = "Tabulex User";
  std::string font_name = "Calibri";
  std::vector<std::string> dictionary;
  std::uint64_t new_sheets = 1;
  float font_size = 11.0f;
  bool switch_a = true;
  bool switch_b = false;
  bool switch_c = true;
};

struct HistoryEntry {
  std::string label;
  WorkbookRef wb;
  selection::Selection sel;
};

// The cells last copied or cut, with the workbook they were taken from.
struct Clipboard {
  WorkbookRef wb;
  std::size_t sheet = 0;
  std::vector<tabulex_core::addr::RangeRef> ranges;
  bool cut = false;
};

// A request a command leaves for the host user interface.
struct UiRequest {
  std::string kind;    // "dialog", "message", "beginEdit", ...
  std::string detail;  // the dialog name, message text or JSON text of its parameters
};

struct FormatPainter {
  WorkbookRef wb;
  std::size_t sheet = 0;
  tabulex_core::addr::RangeRef range;
  bool sticky = false;
};

struct InkTool {
  std::string tool = "pen";
  std::string color = "#000000";
  float width = 2.0f;
  bool highlighter = false;
};

struct DocState {
  WorkbookRef wb;
  Recalc calc;
  selection::Selection sel;
  std::vector<HistoryEntry> undo;
  std::vector<HistoryEntry> redo;
  std::optional<std::filesystem::path> path;
  WorkbookRef saved;
  std::string name;
  std::vector<selection::Selection> sheet_sels;
  std::vector<std::pair<std::string, std::string>> unlocked_ranges;
  std::uint64_t version = 1;
  std::uint64_t id = 0;
  std::optional<io::FileKind> remembered_kind;

  // A document around `wb`, fully recalculated, clean, with a fresh number.
  static DocState create(tabulex_model::workbook::Workbook wb, std::optional<std::filesystem::path> path,
                         std::string name);

  std::string display_title() const;
  bool dirty() const { return wb != saved; }
  // Makes sheet `index` active, remembering the selection per sheet.
  void wb_switch_sheet(std::size_t index);
  // Moves up to `steps` entries from the undo stack to the redo stack
  // (`undoing`) or back, putting the last one's workbook and selection in
  // place; answers its label, empty when no entry moved.
  std::string step_history(bool undoing, std::uint64_t steps);

  // How `install` brings the calculation state in step with a new workbook.
  enum class Values : std::uint8_t {
    Recalculate,  // every formula recalculated by a fresh calculation state
    Current,      // a workbook this document held before: values kept, state rebuilt
  };
  // The one way to replace the workbook wholesale outside a command (a file
  // read, sheets a host makes or removes, a host's own undo): installs `next`
  // with its calculation state in step and counts the change in `version`.
  // Records no undo step; `dirty()` still compares with the saved workbook.
  void install(WorkbookRef next, Values values = Values::Recalculate);
};

inline constexpr std::size_t UNDO_LIMIT = 100;
inline constexpr std::size_t JOURNAL_LIMIT = 10'000;

class Session {
 public:
  // Out of line, so that a file holding a session needs only the JSON
  // library's declarations.
  Session();
  Session(Session&&) noexcept;
  Session& operator=(Session&&) noexcept;
  ~Session();

  std::vector<DocState> docs;
  std::optional<Clipboard> clipboard;
  Prefs prefs;
  std::vector<std::pair<std::string, nlohmann::json>> journal;
  std::vector<UiRequest> ui_requests;
  std::optional<FormatPainter> format_painter;
  std::vector<std::uint32_t> hidden_windows;
  InkTool ink_tool;
  std::optional<std::size_t> recording;
  std::size_t active = 0;
  Mode mode = Mode::Ready;
  // The formula bar is shown; a preference of the session, never of a workbook.
  bool formula_bar = true;
  // Set by a handler whose change is a viewing preference (zoom): the running
  // command then pushes no undo step and leaves the change counter alone.
  bool view_only_change = false;

  // Runs command `id`: availability, then the row's handler, then journal and
  // undo entry. The error is the engine's record; the host makes its text.
  [[nodiscard]] JsonResult execute(std::string_view id, const nlohmann::json& params);
  // `execute` with the error as its display text, for hosts that print
  // errors as they come (the JSON-lines tool, tests).
  [[nodiscard]] std::expected<nlohmann::json, std::string> run(std::string_view id, const nlohmann::json& params);
  // Runs one row as `execute` runs a row it found; for rows built outside
  // the table (tests, composite commands).
  [[nodiscard]] JsonResult execute_row(const cmd::CommandSpec& row, const nlohmann::json& params);
  // What running command `id` now would refuse, found without running it:
  // availability, then the row's check step. For greying out controls.
  [[nodiscard]] Result<void> check(std::string_view id, const nlohmann::json& params) const;

  [[nodiscard]] Result<DocState*> doc();
  [[nodiscard]] Result<const DocState*> doc() const;
  std::size_t add_document(DocState doc);
  std::size_t new_workbook();
  void close_document(std::size_t index);
  std::vector<cmd::CommandInfo> commands() const;
};

}  // namespace tabulex_engine
