// Step order of a commit. Profiling lines go to the log (at debug level) only
// after the checks passed, so a refused edit leaves no trace.
#include "tabulex/engine/cmd/transaction.hpp"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "support/log.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"

namespace tabulex_engine::cmd {

namespace {

using Clock = std::chrono::steady_clock;

std::string duration_text(Clock::duration d) {
  const double ns = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
  const auto trimmed = [](double v, const char* unit) {
    std::string s = fmt::format("{:.3f}", v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s + unit;
  };
  if (ns >= 1e9) return trimmed(ns / 1e9, "s");
  if (ns >= 1e6) return trimmed(ns / 1e6, "ms");
  if (ns >= 1e3) return trimmed(ns / 1e3, "\xC2\xB5s");
  return trimmed(ns, "ns");
}

enum class Form { Edit, Commit };

Result<void> run(Session& session, const Step& step, Form form) {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  const bool profile = support::log::enabled(support::log::Level::Debug);
  const auto start = Clock::now();

  selection::Selection sel = doc.sel;
  Ctx ctx(*doc.wb, sel);
  if (auto r = step(ctx); !r) return r;

  // Table headers follow their cells once the table commands exist; nothing
  // to bring into step before that.
  if (!ctx.structural) {
    if (auto r = check_protection(*doc.wb, ctx.wb, doc.unlocked_ranges, ctx.origins); !r) return r;
  }
  if (form == Form::Edit && !ctx.full_recalc) {
    if (auto r = check_arrays(*doc.wb, ctx.wb, ctx.origins); !r) return r;
  }
  if (ctx.changed.size() <= 200'000) {
    for (const auto& [sheet, cell] : ctx.changed) ctx.rows.emplace_back(sheet, cell.row);
  }
  if (profile)
    support::log::debug("commit",
                        fmt::format("edit {}, {} changed", duration_text(Clock::now() - start), ctx.changed.size()));

  if (form == Form::Commit || ctx.full_recalc) {
    doc.calc.recalc_all(ctx.wb);
  } else if (!ctx.changed.empty()) {
    doc.calc.cells_changed(ctx.wb, ctx.changed);
  }
  if (profile) support::log::debug("commit", fmt::format("+ recalc {}", duration_text(Clock::now() - start)));

  std::sort(ctx.rows.begin(), ctx.rows.end());
  ctx.rows.erase(std::unique(ctx.rows.begin(), ctx.rows.end()), ctx.rows.end());
  for (const auto& [sheet, row] : ctx.rows) auto_row_height(ctx.wb, sheet, row);
  if (profile) support::log::debug("commit", fmt::format("+ rows {}", duration_text(Clock::now() - start)));

  doc.wb = std::make_shared<const Workbook>(std::move(ctx.wb));
  doc.sel = std::move(sel);
  return {};
}

}  // namespace

Result<Sheet*> Ctx::sheet_mut(std::size_t index) {
  if (index >= wb.sheets.size()) return std::unexpected(EngineError::message("no such sheet"));
  const Sheet* before = wb.sheets[index].get();
  Sheet* now = wb.sheet_mut(index);
  if (!now) return std::unexpected(EngineError::message("no such sheet"));
  if (now != before) {
    auto it = origins.find(before);
    origins[now] = it == origins.end() ? before : it->second;
  }
  return now;
}

Result<void> edit_transaction(Session& session, const Step& step) { return run(session, step, Form::Edit); }
Result<void> commit(Session& session, const Step& step) { return run(session, step, Form::Commit); }

}  // namespace tabulex_engine::cmd
