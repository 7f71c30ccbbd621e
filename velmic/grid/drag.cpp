// The reference test reads only the edit text's last character that is not
// white space, so a trailing blank after an operator still wants a reference.
#include "velmic/grid/drag.hpp"

#include "support/text.hpp"

namespace Velmic {

bool wants_reference(bool editing, std::string_view edit_buf, const Drag& drag) {
  if (!editing || !edit_buf.starts_with('=')) return false;
  const std::string_view body = support::text::trim_end(edit_buf);
  constexpr std::string_view OPERATORS = "=+-*/^(,;:&<>";
  if (!body.empty() && OPERATORS.find(body.back()) != std::string_view::npos) return true;
  return std::holds_alternative<drag::PickRef>(drag);
}

}  // namespace Velmic
