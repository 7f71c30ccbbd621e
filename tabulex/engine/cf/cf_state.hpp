// What a CfCache keeps, private to tabulex/engine/cf/: the sheet it serves,
// the rules' evaluation order, and per rule its parsed formulas, anchor and
// figures. A formula is parsed once per rule and shifted per cell; one that
// reads the same at every cell is evaluated once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/core/value.hpp"
#include "tabulex/engine/cf/cf_cache.hpp"
#include "tabulex/formula/ast.hpp"

namespace tabulex_engine::cf {

// One formula of a rule, parsed.
struct Formula {
  std::shared_ptr<const tabulex_formula::ast::Expr> tree;  // none: does not parse
  bool shifts = false;                                     // relative references move with the cell
  bool constant = false;                                   // the same result at every cell
  bool volatile_ = false;                                  // may answer differently from one moment to the next
  std::optional<tabulex_core::value::Value> cached;

  // `shifts`: the rule's formulas move from the anchor; thresholds do not.
  static Formula prepare(std::string_view text, bool shifts, std::size_t sheet, tabulex_core::addr::CellRef anchor,
                         const Workbook& workbook);
  tabulex_core::value::Value eval(const Workbook& workbook, std::size_t sheet, tabulex_core::addr::CellRef anchor,
                                  std::uint32_t row, std::uint32_t col);
};

struct RuleState {
  bool ready = false;
  tabulex_core::addr::CellRef anchor;
  // CellIs: a, then b; Expression: its formula; scales, bars and icon sets:
  // one per threshold in order (icon sets: per boundary), empty when no formula.
  std::vector<Formula> formulas;
  std::vector<CfValueKind> icon_bounds;
  bool stable = true;                      // no clock and no volatile formula: a cell's answer can be kept
  std::shared_ptr<const RuleStats> stats;  // the parts the kind reads
  std::optional<RuleStats> full_stats;     // every part, for CfCache::stats
};

// The boundaries between an icon set's icons, lowest first: n - 1 of them.
std::vector<CfValueKind> icon_boundaries(const tabulex_model::features::CfRule::IconSet& rule);

struct CfCache::State {
  explicit State(Clock now);

  // Serves sheet `index` of `workbook`, dropping what belonged to another
  // sheet or to an older copy of this one.
  void bind(const Workbook& workbook, std::size_t index);
  RuleState& rule(const Workbook& workbook, std::size_t index, tabulex_core::addr::CellRef cell);
  const RuleStats& stats_of(std::size_t index);
  double threshold_at(const Workbook& workbook, RuleState& rs, std::size_t slot, std::uint32_t row, std::uint32_t col,
                      const std::vector<double>& numbers, const CfValueKind& kind);

  Clock now;
  std::optional<std::uint64_t> version;
  std::size_t sheet_index = 0;
  std::shared_ptr<const tabulex_model::sheet::Sheet> sheet;
  std::vector<std::size_t> order;  // rule indexes by priority, ties in list order
  std::vector<RuleState> rule_states;
  // Scans made so far, by ranges and the figures gathered.
  struct Scan {
    std::vector<tabulex_core::addr::RangeRef> ranges;
    std::uint8_t key = 0;
    std::shared_ptr<const RuleStats> stats;
  };
  std::vector<Scan> scans;
  // Answers of cells whose rules are all stable, for the next frame; at most
  // MAX_KEPT_LOOKS, so a print run does not keep one per printed cell.
  static constexpr std::size_t MAX_KEPT_LOOKS = 1 << 16;
  std::unordered_map<std::uint64_t, std::optional<CfLook>> looks;
};

}  // namespace tabulex_engine::cf
