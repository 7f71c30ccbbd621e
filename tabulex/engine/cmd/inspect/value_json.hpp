// The JSON form of a cell value used by every result that carries one, in
// every area; defined with the inspect area, which reads values most.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace tabulex_core::value {
class Value;
}

namespace tabulex_engine::cmd::inspect {

nlohmann::json value_json(const tabulex_core::value::Value& value);

}  // namespace tabulex_engine::cmd::inspect
