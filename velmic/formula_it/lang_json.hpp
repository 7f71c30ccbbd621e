// The file form of the interface language: "It" or "En".
#pragma once

#include "support/json/enumeration.hpp"
#include "velmic/formula_it/lang.hpp"

namespace Velmic::formula_it {

constexpr auto json_enum(const Lang*) { return support::json::enumeration<Lang>("Lang", {"It", "En"}); }

}  // namespace Velmic::formula_it
