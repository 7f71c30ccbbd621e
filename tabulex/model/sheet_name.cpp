// Default names for new sheets and the checks a proposed sheet name must pass.
// The checks run in a fixed order and the first failure is the message, so a
// long name with a colon is reported as too long, not as holding a colon.
#include <fmt/format.h>

#include "support/text.hpp"
#include "support/utf8.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_model::workbook {
namespace {

constexpr std::size_t MAX_SHEET_NAME = 31;

std::size_t char_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) support::utf8::decode(text, pos);
  return count;
}

}  // namespace

std::string Workbook::next_sheet_name() const {
  // At most sheets.size() + 1 candidates: each sheet rules out one number.
  for (std::size_t n = 1;; ++n) {
    std::string candidate = fmt::format("Sheet{}", n);
    if (!sheet_index(candidate)) return candidate;
  }
}

std::string_view message(SheetNameError error) {
  switch (error) {
    case SheetNameError::Blank: return "A sheet name can't be blank.";
    case SheetNameError::TooLong: return "A sheet name can't be longer than 31 characters.";
    case SheetNameError::ForbiddenCharacter:
      return "A sheet name can't contain any of these characters: : \\ / ? * [ ]";
    case SheetNameError::EdgeApostrophe: return "A sheet name can't begin or end with an apostrophe.";
    case SheetNameError::Reserved: return "\"History\" is a reserved name.";
    case SheetNameError::Taken: return "That name is already taken. Try a different one.";
  }
  return "";
}

std::expected<void, SheetNameError> Workbook::check_sheet_name(std::string_view name,
                                                               std::optional<std::size_t> except) const {
  if (name.empty()) return std::unexpected(SheetNameError::Blank);
  if (char_count(name) > MAX_SHEET_NAME) return std::unexpected(SheetNameError::TooLong);
  if (name.find_first_of(":\\/?*[]") != std::string_view::npos)
    return std::unexpected(SheetNameError::ForbiddenCharacter);
  if (name.front() == '\'' || name.back() == '\'') return std::unexpected(SheetNameError::EdgeApostrophe);
  if (support::text::iequals_ascii(name, "history")) return std::unexpected(SheetNameError::Reserved);
  const auto taken = sheet_index(name);
  if (taken && taken != except) return std::unexpected(SheetNameError::Taken);
  return {};
}

}  // namespace tabulex_model::workbook
