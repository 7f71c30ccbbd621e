// One reading of sheet prefixes for every caller (command parameters, defined
// names in formulas, R1C1 texts), so a name written with quotes means the same
// sheet wherever it is typed.
#include "tabulex/core/sheet_prefix.hpp"

namespace tabulex_core::addr {
namespace {

// The name of a quoted prefix at the front of `text` and where the rest
// starts, or nothing when the quoting does not end in "'!".
std::optional<std::pair<std::string, std::size_t>> quoted(std::string_view text) {
  std::string name;
  std::size_t from = 1;
  for (;;) {
    const std::size_t q = text.find('\'', from);
    if (q == std::string_view::npos) return std::nullopt;
    name.append(text.substr(from, q - from));
    if (q + 1 < text.size() && text[q + 1] == '\'') {
      name += '\'';
      from = q + 2;
      continue;
    }
    if (q + 1 < text.size() && text[q + 1] == '!') return std::pair{std::move(name), q + 2};
    return std::nullopt;
  }
}

}  // namespace

SheetPrefix split_sheet_prefix(std::string_view text) {
  if (!text.empty() && text.front() == '\'') {
    if (auto q = quoted(text)) return {std::move(q->first), text.substr(q->second)};
  }
  const std::size_t bang = text.rfind('!');
  if (bang == std::string_view::npos) return {std::nullopt, text};
  return {std::string(text.substr(0, bang)), text.substr(bang + 1)};
}

}  // namespace tabulex_core::addr
