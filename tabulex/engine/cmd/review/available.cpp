// The review area's availability tests built so far.
#include "tabulex/engine/cmd/areas.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::review {

std::optional<std::string> has_comments(const Session& session) {
  auto doc = session.doc();
  if (!doc) return "no workbook open";
  for (const auto& sheet : (*doc)->wb->sheets) {
    if (!sheet->comments.empty()) return std::nullopt;
  }
  return "there are no comments in this workbook";
}

}  // namespace tabulex_engine::cmd::review
