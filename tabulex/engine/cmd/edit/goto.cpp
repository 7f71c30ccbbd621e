// "edit.goTo" and "edit.goToSpecial": selections made from what cells are
// rather than where they are. Go-to resolves its reference to a range text
// and ends in "selection.set"; go-to special scans a bounded area once and
// keeps only the addresses that match.
#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tabulex/core/sheet_prefix.hpp"
#include "tabulex/engine/cmd/edit/edit.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::edit {

using nlohmann::json;
using tabulex_model::sheet::Sheet;

namespace {

constexpr std::uint64_t SPECIAL_AREA_LIMIT = 4'000'000;
constexpr std::size_t SPECIAL_RANGE_LIMIT = 2'000;

std::string quoted_sheet(std::string_view name) {
  std::string out = "'";
  for (const char c : name) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

JsonResult select(Session& session, const json& params) {
  auto set = SelectionSet::read(session, params);
  if (!set) return std::unexpected(std::move(set.error()));
  return set->act(session);
}

bool in_any(const std::vector<RangeRef>& ranges, CellRef c) {
  return std::any_of(ranges.begin(), ranges.end(), [&](const RangeRef& r) { return r.contains(c); });
}

// The test of one kind at one address; none for a kind not in the table.
using Test = bool (*)(const Sheet&, CellRef);

std::optional<Test> test_of(std::string_view kind) {
  if (kind == "blanks")
    return [](const Sheet& s, CellRef c) {
      const auto* v = s.value_ref(c.row, c.col);
      return !v || v->is_empty();
    };
  if (kind == "constants")
    return [](const Sheet& s, CellRef c) {
      const auto* cell = s.cell(c.row, c.col);
      return cell && !cell->formula && !cell->value.is_empty();
    };
  if (kind == "formulas")
    return [](const Sheet& s, CellRef c) {
      const auto* cell = s.cell(c.row, c.col);
      return cell && cell->formula != nullptr;
    };
  if (kind == "comments" || kind == "notes") return [](const Sheet& s, CellRef c) { return s.comments.contains(c); };
  if (kind == "errors")
    return [](const Sheet& s, CellRef c) {
      const auto* v = s.value_ref(c.row, c.col);
      return v && v->is_error();
    };
  if (kind == "numbers")
    return [](const Sheet& s, CellRef c) {
      const auto* v = s.value_ref(c.row, c.col);
      return v && v->is_number();
    };
  if (kind == "text")
    return [](const Sheet& s, CellRef c) {
      const auto* v = s.value_ref(c.row, c.col);
      return v && v->is_text();
    };
  if (kind == "visible")
    return [](const Sheet& s, CellRef c) { return !s.is_row_hidden(c.row) && !s.is_col_hidden(c.col); };
  if (kind == "conditionalFormats")
    return [](const Sheet& s, CellRef c) {
      return std::any_of(s.cond_formats.begin(), s.cond_formats.end(),
                         [&](const auto& cf) { return in_any(cf.ranges, c); });
    };
  if (kind == "dataValidation")
    return [](const Sheet& s, CellRef c) {
      return std::any_of(s.validations.begin(), s.validations.end(),
                         [&](const auto& v) { return in_any(v.ranges, c); });
    };
  return std::nullopt;
}

RangeRef search_area(const Sheet& sheet, const selection::Selection& sel) {
  if (sel.ranges.empty()) return RangeRef::cell(sel.active);
  if (sel.ranges.size() == 1 && sel.ranges[0].start == sel.ranges[0].end) {
    return sheet.used_range().value_or(RangeRef::cell(sel.active));
  }
  RangeRef area = sel.ranges[0];
  for (const RangeRef& r : sel.ranges) area = area.union_with(r);
  return area;
}

std::uint64_t cell_count(const RangeRef& r) {
  return (std::uint64_t{r.end.row} - r.start.row + 1) * (std::uint64_t{r.end.col} - r.start.col + 1);
}

}  // namespace

std::vector<RangeRef> coalesce(std::vector<CellRef> cells) {
  std::sort(cells.begin(), cells.end(),
            [](CellRef a, CellRef b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
  std::vector<RangeRef> out;
  for (const CellRef c : cells) {
    if (!out.empty()) {
      RangeRef& last = out.back();
      if (last.start.col == c.col && last.end.col == c.col && last.end.row + 1 == c.row) {
        last.end.row = c.row;
        continue;
      }
    }
    out.push_back(RangeRef::cell(c));
  }
  return out;
}

Result<GoTo> GoTo::read(const Session&, const json& params) {
  auto text = str_param(params, "reference");
  if (!text) text = str_param(params, "range");
  if (!text) return std::unexpected(EngineError::invalid("missing `reference`"));
  return GoTo{std::move(*text)};
}

JsonResult GoTo::act(Session& session) const {
  auto doc = session.doc();
  if (!doc) return std::unexpected(doc.error());
  const auto& wb = *(*doc)->wb;
  std::string target;
  if (RangeRef::parse(tabulex_core::addr::split_sheet_prefix(reference).rest)) {
    target = reference;
  } else if (const auto* name = wb.name(reference, wb.active_sheet)) {
    target = name->formula;
  } else if (const auto found = wb.table(reference)) {
    const Sheet& sheet = *wb.sheets[found->first];
    const auto& table = sheet.tables[found->second];
    target = quoted_sheet(sheet.name) + "!" + table.data_range().value_or(table.range).a1();
  } else {
    return std::unexpected(EngineError::message("Reference isn't valid."));
  }
  std::erase(target, '$');
  return select(session, json{{"range", target}});
}

Result<GoToSpecial> GoToSpecial::read(const Session&, const json& params) {
  return GoToSpecial{str_param(params, "kind").value_or("blanks")};
}

JsonResult GoToSpecial::act(Session& session) const {
  auto doc_r = session.doc();
  if (!doc_r) return std::unexpected(doc_r.error());
  DocState& doc = **doc_r;
  const auto& wb = *doc.wb;
  if (wb.active_sheet >= wb.sheets.size()) return std::unexpected(EngineError::no_workbook());
  const Sheet& sheet = *wb.sheets[wb.active_sheet];

  if (kind == "lastCell") {
    const auto used = sheet.used_range();
    return select(session, json{{"cell", (used ? used->end : CellRef{}).a1()}});
  }
  if (kind == "currentRegion") return SelectRegion{}.act(session);

  const RangeRef area = search_area(sheet, doc.sel);
  if (cell_count(area) > SPECIAL_AREA_LIMIT) return std::unexpected(EngineError::invalid("range too large"));
  const auto test = test_of(kind);
  if (!test) return std::unexpected(EngineError::invalid(fmt::format("unknown kind `{}`", kind)));

  std::vector<CellRef> found;
  for (const CellRef c : area.iter()) {
    if ((*test)(sheet, c)) found.push_back(c);
  }
  if (found.empty()) return std::unexpected(EngineError::message("No cells were found."));

  const CellRef first = found.front();
  const std::size_t count = found.size();
  std::vector<RangeRef> ranges = coalesce(std::move(found));
  if (ranges.size() > SPECIAL_RANGE_LIMIT) ranges.resize(SPECIAL_RANGE_LIMIT);
  doc.sel = selection::Selection{first, std::move(ranges), first};
  json out = json::object();
  out["selection"] = doc.sel.a1();
  out["count"] = count;
  return out;
}

}  // namespace tabulex_engine::cmd::edit
