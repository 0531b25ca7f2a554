// The built-in typeface as a TrueType file, for what sets real text in it (the handout PDF's,
// through FreeType): the same subset of DejaVu Sans the pictures' glyphs are read from. Only the
// exporter links it; the pictures draw from font/glyphtable.h.
#pragma once

#include <span>

namespace ferrodyn {

// The font file's bytes.
[[nodiscard]] std::span<const unsigned char> BuiltInFont() noexcept;

}  // namespace ferrodyn
