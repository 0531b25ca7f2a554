// The two current sheets of the cross-section: for each, a band thickened sinusoidally into
// blue and red halves, one of each for every pole pair, the current's arrow from the centre and
// a cross and a dot symbol where the current density peaks, at every pole pair.
#pragma once

#include <array>
#include <cstdint>

#include "model/poles.h"
#include "raster/canvas.h"

namespace ferrodyn {

inline constexpr int kSheetBandSamples = 72;                           // samples per edge
inline constexpr int kSheetBandPolygonPoints = 2 * kSheetBandSamples;  // 144

// The points of one band of 2p half-bands, p the pole pairs: polygon j in Points[144 j ..
// 144 j + 143]. Polygons 0 .. p - 1 are built, polygon k turned by k pi/p from the first;
// polygon p + k is polygon k reflected through the centre, point by point. Two poles: polygon 0,
// the half-band built from the phase, and polygon 1, its reflection (point 144 + k of point k).
struct TSheetBand {
  std::array<TPoint, 2 * kMaxPolePairs * kSheetBandPolygonPoints> Points{};
  // The positions the points were rounded from; a reflected point's is the reflection, in
  // pixels, of its original's.
  std::array<TPosition, 2 * kMaxPolePairs * kSheetBandPolygonPoints> At{};
  std::int32_t Polygons = 2;  // 2p
};

// Fills Band with the half-band over the half circle from Phase - pi to Phase (on-screen angles,
// counterclockwise, radians) about (CX, CY): the outer edge at radius R + w, then the inner edge
// at R - w back, with w = sin(theta) * Thickness / 2 growing from 0 at the ends to Thickness / 2
// at the middle; N samples per edge. Polygon 1 is polygon 0 reflected through the centre, exact
// in pixels. With PolePairs p (1 to kMaxPolePairs) the angles are electrical: polygon k < p
// spans (Phase - pi + k pi)/p to (Phase + k pi)/p on the screen, and polygon p + k is its
// reflection.
// N <= 0 writes nothing. A polygon holds 144 points, so N is supported up to 72: a larger N is
// built as 72, and a smaller one fills the first 2N points of each polygon and repeats its last
// point up to 144, which draws the same 2N-point polygon.
void BuildSheetBand(TSheetBand& Band, std::int32_t N, float CX, float CY, float R, float Phase,
                    float Thickness, int PolePairs = 1) noexcept;

// Paints the polygons in order, the even ones in FirstColor and the odd ones in SecondColor
// (two poles: polygon 0, then polygon 1), each filled and outlined.
// Pen and brush colours and the current position are left as they were.
void FillSheetBand(TCanvas& Canvas, const TSheetBand& Band, TColor FirstColor, TColor SecondColor);

// Draws the stator sheet, then the rotor sheet, about (CX, CY); currents are (x, y) with y
// upwards, in units of current. A sheet whose magnitude is not above 0 draws nothing. For a
// sheet: the band (72 samples, thickness 5, blue half centred a quarter turn clockwise from the
// current's direction, red half opposite, intensity by the magnitude rounded ties-to-even),
// the arrow (pen width 2, head 10, CurrentScale pixels per unit of current) and the symbols
// (black, radius 3: the cross on the blue half, the dot on the red), each when its flag is set.
// With PolePairs p the current's direction is electrical: the band has p blue and p red halves,
// the arrow points at the first pole's axis (the direction over p) and the symbols stand on
// every blue and red half, pole pair by pole pair.
// Pen width, pen and brush colours are restored; the current position is left where the last
// arrow or cross drawn left it, or unchanged when neither was drawn.
void DrawCurrentSheets(TCanvas& Canvas, bool DrawBands, bool DrawArrows, float CX, float CY,
                       float RotorRadius, float StatorRadius, float StatorX, float StatorY,
                       float RotorX, float RotorY, TColor StatorColor, TColor RotorColor,
                       float CurrentScale, bool DrawSymbols, int PolePairs = 1);

}  // namespace ferrodyn
