// The workbook record: sheets, defined names, styles, theme, date system,
// calculation settings, properties, structure protection, custom lists, named
// cell styles, VBA bytes and CSV delimiter. Copies share their sheets and kept
// package parts; a change reaches a sheet only through sheet_mut, which copies
// a sheet another workbook still holds. The record enforces nothing between
// its fields (an active_sheet or name scope past the last sheet, an empty sheet
// list): each user checks what it relies on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tabulex/core/date.hpp"
#include "tabulex/model/calc_settings.hpp"
#include "tabulex/model/defined_name.hpp"
#include "tabulex/model/doc_props.hpp"
#include "tabulex/model/password.hpp"
#include "tabulex/model/style.hpp"
#include "tabulex/model/theme.hpp"

namespace tabulex_formula::ast {
struct Expr;
}
namespace tabulex_model::sheet {
class Sheet;
}
namespace tabulex_model::preserved {
struct Preserved;
}

namespace tabulex_model::workbook {

// Why a proposed sheet name is refused, in the order the checks run.
enum class SheetNameError : std::uint8_t { Blank, TooLong, ForbiddenCharacter, EdgeApostrophe, Reserved, Taken };

// The sentence the user is shown for it.
std::string_view message(SheetNameError error);

using tabulex_formula::ast::Expr;

struct Workbook {
  std::vector<std::shared_ptr<const sheet::Sheet>> sheets;
  std::vector<DefinedName> names;
  style::StyleTable styles;
  style::Theme theme;
  tabulex_core::date::DateSystem date_system = tabulex_core::date::DateSystem::D1900;
  CalcSettings calc;
  std::size_t active_sheet = 0;
  DocProps props;
  bool protected_structure = false;
  std::optional<password::PasswordHash> structure_password;
  std::vector<std::vector<std::string>> custom_lists;
  std::vector<std::pair<std::string, style::Style>> cell_styles;
  std::optional<std::vector<std::uint8_t>> vba_project;
  std::optional<std::uint8_t> csv_delimiter;
  // Tied to the file the workbook was read from; not part of the JSON form.
  std::shared_ptr<const preserved::Preserved> preserved;
  std::optional<std::filesystem::path> source_dir;

  // A new workbook: one sheet "Sheet1", default style table and theme.
  Workbook();
  // A record with no sheets at all, for readers that fill in every field.
  static Workbook empty();

  // Copies share the sheets and the preserved parts, copy everything else.
  Workbook(const Workbook&) = default;
  Workbook& operator=(const Workbook&) = default;
  Workbook(Workbook&&) noexcept = default;
  Workbook& operator=(Workbook&&) noexcept = default;
  ~Workbook();

  // Index of the first sheet whose name equals `name` ignoring ASCII case.
  std::optional<std::size_t> sheet_index(std::string_view name) const;
  // Mutable access to one sheet, copied first when another workbook shares
  // it; null when the index is past the last sheet.
  sheet::Sheet* sheet_mut(std::size_t index);
  // The name that applies on the given sheet: one scoped to that sheet wins
  // over a workbook-wide one; names scoped elsewhere are never returned.
  const DefinedName* name(std::string_view name, std::size_t sheet) const;
  // (sheet index, index in that sheet's tables) of the first table so named.
  std::optional<std::pair<std::size_t, std::size_t>> table(std::string_view name) const;

  // "SheetN" for the smallest N no sheet uses.
  std::string next_sheet_name() const;
  // Success, or the first failing check; `except` is the index of a sheet
  // being renamed, whose own name does not count as taken.
  [[nodiscard]] std::expected<void, SheetNameError> check_sheet_name(
      std::string_view name, std::optional<std::size_t> except = std::nullopt) const;
  // One more than the largest chart, picture, shape, table or slicer id; never
  // wraps: past the 32-bit limit it gives the smallest id no object uses.
  std::uint32_t next_object_id() const;

  // Names of the defined names whose formula is a LAMBDA, in list order.
  std::vector<std::string> lambda_names() const;
  // Respells calls of LAMBDA names as the names are stored.
  Expr name_call_case(Expr tree) const;
  // Respells such calls in every cell formula and defined name.
  void apply_name_call_case();

  friend bool operator==(const Workbook& a, const Workbook& b);

 private:
  struct NoSheets {};
  explicit Workbook(NoSheets);
};

// Every call whose function name equals an entry of `names` ignoring ASCII
// case takes the first such entry's spelling.
Expr spell_calls(Expr tree, std::span<const std::string> names);

}  // namespace tabulex_model::workbook
