// Licence notices of the libraries linked into the program. The permissive
// licences ask that their notice travel with every copy; this is that copy.
#include "velmic/app/licenze.hpp"

namespace Velmic::licenze {

namespace {

constexpr const char* MIT =
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this software and "
    "associated documentation files (the \"Software\"), to deal in the Software without restriction, "
    "including without limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, "
    "and/or sell copies of the Software, and to permit persons to whom the Software is furnished to do so, "
    "subject to the following conditions:\n\nThe above copyright notice and this permission notice shall be "
    "included in all copies or substantial portions of the Software.\n\nTHE SOFTWARE IS PROVIDED \"AS IS\", "
    "WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF "
    "MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR "
    "COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, "
    "TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS "
    "IN THE SOFTWARE.";

constexpr const char* ZLIB =
    "This software is provided 'as-is', without any express or implied warranty. In no event will the "
    "authors be held liable for any damages arising from the use of this software.\n\nPermission is granted "
    "to anyone to use this software for any purpose, including commercial applications, and to alter it and "
    "redistribute it freely, subject to the following restrictions:\n\n1. The origin of this software must "
    "not be misrepresented; you must not claim that you wrote the original software. If you use this "
    "software in a product, an acknowledgment in the product documentation would be appreciated but is not "
    "required.\n2. Altered source versions must be plainly marked as such, and must not be misrepresented "
    "as being the original software.\n3. This notice may not be removed or altered from any source "
    "distribution.";

constexpr Component COMPONENTS[] = {
    {"Dear ImGui", "Copyright © 2014-2024 Omar Cornut", "MIT", MIT},
    {"SDL2", "Copyright © 1997-2023 Sam Lantinga", "zlib", ZLIB},
    {"FreeType", "Copyright © 1996-2022 David Turner, Robert Wilhelm and Werner Lemberg", "FreeType License (FTL)",
     "Portions of this software are copyright © The FreeType Project (www.freetype.org). All rights "
     "reserved."},
    {"{fmt}", "Copyright © 2012 - present, Victor Zverovich and {fmt} contributors", "MIT", MIT},
    {"JSON for Modern C++ (nlohmann/json)", "Copyright © 2013-2022 Niels Lohmann", "MIT", MIT},
    {"Vulkan Loader", "Copyright © 2015-2023 The Khronos Group Inc., Valve Corporation and LunarG, Inc.",
     "Apache License 2.0",
     "Licensed under the Apache "
     "License, Version 2.0; you may obtain a copy of the License at http://www.apache.org/licenses/LICENSE-2.0. "
     "Distributed on an \"AS IS\" BASIS, WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND."},
    {"zlib", "Copyright © 1995-2022 Jean-loup Gailly and Mark Adler", "zlib", ZLIB},
};

}  // namespace

std::span<const Component> components() { return COMPONENTS; }

}  // namespace Velmic::licenze
