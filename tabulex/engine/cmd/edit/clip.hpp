// The cell clipboard commands, private to cmd/edit/: copy and cut record a
// block of cells with a shared snapshot of the workbook, paste chooses a
// full cell paste or a text paste, and paste special lays the recorded block
// down whole or in part.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/engine/cmd/command.hpp"
#include "tabulex/engine/files/clip_html.hpp"
#include "tabulex/engine/files/clip_text.hpp"
#include "tabulex/model/cell.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::edit {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

// The most cells one paste writes: a text, an HTML table or a laid-down
// block past this is refused before anything changes.
inline constexpr std::uint64_t PASTE_CELL_LIMIT = 4'000'000;

// "edit.copy" and "edit.cut".
struct Copy {
  std::size_t sheet = 0;
  std::vector<RangeRef> ranges;
  bool html = false;
  bool cut = false;

  [[nodiscard]] static Result<Copy> read_as(const Session& session, const nlohmann::json& params, bool cut);
  [[nodiscard]] JsonResult act(Session& session) const;
};

template <bool Cut>
struct CopyAs : Copy {
  [[nodiscard]] static Result<CopyAs> read(const Session& session, const nlohmann::json& params) {
    auto c = read_as(session, params, Cut);
    if (!c) return std::unexpected(std::move(c.error()));
    return CopyAs{std::move(*c)};
  }
};

// "edit.clearClipboard": the clipboard and the picked-up format dropped.
struct ClearClipboard {
  [[nodiscard]] JsonResult act(Session& session) const;
};

// Several areas sharing their rows (or their columns) slid together into one
// block on a copy of the workbook, as values; none when they cannot be.
std::optional<std::pair<tabulex_model::workbook::Workbook, RangeRef>> slide_together(
    const tabulex_model::workbook::Workbook& wb, std::size_t sheet, const std::vector<RangeRef>& areas);

// "edit.pasteSpecial".
struct PasteSpecial {
  enum class What : std::uint8_t {
    All,
    Formulas,
    Values,
    Formats,
    Comments,
    Validation,
    AllExceptBorders,
    ColumnWidths,
    FormulasAndNumberFormats,
    ValuesAndNumberFormats,
  };
  What what = What::All;
  std::string operation = "none";
  bool skip_blanks = false;
  bool transpose = false;
  bool link = false;
  std::size_t sheet = 0;
  CellRef at;
  std::uint64_t tiles_down = 1;
  std::uint64_t tiles_across = 1;

  [[nodiscard]] static Result<PasteSpecial> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.paste": a full cell paste when `text` is the clipboard's own text,
// else a text paste.
struct Paste {
  bool internal = false;
  std::string at_json = "null";  // an internal paste's `at`, as given
  std::size_t sheet = 0;
  CellRef at;
  clip_text::Text text;
  clip_html::Rows html;

  [[nodiscard]] static Result<Paste> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// The exact number an HTML cell recorded, put into a cell typed input left
// as text when both show the same text.
void numeric_from_html(tabulex_model::workbook::Workbook& wb, tabulex_model::cell::Cell& cell, const std::string& typed,
                       const clip_html::HtmlCell& html);

}  // namespace tabulex_engine::cmd::edit
