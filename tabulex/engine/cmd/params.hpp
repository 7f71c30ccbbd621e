// Readers of command parameters and of the sheet, cell and ranges a command
// works on. Single-value readers never fail (a member of the wrong kind reads
// as absent); the target readers fail with the parameter's name as subject.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tabulex/core/addr.hpp"
#include "tabulex/engine/error.hpp"
#include "tabulex/model/features_anchor.hpp"

namespace tabulex_engine {
class Session;
}

namespace tabulex_engine::cmd {

using tabulex_core::addr::CellRef;
using tabulex_core::addr::RangeRef;

using tabulex_model::features::AnchorMode;

const nlohmann::json* member(const nlohmann::json& params, std::string_view key);
// A JSON integer written without sign, fraction or exponent, or built as one.
std::optional<std::uint64_t> non_negative(const nlohmann::json& value);
std::optional<std::string> str_param(const nlohmann::json& params, std::string_view key);
std::optional<std::uint32_t> u32_param(const nlohmann::json& params, std::string_view key);
std::optional<std::int64_t> i64_param(const nlohmann::json& params, std::string_view key);
std::optional<double> f64_param(const nlohmann::json& params, std::string_view key);
std::optional<bool> bool_param(const nlohmann::json& params, std::string_view key);

// Invalid parameters naming their own subject: a parameter, or the group of
// rows sharing one reader. A command's other parameter errors are
// EngineError::invalid, named after the row by the session.
EngineError bad(std::string_view subject, std::string message);

[[nodiscard]] Result<std::size_t> target_sheet(const Session& session, const nlohmann::json& params);
[[nodiscard]] Result<std::optional<CellRef>> cell_param_on(const Session& session, const nlohmann::json& params,
                                                           std::string_view key, std::size_t sheet);
[[nodiscard]] Result<std::optional<CellRef>> cell_param(const Session& session, const nlohmann::json& params,
                                                        std::string_view key);
[[nodiscard]] Result<std::vector<RangeRef>> target_ranges(const Session& session, const nlohmann::json& params);
std::optional<AnchorMode> anchor_mode_param(const nlohmann::json& params);

}  // namespace tabulex_engine::cmd
