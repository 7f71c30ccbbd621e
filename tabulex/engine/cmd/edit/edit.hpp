// The edit area, private to cmd/edit/: typed input into one cell, bulk
// values, the selection and go-to, clearing, find and replace, the format
// painter, and undo and redo by whole snapshots. Each command
// is its parameter struct with the steps read, check and act (see
// cmd/command.hpp); the selection and the history are written only here and
// by the session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/engine/cmd/command.hpp"
#include "tabulex/formula/adjust.hpp"

namespace tabulex_model::workbook {
struct Workbook;
}

namespace tabulex_engine::cmd::edit {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

// "cell.set": text as typed into one cell; with `array`, one array formula
// over the selection's last range when that range holds the cell.
struct CellSet {
  std::size_t sheet = 0;
  CellRef at;
  std::string text;
  bool array = false;

  [[nodiscard]] static Result<CellSet> read(const Session& session, const nlohmann::json& params);
  // Refuses a locked cell of a protected sheet.
  [[nodiscard]] Result<void> check(const Session& session) const;
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "range.setValues": rows of values from the range's top-left cell. Numbers
// and booleans are stored as they are, anything else as typed input.
struct RangeSetValues {
  std::size_t sheet = 0;
  CellRef top_left;
  const nlohmann::json* values = nullptr;  // an array of rows, inside the caller's parameters

  [[nodiscard]] static Result<RangeSetValues> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "range.fill": one input in every cell of the ranges, a formula's relative
// references moved with each cell.
struct RangeFill {
  std::size_t sheet = 0;
  std::vector<RangeRef> ranges;
  CellRef active;
  std::string text;                                 // typed input, when `input` is text or absent
  std::optional<tabulex_core::value::Value> value;  // from a JSON number or boolean, stored as it is

  [[nodiscard]] static Result<RangeFill> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.beginEdit": asks the host to start in-cell editing.
struct BeginEdit {
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "selection.set": switches to the sheet that `sheet` or the range's prefix
// names, then selects `range` (else `cell`) with `active` as active cell.
struct SelectionSet {
  std::optional<std::size_t> sheet;             // the sheet to switch to first
  std::optional<std::vector<RangeRef>> ranges;  // none: the sheet's remembered selection
  std::optional<CellRef> active;                // none: the last range's first cell

  [[nodiscard]] static Result<SelectionSet> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "selection.move": the active cell moved, or with `extend` the current range
// stretched from the anchor; `jump` is Ctrl+arrow.
struct SelectionMove {
  std::int64_t dr = 0;
  std::int64_t dc = 0;
  bool extend = false;
  bool jump = false;

  [[nodiscard]] static Result<SelectionMove> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "selection.next": Enter or Tab inside the current range, wrapping.
struct SelectionNext {
  bool forward = true;
  bool by_row = false;

  [[nodiscard]] static Result<SelectionNext> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.selectAll": the current region, then the whole sheet.
struct SelectAll {
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "selection.currentRegion".
struct SelectRegion {
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "selection.row" and "selection.column": whole lines of the current range.
struct SelectRow {
  [[nodiscard]] JsonResult act(Session& session) const;
};
struct SelectCol {
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.goTo": a range text, a defined name or a table name, then "selection.set".
struct GoTo {
  std::string reference;

  [[nodiscard]] static Result<GoTo> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.goToSpecial": the cells of one kind in the selection or the used range.
struct GoToSpecial {
  std::string kind = "blanks";

  [[nodiscard]] static Result<GoToSpecial> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// One range per vertical run of the cells, ordered by column, then row.
std::vector<RangeRef> coalesce(std::vector<CellRef> cells);

// The five clear commands: what each removes from the ranges' stored cells.
enum class ClearMode : std::uint8_t { All, Formats, Contents, Comments, Hyperlinks };

struct Clear {
  ClearMode mode = ClearMode::All;
  std::size_t sheet = 0;
  std::vector<RangeRef> ranges;
  bool checked_box = false;  // "contents": a checked check box lies in the ranges

  [[nodiscard]] static Result<Clear> read_mode(const Session& session, const nlohmann::json& params, ClearMode mode);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// The row of one clear mode.
template <ClearMode M>
struct ClearAs : Clear {
  [[nodiscard]] static Result<ClearAs> read(const Session& session, const nlohmann::json& params) {
    auto c = read_mode(session, params, M);
    if (!c) return std::unexpected(std::move(c.error()));
    return ClearAs{std::move(*c)};
  }
};

// Options of "edit.find" and "edit.replace".
struct Search {
  std::string what;
  bool match_case = false;
  bool whole_cell = false;
  bool workbook = false;  // `within` "workbook": every sheet
  bool all = false;

  // `what` first (a non-empty string), then the options.
  [[nodiscard]] static Result<Search> read(const nlohmann::json& params, bool all_default);
};

// "edit.find": the next hit after the active cell, or with `all` every hit.
struct Find {
  Search search;
  bool values = false;  // `lookIn` "values"
  bool by_columns = false;

  [[nodiscard]] static Result<Find> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.replace": matching cells rewritten and entered again as typed input.
struct Replace {
  Search search;
  std::string with;

  [[nodiscard]] static Result<Replace> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.formatPainter": picks up the selection's formats, or with `apply`
// paints the picked ones over a range.
struct FormatPainterCmd {
  std::optional<RangeRef> apply;
  bool sticky = false;

  [[nodiscard]] static Result<FormatPainterCmd> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// Every formula of the workbook, and every defined name, brought in step
// with a structural edit of the sheet named `sheet_name`; the paste that
// moves a block calls it.
void rewrite_all_formulas(tabulex_model::workbook::Workbook& wb, std::string_view sheet_name,
                          const tabulex_formula::adjust::Edit& edit);

// "edit.undo": `steps` entries back at once (at least one).
struct Undo {
  std::uint64_t steps = 1;

  [[nodiscard]] static Result<Undo> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.redo": `steps` entries forward at once (at least one).
struct Redo {
  std::uint64_t steps = 1;

  [[nodiscard]] static Result<Redo> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

}  // namespace tabulex_engine::cmd::edit
