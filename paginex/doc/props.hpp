// The formatting records of the text model in one include: character and
// paragraph formatting, with the value kinds they hold, and the vertical
// anchor of text-box bodies.
#pragma once

#include <cstdint>

#include "paginex/doc/char_props.hpp"
#include "paginex/doc/color.hpp"
#include "paginex/doc/east_asian.hpp"
#include "paginex/doc/para_props.hpp"

namespace paginex_doc::props {

// Vertical alignment of a text-box body ("top", "center", "bottom").
enum class VAlign : std::uint8_t { Top, Center, Bottom };

}  // namespace paginex_doc::props
