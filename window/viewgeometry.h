// Where the phasor diagram and the torque-slip chart put their points: the pixel arithmetic of
// the two diagrams, kept apart from the window so it is checked without one.
#pragma once

#include <optional>
#include <utility>

#include "machine/circlediagram.h"
#include "model/complexs.h"
#include "raster/canvas.h"

namespace ferrodyn {

// The radius of an operating point's dot (the chart's, and a pinned machine's in either diagram),
// pixels.
inline constexpr float kDotRadius = 3;

// Pixel of a current on the locus polyline: (CX + Round(Re * Scale), CY - Round(Im * Scale)),
// each product formed in extended precision and rounded ties-to-even before it is added.
[[nodiscard]] TPoint LocusPixel(const TComplex& Current, int CX, int CY, float Scale);
// The position LocusPixel rounds: (CX + Re * Scale, CY - Im * Scale), the products as LocusPixel
// forms them.
[[nodiscard]] TPosition LocusPosition(const TComplex& Current, int CX, int CY, float Scale);

// The place of a current given by its parts (the circle diagram's points): (CX + Re * Scale,
// CY - Im * Scale), formed in extended precision, with the pixel it rounds to.
[[nodiscard]] TPlacedPoint PlacedCurrent(const TCurrentParts& Current, int CX, int CY, float Scale);

// Where the whole line through A and B (A != B) crosses the rectangle 0 <= x <= Right,
// 0 <= y <= Bottom: its two ends there, or empty where it passes by.
[[nodiscard]] std::optional<std::pair<TPosition, TPosition>> LineAcross(TPosition A, TPosition B,
                                                                        double Right,
                                                                        double Bottom);

// The tip handed to DrawArrow for a phasor: (CX + Re * Scale, CY - Im * Scale) formed in
// extended precision and passed as singles, unrounded.
struct TArrowTip {
  float X = 0;
  float Y = 0;
};
[[nodiscard]] TArrowTip PhasorTip(const TComplex& Phasor, int CX, int CY, long double Scale);

// The running slip of the torque curve's n-th point: n * 0.02 + 0.00001 as a single, never 0.
[[nodiscard]] float ChartRunningSlip(int N) noexcept;

// Column of slip s in the chart: X0 - Round(s * 50); 50 pixels per unit, growing to the left.
// Off the rated frequency (Frequency percent, phi = Frequency/100) the axis stays the speed in
// rated synchronous speeds, nu = (1 - s) phi at X0 - 50 + 50 nu: X0 - 50 + Round(nu * 50). A
// machine of PolePairs drawn on the axis of a machine of AxisPolePairs (a pinned machine under
// the present one) turns at nu = (1 - s) phi AxisPolePairs / PolePairs of the axis's speeds.
[[nodiscard]] int ChartX(float Slip, int X0, int Frequency = 100, int PolePairs = 1,
                         int AxisPolePairs = 1) noexcept;
// The column ChartX rounds.
[[nodiscard]] double ChartColumn(float Slip, int X0, int Frequency = 100, int PolePairs = 1,
                                 int AxisPolePairs = 1) noexcept;

// Row of the Kloss torque 2 * TorqueScale / (s/sk + sk/s) at slip s (not 0), times the voltage's
// torque factor (1 at the rated voltage, where the product is T itself): Y0 - Round(T * Factor).
[[nodiscard]] int ChartY(float Slip, int Y0, int TorqueScale, float BreakdownSlip,
                         long double Factor = 1) noexcept;
// The position (ChartX, ChartY) rounds: the same sums before their rounding.
[[nodiscard]] TPosition ChartPosition(float Slip, int X0, int Y0, int TorqueScale,
                                      float BreakdownSlip, long double Factor = 1) noexcept;

// Row of a torque T (relative to the rated breakdown torque) in the chart, for the curves that are
// not the Kloss curve: Y0 - Round(T * TorqueScale), the product rounded to extended precision's
// 64 bits first; and the row before its rounding.
[[nodiscard]] int TorqueRow(long double Torque, int Y0, int TorqueScale) noexcept;
[[nodiscard]] double TorqueRowPosition(long double Torque, int Y0, int TorqueScale) noexcept;

}  // namespace ferrodyn
