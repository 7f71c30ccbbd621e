// The border command: eighteen presets whose edges depend on where a
// position lies in its range, so every position is visited and written (at
// most 2,000,000 per range). "none" also clears the facing edges of the
// neighbours just outside the range.
#include <map>
#include <tuple>

#include <nlohmann/json.hpp>

#include "tabulex/engine/cmd/format/format.hpp"
#include "tabulex/engine/cmd/format/style_writer.hpp"
#include "tabulex/engine/cmd/params.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include "tabulex/engine/session.hpp"
#include "tabulex/model/sheet.hpp"
#include "tabulex/model/workbook.hpp"

namespace tabulex_engine::cmd::format {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;
using tabulex_model::style::BorderLine;
using tabulex_model::style::Borders;
using tabulex_model::style::BorderStyle;
using tabulex_model::style::StyleId;

namespace {

constexpr std::uint64_t BORDER_LIMIT = 2'000'000;

struct Flags {
  bool top, bottom, left, right;
};

BorderStyle line_style(const nlohmann::json& params) {
  // clang-format off
  static const std::map<std::string, BorderStyle, std::less<>> NAMES = {
      {"none", BorderStyle::None},       {"thin", BorderStyle::Thin},
      {"medium", BorderStyle::Medium},   {"thick", BorderStyle::Thick},
      {"dashed", BorderStyle::Dashed},   {"dotted", BorderStyle::Dotted},
      {"double", BorderStyle::Double},   {"hair", BorderStyle::Hair},
      {"mediumDashed", BorderStyle::MediumDashed}, {"dashDot", BorderStyle::DashDot},
      {"mediumDashDot", BorderStyle::MediumDashDot}, {"dashDotDot", BorderStyle::DashDotDot},
      {"slantDashDot", BorderStyle::SlantDashDot},
  };
  // clang-format on
  const auto name = str_param(params, "style");
  if (!name) return BorderStyle::Thin;
  auto it = NAMES.find(*name);
  return it == NAMES.end() ? BorderStyle::Thin : it->second;
}

// The edges `preset` writes at a position with flags `f`.
void apply_preset(std::string_view preset, const BorderLine& line, Flags f, Borders& b) {
  const BorderLine thick{BorderStyle::Thick, line.color};
  const BorderLine dbl{BorderStyle::Double, line.color};
  if (preset == "bottom") {
    if (f.bottom) b.bottom = line;
  } else if (preset == "top") {
    if (f.top) b.top = line;
  } else if (preset == "left") {
    if (f.left) b.left = line;
  } else if (preset == "right") {
    if (f.right) b.right = line;
  } else if (preset == "none") {
    b = Borders{};
  } else if (preset == "all") {
    b.left = b.right = b.top = b.bottom = line;
  } else if (preset == "outside" || preset == "thickOutside") {
    const BorderLine& l = preset == "outside" ? line : thick;
    if (f.top) b.top = l;
    if (f.bottom) b.bottom = l;
    if (f.left) b.left = l;
    if (f.right) b.right = l;
  } else if (preset == "thickBottom") {
    if (f.bottom) b.bottom = thick;
  } else if (preset == "doubleBottom") {
    if (f.bottom) b.bottom = dbl;
  } else if (preset == "topBottom" || preset == "topThickBottom" || preset == "topDoubleBottom") {
    if (f.top) b.top = line;
    if (f.bottom) b.bottom = preset == "topBottom" ? line : preset == "topThickBottom" ? thick : dbl;
  } else if (preset == "insideHorizontal" || preset == "inside") {
    if (!f.top) b.top = line;
    if (!f.bottom) b.bottom = line;
    if (preset == "inside") {
      if (!f.left) b.left = line;
      if (!f.right) b.right = line;
    }
  } else if (preset == "insideVertical") {
    if (!f.left) b.left = line;
    if (!f.right) b.right = line;
  } else if (preset == "diagonalDown") {
    b.diag_down = line;
  } else if (preset == "diagonalUp") {
    b.diag_up = line;
  }
}

struct Drawer {
  Ctx& ctx;
  std::size_t sheet_index;
  std::string_view preset;
  BorderLine line;
  // (old id, flags) to the derived id: the edge rule is a function of both,
  // so equal positions derive once.
  std::map<std::tuple<StyleId, int>, StyleId> derived;
  std::map<std::tuple<StyleId, int>, StyleId> cleared;

  StyleId restyle(StyleId old, Flags f) {
    const int key = f.top | f.bottom << 1 | f.left << 2 | f.right << 3;
    auto [it, fresh] = derived.try_emplace({old, key}, 0);
    if (fresh) {
      it->second = ctx.wb.styles.derive(old, [&](Style& s) { apply_preset(preset, line, f, s.borders); });
    }
    return it->second;
  }
  // Edge 0..3: the neighbour's bottom, top, right, left.
  StyleId clear_edge(StyleId old, int edge) {
    auto [it, fresh] = cleared.try_emplace({old, edge}, 0);
    if (fresh) {
      it->second = ctx.wb.styles.derive(old, [edge](Style& s) {
        BorderLine* edges[] = {&s.borders.bottom, &s.borders.top, &s.borders.right, &s.borders.left};
        *edges[edge] = BorderLine{};
      });
    }
    return it->second;
  }

  Result<void> draw(const RangeRef& range) {
    const std::uint64_t rows = std::uint64_t{range.end.row} - range.start.row + 1;
    const std::uint64_t cols = std::uint64_t{range.end.col} - range.start.col + 1;
    if (rows * cols > BORDER_LIMIT) {
      return std::unexpected(EngineError::invalid_params("home.borders", "selection too large"));
    }
    auto s = ctx.sheet_mut(sheet_index);
    if (!s) return std::unexpected(s.error());
    Sheet& sheet = **s;
    StyleWriter writer(sheet);
    for (const CellRef at : range.iter()) {
      const Flags f{at.row == range.start.row, at.row == range.end.row, at.col == range.start.col,
                    at.col == range.end.col};
      writer.put(at.row, at.col, restyle(sheet.style_id(at.row, at.col), f));
      if (preset != "none") continue;
      const std::pair<std::optional<CellRef>, bool> neighbours[] = {{at.offset(-1, 0), f.top},
                                                                    {at.offset(1, 0), f.bottom},
                                                                    {at.offset(0, -1), f.left},
                                                                    {at.offset(0, 1), f.right}};
      for (int edge = 0; edge < 4; ++edge) {
        const auto& [next, wanted] = neighbours[edge];
        if (!wanted || !next) continue;
        const StyleId old = sheet.style_id(next->row, next->col);
        const StyleId fresh = clear_edge(old, edge);
        if (fresh != old) sheet.set_style(next->row, next->col, fresh);
      }
    }
    return {};
  }
};

}  // namespace

JsonResult borders(Session& session, const nlohmann::json& params) {
  const std::string preset = str_param(params, "preset").value_or("bottom");
  const auto color = color_param(member(params, "color")).value_or(tabulex_model::style::Color::automatic());
  const BorderLine line{line_style(params), color};
  auto targets = format_targets(session, params);
  if (!targets) return std::unexpected(targets.error());
  const auto& [sheet_index, ranges] = *targets;
  auto done = edit_transaction(session, [&](Ctx& ctx) -> Result<void> {
    Drawer drawer{ctx, sheet_index, preset, line, {}, {}};
    for (const RangeRef& range : ranges) {
      if (auto ok = drawer.draw(range); !ok) return ok;
    }
    return {};
  });
  if (!done) return std::unexpected(done.error());
  return nullptr;
}

}  // namespace tabulex_engine::cmd::format
