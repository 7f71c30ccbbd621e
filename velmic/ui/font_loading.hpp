// Loads the interface fonts into the toolkit's atlas at start-up, from the
// font folders, and records which family faces were loaded.
#pragma once

#include "velmic/ui/shell.hpp"

namespace Velmic::ui {

void load_fonts(Shell& shell);
// Adds the faces at the sizes asked for since the last call; true when the
// atlas changed and must be uploaded again.
bool bake_wanted_sizes(Shell& shell);
// The baked size a text size is drawn from: a ladder of pixel sizes up to 96.
int size_step(float size);

}  // namespace Velmic::ui
