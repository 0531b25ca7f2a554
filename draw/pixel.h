// Helpers shared by the drawing routines: pixel rounding (from the canvas) and the constant pi
// in extended precision, as every coordinate handed to a canvas is formed.
#pragma once

#include <numbers>

#include "raster/canvas.h"

namespace ferrodyn {

inline constexpr long double kPi = std::numbers::pi_v<long double>;

}  // namespace ferrodyn
