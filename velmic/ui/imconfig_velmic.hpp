// Dear ImGui build options: 32-bit characters, so text outside the Basic
// Multilingual Plane survives editing, and the FreeType font builder.
#pragma once

#define IMGUI_USE_WCHAR32
#define IMGUI_ENABLE_FREETYPE
#define IMGUI_DISABLE_OBSOLETE_FUNCTIONS
#define IMGUI_DISABLE_OBSOLETE_KEYIO
