// Parameter and target readers shared by every command area, so that the
// conventions and error texts are the same across the whole table.
#include "tabulex/engine/cmd/params.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/core/sheet_prefix.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd {

const nlohmann::json* member(const nlohmann::json& params, std::string_view key) {
  if (!params.is_object()) return nullptr;
  const auto it = params.find(key);
  return it == params.end() ? nullptr : &*it;
}

std::optional<std::uint64_t> non_negative(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) {
    return static_cast<std::uint64_t>(value.get<std::int64_t>());
  }
  return std::nullopt;
}

std::optional<std::string> str_param(const nlohmann::json& params, std::string_view key) {
  const auto* m = member(params, key);
  if (!m || !m->is_string()) return std::nullopt;
  return m->get<std::string>();
}

std::optional<std::uint32_t> u32_param(const nlohmann::json& params, std::string_view key) {
  const auto* m = member(params, key);
  if (!m) return std::nullopt;
  if (auto v = non_negative(*m)) return *v > 0xFFFF'FFFFull ? 0xFFFF'FFFFu : static_cast<std::uint32_t>(*v);
  return std::nullopt;
}

std::optional<std::int64_t> i64_param(const nlohmann::json& params, std::string_view key) {
  const auto* m = member(params, key);
  if (!m) return std::nullopt;
  if (m->is_number_integer() && !m->is_number_unsigned()) return m->get<std::int64_t>();
  if (m->is_number_unsigned()) {
    const auto v = m->get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(v);
  }
  return std::nullopt;
}

std::optional<double> f64_param(const nlohmann::json& params, std::string_view key) {
  const auto* m = member(params, key);
  if (!m || !m->is_number()) return std::nullopt;
  return m->get<double>();
}

std::optional<bool> bool_param(const nlohmann::json& params, std::string_view key) {
  const auto* m = member(params, key);
  if (!m || !m->is_boolean()) return std::nullopt;
  return m->get<bool>();
}

EngineError bad(std::string_view subject, std::string message) {
  return EngineError::invalid_params(std::string(subject), std::move(message));
}

namespace {

const tabulex_model::workbook::Workbook* active_wb(const Session& session) {
  auto doc = session.doc();
  return doc ? (*doc)->wb.get() : nullptr;
}

// The text of "range", else of "cell", when either is a string.
std::optional<std::string> range_or_cell_text(const nlohmann::json& params) {
  if (auto r = str_param(params, "range")) return r;
  return str_param(params, "cell");
}

}  // namespace

Result<std::size_t> target_sheet(const Session& session, const nlohmann::json& params) {
  const auto* wb = active_wb(session);
  if (!wb) return std::unexpected(EngineError::no_workbook());
  if (const auto* s = member(params, "sheet")) {
    if (s->is_string()) {
      const auto name = s->get<std::string>();
      if (auto i = wb->sheet_index(name)) return *i;
      return std::unexpected(bad("sheet", fmt::format("no sheet named `{}`", name)));
    }
    if (const auto i = non_negative(*s)) {
      if (*i < wb->sheets.size()) return static_cast<std::size_t>(*i);
      return std::unexpected(bad("sheet", "no such sheet"));
    }
  }
  if (auto text = range_or_cell_text(params)) {
    const auto name = tabulex_core::addr::split_sheet_prefix(*text).sheet;
    if (!name) return wb->active_sheet;
    if (auto i = wb->sheet_index(*name)) return *i;
    return std::unexpected(bad("range", fmt::format("no sheet named `{}`", *name)));
  }
  return wb->active_sheet;
}

Result<std::optional<CellRef>> cell_param_on(const Session& session, const nlohmann::json& params, std::string_view key,
                                             std::size_t sheet) {
  const auto* m = member(params, key);
  if (!m || m->is_null()) return std::optional<CellRef>{};
  if (!m->is_string()) {
    return std::unexpected(bad("cell", fmt::format("invalid cell reference `{}` for `{}`", m->dump(), key)));
  }
  const auto text = m->get<std::string>();
  const auto [name, rest] = tabulex_core::addr::split_sheet_prefix(text);
  const auto cell = CellRef::parse(rest);
  if (!cell) return std::unexpected(bad("cell", fmt::format("invalid cell reference `{}` for `{}`", text, key)));
  if (!name) return std::optional<CellRef>(*cell);
  const auto* wb = active_wb(session);
  if (!wb) return std::unexpected(EngineError::no_workbook());
  const auto index = wb->sheet_index(*name);
  if (index && *index == sheet) return std::optional<CellRef>(*cell);
  return std::unexpected(
      bad("cell", fmt::format("`{}` for `{}` names a sheet other than the one this command works on", text, key)));
}

Result<std::optional<CellRef>> cell_param(const Session& session, const nlohmann::json& params, std::string_view key) {
  const auto* wb = active_wb(session);
  if (!wb) return std::unexpected(EngineError::no_workbook());
  return cell_param_on(session, params, key, wb->active_sheet);
}

Result<std::vector<RangeRef>> target_ranges(const Session& session, const nlohmann::json& params) {
  if (auto text = range_or_cell_text(params)) {
    const auto rest = tabulex_core::addr::split_sheet_prefix(*text).rest;
    std::vector<RangeRef> out;
    std::size_t from = 0;
    for (;;) {
      const auto comma = rest.find(',', from);
      const std::string_view piece =
          std::string_view(rest).substr(from, comma == std::string::npos ? std::string::npos : comma - from);
      const auto range = piece.empty() ? std::nullopt : RangeRef::parse(piece);
      if (!range) return std::unexpected(bad("range", fmt::format("not a range: `{}`", piece)));
      out.push_back(*range);
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    return out;
  }
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  return (*doc)->sel.ranges;
}

std::optional<AnchorMode> anchor_mode_param(const nlohmann::json& params) {
  auto text = str_param(params, "mode");
  if (!text) text = str_param(params, "anchorMode");
  if (!text) return std::nullopt;
  std::string word;
  for (char c : *text) {
    if (c == ' ' || c == '\'' || c == '-' || c == '_') continue;
    word += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (word == "twocell" || word == "moveandsize" || word == "moveandsizeandcells") return AnchorMode::MoveAndSize;
  if (word == "onecell" || word == "moveonly" || word == "movebutdontsize" || word == "movebutdontsizewithcells") {
    return AnchorMode::MoveOnly;
  }
  if (word == "none" || word == "absolute" || word == "dontmoveorsize" || word == "dontmoveorsizewithcells") {
    return AnchorMode::Absolute;
  }
  return std::nullopt;
}

}  // namespace tabulex_engine::cmd
