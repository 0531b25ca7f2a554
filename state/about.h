// What the programs say of themselves after their name and version (--version).
#pragma once

namespace ferrodyn {

inline constexpr const char* kCopyrightLine =
    "Copyright (c) 2026 The Ferrodyn developers. Free software under the MIT licence.";

}  // namespace ferrodyn
