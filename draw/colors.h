// Colour values for the drawing routines: a clamped RGB triple and the red or blue shade of a
// current-sheet band. Pure functions; they touch no canvas.
#pragma once

#include <cstdint>

#include "raster/canvas.h"

namespace ferrodyn {

// Red + Green * 256 + Blue * 65536, each component first clamped to 0 .. 255. Every input yields
// a colour in 0 .. $FFFFFF.
[[nodiscard]] TColor ClampRGB(std::int32_t Red, std::int32_t Green, std::int32_t Blue) noexcept;

// The shade of a current density level, clamped to -10 .. 10: levels 1 .. 10 give pure red of
// intensity 95 + 16 * level (111 .. 255), levels -1 .. -10 pure blue of 95 + 16 * |level|, and
// level 0 black (not 95).
[[nodiscard]] TColor CurrentDensityColor(std::int32_t Level) noexcept;

}  // namespace ferrodyn
