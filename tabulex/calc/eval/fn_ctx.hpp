// The function context handed to every worksheet-function call: the date
// system, the pass's clock and random numbers through the evaluator's host,
// and computed criteria of database functions evaluated per record.
#pragma once

#include <optional>

#include "tabulex/calc/eval/evaluator.hpp"
#include "tabulex/functions/registry.hpp"

namespace tabulex_calc::eval {

class FnCtx final : public tabulex_functions::Ctx {
 public:
  FnCtx(Evaluator& evaluator, std::optional<Area> criteria = std::nullopt) : criteria(criteria), evaluator(evaluator) {}

  std::optional<Area> criteria;
  Evaluator& evaluator;

  tabulex_core::date::DateSystem date_system() const override;
  double now_serial() override;
  double random() override;
  std::optional<bool> computed_criterion(std::uint64_t row, std::uint64_t col,
                                         const tabulex_core::value::Array& database, std::uint64_t record) override;
};

}  // namespace tabulex_calc::eval
