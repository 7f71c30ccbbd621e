// Loads the interface fonts into the toolkit's atlas at start-up, from the
// font folders, and records which family faces were loaded.
#pragma once

#include "velmic/ui/shell.hpp"

namespace Velmic::ui {

void load_fonts(Shell& shell);

}  // namespace Velmic::ui
