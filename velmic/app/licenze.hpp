// The open-source components shipped inside the program, with their licence
// notices, shown by the about window.
#pragma once

#include <span>

namespace Velmic::licenze {

struct Component {
  const char* name;
  const char* copyright;
  const char* licence;
  const char* notice;
};

std::span<const Component> components();

}  // namespace Velmic::licenze
