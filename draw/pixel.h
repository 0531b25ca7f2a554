// Helpers shared by the drawing routines: pixel rounding and the constant pi, both in extended
// precision, as every coordinate handed to a canvas is formed.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace ferrodyn {

inline constexpr long double kPi = std::numbers::pi_v<long double>;

// The nearest pixel coordinate, ties to even (150.5 gives 150, 151.5 gives 152). Coordinates
// outside the 32-bit range are the caller's to avoid.
[[nodiscard]] inline std::int32_t RoundPixel(long double X) noexcept {
  return static_cast<std::int32_t>(std::lrint(X));
}

}  // namespace ferrodyn
