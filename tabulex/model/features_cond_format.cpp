// The few computations over conditional-format rules that do not need a
// sheet: which style a rule applies, icon counts and default thresholds, the
// Top10 count and the data-bar length. Counts are figured in 64 bits and
// clamped, so no rank or count can overflow them.
#include "tabulex/model/features_cond_format.hpp"

#include <algorithm>
#include <cmath>

namespace tabulex_model::features {

const style::Style* CfRule::style() const {
  return std::visit(
      [](const auto& k) -> const style::Style* {
        if constexpr (requires { k.style; }) {
          return &k.style;
        } else {
          return nullptr;
        }
      },
      kind);
}

std::size_t icon_count(std::string_view set) {
  if (set.empty()) return 3;
  const char first = set.front();
  if (first < '0' || first > '9') return 3;
  return std::clamp<std::size_t>(static_cast<std::size_t>(first - '0'), 3, 5);
}

std::vector<CfValueKind> default_icon_thresholds(std::string_view set) {
  const std::size_t n = icon_count(set);
  std::vector<CfValueKind> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    // std::round takes halves away from zero; the quotient is finite.
    const double p = std::round(static_cast<double>(i) * 100.0 / static_cast<double>(n));
    out.push_back(CfValueKind{CfValueKind::Percent{*support::Finite<double>::of(p)}});
  }
  return out;
}

std::size_t top10_count(const CfRule::Top10& rule, std::size_t n) {
  if (n == 0) return 0;
  std::uint64_t k = rule.rank;
  if (rule.percent) {
    // rank >= 100 marks all n; below that rank * n stays within 64 bits.
    k = rule.rank >= 100 ? n : std::max<std::uint64_t>(std::uint64_t{rule.rank} * n / 100, 1);
  }
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(k, 1, n));
}

float data_bar_length(double value, double low, double high) {
  const double base = low < 0 ? low : 0.0;
  double f = 1.0;
  if (high > base) {
    f = (value - base) / (high - base);
    // A NaN value draws no bar.
    f = f > 0 ? std::min(f, 1.0) : 0.0;
  }
  if (!(f > 0)) return 0.0f;
  return 0.9f * static_cast<float>(f) + 0.1f;
}

}  // namespace tabulex_model::features
