// The cross-section as a function of a snapshot (window/snapshot.h): the iron, the current
// sheets with their arrows, the rotor mark and the field lines, at rest or at a moment of the
// turning field.
#pragma once

#include <cstdint>
#include <memory>

#include "model/complexs.h"
#include "raster/bitmap.h"
#include "raster/canvas.h"
#include "scene/scene.h"
#include "window/snapshot.h"
#include "window/viewgeometry.h"

namespace ferrodyn {

// The cross-section's radii, pixels: the rotor's surface, the stator's bore and the stator's
// outer edge (the machine's disc, which the animation frames and the program's icon enclose).
inline constexpr float kRotorRadius = 50;
inline constexpr float kBoreRadius = 60;
inline constexpr float kStatorOuterRadius = 100;

// A frame of the field lines is the cross-section less this margin on each side, pixels.
inline constexpr int kFrameMargin = 49;

// A current phasor as drawn: real and imaginary part as singles.
struct TVector {
  float X = 0;
  float Y = 0;
};

// A current as the vector the cross-section draws: its parts rounded to singles; and that vector
// turned by Angle radians counter-clockwise (RotatePhasor).
[[nodiscard]] TVector VectorOf(const TComplex& Current);
[[nodiscard]] TVector VectorOf(const TComplex& Current, float Angle);

// Whether a current flows, so that the operating point has field lines.
[[nodiscard]] bool HasField(const TComplex& StatorCurrent, const TComplex& RotorCurrent);

// Where the rotor-position mark ends at rotor angle Angle (radians, counter-clockwise) about
// (CX, CY): 48 pixels from the centre, as singles.
[[nodiscard]] TArrowTip RotorMarkTip(std::int32_t CX, std::int32_t CY, long double Angle);

// The iron, onto a canvas of the cross-section's size.
void DrawBackground(TCanvas& Canvas, const TSectionSnapshot& Section);

// What stands over the iron. At rest (no moment): the rotor mark at 0, the current sheets' bands,
// arrows and symbols, then, where a current flows, the field lines. At a moment, over its field
// lines (SectionLines, ANDed in at kFrameMargin): the rotor mark at its angle and the current
// arrows turned by its Turn, or else its Angle.
void DrawForeground(TCanvas& Canvas, const TSectionSnapshot& Section);

// A white monochrome picture of a frame's size with the field lines in black, turned by Angle.
// Throws EOutOfMemory when the bitmap cannot be made.
[[nodiscard]] std::unique_ptr<TBitmap> SectionLines(const TSectionSnapshot& Section, float Angle);

// The cross-section's scene: at rest, the iron and the marks drawn over it; at a moment, the
// iron, the frame of field lines ANDed in as a monochrome layer, and the marks over them.
// Resolution above 1 (at most 8) traces the field lines again with the radial step divided by it,
// for a picture drawn at that scale: their pixels are then no longer the exact picture's, their
// curves are smooth. Words: the rings' names outside the machine, for the sharp pictures.
[[nodiscard]] TScene SectionScene(const TSectionSnapshot& Section, double Resolution = 1,
                                  bool Words = true);

}  // namespace ferrodyn
