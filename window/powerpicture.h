// The power-flow picture: supply -> air gap -> shaft, with the rotor's heat branching off
// downwards, and with stator resistance the stator's heat branching off the input before the air
// gap. Each band is as wide as its power on one fixed scale, and its arrow points the way
// the power flows. Drawn with our canvas, so every shell and the exporter show the same pixels;
// the sharp pictures write each band's value beside it.
#pragma once

#include <memory>

#include "raster/bitmap.h"
#include "raster/canvas.h"
#include "scene/scene.h"
#include "window/powerflow.h"

namespace ferrodyn {

// The picture's size, pixels: that of the torque chart.
inline constexpr int kPowerPictureWidth = 250;
inline constexpr int kPowerPictureHeight = 100;

// The scale: a band's half-width is its power times this, rounded to a pixel (ties to even), so
// a band is 2 pixels wide per unit of power plus its 1-pixel outline. kMaxPictured is the largest
// power the window reaches at any setting and slip (20: the shaft at s = -1 with the rotor
// resistance at 500 %, the rotor's heat at s = 2 with 1000 %; 12 at the rated machine), and the
// layout leaves room for its band. Larger powers are drawn at its width.
inline constexpr long double kPowerHalfWidthPerUnit = 1;
inline constexpr double kMaxPictured = 20;

// The layout, pixels. The supply is the picture's left edge, the shaft its right; the air gap is
// a box in the middle; the rotor's heat leaves the box's bottom towards the picture's bottom.
inline constexpr int kPowerAxisY = 26;       // row of the supply-shaft axis
inline constexpr int kPowerHeadLength = 10;  // of every band's arrow head
inline constexpr int kPowerHeadMargin = 4;   // how far a head stands out of its band, each side
inline constexpr int kPowerSupplyX = 4;      // where the input band meets the supply
inline constexpr int kPowerShaftX = 245;     // where the mechanical band meets the shaft
inline constexpr int kPowerGapLeft = 105;    // the air-gap box
inline constexpr int kPowerGapRight = 145;
inline constexpr int kPowerGapTop = 2;
inline constexpr int kPowerGapBottom = 50;
inline constexpr int kPowerHeatX = 125;       // column of the rotor-loss band's axis
inline constexpr int kPowerHeatY = 97;        // where the rotor-loss band ends: the heat
inline constexpr int kPowerStatorHeatX = 55;  // column of the stator-loss band's axis

// The colours of the bands and the air gap's fill (its outline is black), for the shells'
// legends too.
struct TPowerColors {
  TColor Input = 0;       // electrical power between supply and air gap
  TColor RotorLoss = 0;   // the rotor's copper loss: heat
  TColor Mechanical = 0;  // mechanical power between air gap and shaft
  TColor AirGap = 0;      // the box where they meet
  TColor StatorLoss = 0;  // the stator's copper loss: heat
};
[[nodiscard]] TPowerColors PowerColors() noexcept;

// A band's half-width in pixels for Power (either sign): Round(|Power| * kPowerHalfWidthPerUnit),
// formed in extended precision, at most that of kMaxPictured.
[[nodiscard]] int BandHalfWidth(double Power) noexcept;

// Draws the picture onto Canvas, which holds a white kPowerPictureWidth x kPowerPictureHeight
// picture: the stator-loss band, the three others, then the air-gap box. A band of zero power is
// not drawn. The stator's loss leaves the input band's axis downwards into its heat. Input runs
// from the supply into the air gap when positive, the other way when negative; Mechanical from
// the air gap to the shaft when positive, from the shaft into the air gap when negative;
// RotorLoss always down into the heat. Pen and brush are restored.
void DrawPowerFlow(TCanvas& Canvas, const TPowerFlow& Flow);

// The picture's scene, with the bands' values where Words says.
[[nodiscard]] TScene PowerScene(const TPowerFlow& Flow, bool Words = true);

// A new picture of the power flow. Throws EOutOfMemory when the bitmap cannot be made.
[[nodiscard]] std::unique_ptr<TBitmap> PowerPicture(const TPowerFlow& Flow);

}  // namespace ferrodyn
