/*
 * Packs colours with red in the low byte and blue in the third, clamping inputs first.
 */
#include "draw/colors.h"

namespace ferrodyn {
namespace {

TColor ClampComponent(std::int32_t C) noexcept {
  if (C < 0) C = 0;
  if (C > 255) C = 255;
  return static_cast<TColor>(C);
}

}  // namespace

TColor ClampRGB(std::int32_t Red, std::int32_t Green, std::int32_t Blue) noexcept {
  // Clamped components cannot carry into their neighbours.
  return ClampComponent(Red) + ClampComponent(Green) * 256 + ClampComponent(Blue) * 65536;
}

TColor CurrentDensityColor(std::int32_t Level) noexcept {
  if (Level > 10) Level = 10;
  // Bounding Level here keeps -Level below from overflowing; -3 gives 143 * 65536.
  if (Level < -10) Level = -10;
  if (Level > 0) return static_cast<TColor>(95 + 16 * Level);
  if (Level < 0) return static_cast<TColor>(95 + 16 * -Level) * 65536;
  return clBlack;
}

}  // namespace ferrodyn
