// The fill engine: how one line of source cells continues (a pattern), the
// fill itself over a target range, the Series command's engine and flash
// fill's learning of text programs from examples. All run on the working copy
// of an edit transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tabulex/core/addr.hpp"
#include "tabulex/core/date.hpp"
#include "tabulex/engine/cmd/transaction.hpp"
#include <nlohmann/json_fwd.hpp>

#include "tabulex/model/cell.hpp"

namespace tabulex_engine::fill {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

enum class FillMode : std::uint8_t { Series, Alternate, Copy, Formats, Values };

struct Pattern {
  struct Copy {};
  struct Linear {
    double last = 0, first = 0, step = 0;
  };
  struct NumberedText {
    std::string prefix, suffix;
    std::int64_t last = 0, first = 0, step = 0;
    std::uint32_t width = 1;
  };
  struct List {
    std::vector<std::string> items;
    std::size_t last = 0, first = 0;
    std::int64_t step = 1;
    bool upper = false, lower = false;
  };
  struct Months {
    double last = 0, first = 0;
    std::int64_t step = 0;
  };
  std::variant<Copy, Linear, NumberedText, List, Months> v;

  using Source = std::pair<CellRef, std::optional<tabulex_model::cell::Cell>>;
  static Pattern detect(const std::vector<Source>& cells, const std::vector<std::vector<std::string>>& custom_lists,
                        tabulex_core::date::DateSystem system, std::string_view number_format);
};

struct SplitNum {
  std::string prefix;
  std::int64_t number = 0;
  std::string suffix;
  std::uint32_t width = 1;
};
// The last run of ASCII digits of a text; none without one, when it does not
// fit 64 bits, or when its zero padding is wider than 255 digits.
std::optional<SplitNum> split_num(std::string_view text);

std::optional<double> add_months_clamped(tabulex_core::date::DateSystem system, double serial, std::int64_t months);

// The generated value of a series or fill step: rounded to 15 digits,
// "#NUM!" when not finite, never negative zero.
tabulex_core::value::Value generated(double x);

[[nodiscard]] Result<void> fill(cmd::Ctx& ctx, std::size_t sheet, const RangeRef& source, const RangeRef& target,
                                FillMode mode);
[[nodiscard]] Result<void> series(cmd::Ctx& ctx, std::size_t sheet, const RangeRef& range, bool by_rows,
                                  std::string_view type, double step, std::optional<double> stop,
                                  std::string_view date_unit);
// The number of cells filled in the column of (row, col).
[[nodiscard]] Result<std::uint64_t> flash_fill(cmd::Ctx& ctx, std::size_t sheet, std::uint32_t row, std::uint32_t col);

}  // namespace tabulex_engine::fill

namespace tabulex_engine::cmd::edit {

// The four fill-direction commands: the first row (column) of the range, or
// the one beside a single line, repeated over the range.
struct FillDir {
  std::size_t sheet = 0;
  std::optional<fill::RangeRef> source;  // none: nothing to fill
  fill::RangeRef target;

  [[nodiscard]] static Result<FillDir> read_dir(const Session& session, const nlohmann::json& params, int d_row,
                                                int d_col);
  [[nodiscard]] JsonResult act(Session& session) const;
};

template <int DRow, int DCol>
struct FillAs : FillDir {
  [[nodiscard]] static Result<FillAs> read(const Session& session, const nlohmann::json& params) {
    auto f = read_dir(session, params, DRow, DCol);
    if (!f) return std::unexpected(std::move(f.error()));
    return FillAs{std::move(*f)};
  }
};

// "edit.autoFill": the fill-handle drag.
struct AutoFill {
  std::size_t sheet = 0;
  fill::RangeRef source;
  fill::RangeRef target;
  fill::FillMode mode = fill::FillMode::Series;

  [[nodiscard]] static Result<AutoFill> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.fillSeries".
struct FillSeries {
  std::size_t sheet = 0;
  fill::RangeRef range;
  bool by_rows = false;
  std::string type = "linear";
  double step = 1;
  std::optional<double> stop;
  std::string date_unit = "day";

  [[nodiscard]] static Result<FillSeries> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

// "edit.flashFill".
struct FlashFill {
  std::size_t sheet = 0;
  fill::CellRef at;

  [[nodiscard]] static Result<FlashFill> read(const Session& session, const nlohmann::json& params);
  [[nodiscard]] JsonResult act(Session& session) const;
};

}  // namespace tabulex_engine::cmd::edit
