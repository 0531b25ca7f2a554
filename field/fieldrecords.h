// The plain records of the magnetic-field model: the per-sheet solution, the field of the
// present currents, the tracer's limits and the traced lines. All values are singles; nothing
// here owns memory, so the window keeps them by value.
#pragma once

#include <array>
#include <cstdint>

#include "model/poles.h"

namespace ferrodyn {

// Radial coefficients of one angular part of the vector potential, region by region, with p the
// pole pairs: rotor iron C1 r^p, air gap D2 r^-p + C2 r^p, stator iron D3 r^-p + C3 r^p, outside
// D4 r^-p (r in pixels; two poles: C1 r, D2/r + C2 r, ...).
struct TRadialCoefficients {
  float D2 = 0;
  float D3 = 0;
  float D4 = 0;
  float C1 = 0;
  float C2 = 0;
  float C3 = 0;
};

// The field of each current sheet per unit of current. The weights are inputs set by the
// caller; the coefficients, radii and pole pairs are written by SolveSheetFields.
struct TSheetSolution {
  TRadialCoefficients Rotor;
  TRadialCoefficients Stator;
  float R1 = 0;  // rotor surface and rotor sheet, pixels
  float R2 = 0;  // stator bore and stator sheet, pixels
  float R3 = 0;  // outer edge of the stator iron, pixels
  float StatorWeight = 0;
  float RotorWeight = 0;
  std::int32_t PolePairs = 1;  // p
};

// The field of the present currents: A(r, th) = sin(p th) a_S(r) - cos(p th) a_C(r).
struct TFieldSolution {
  TRadialCoefficients SinTerms;
  TRadialCoefficients CosTerms;
  float R1 = 0;
  float R2 = 0;
  float R3 = 0;
  std::int32_t PolePairs = 1;  // p
};

inline constexpr int kFieldLinePoints = 120;  // capacity of one traced line
inline constexpr int kFieldLineCount = 35;    // capacity of a line set

struct TFieldLineSettings {
  std::int32_t MaxLines = 0;   // at most kFieldLineCount
  std::int32_t MaxPoints = 0;  // at most the line set's capacity
  float RadialStep = 0;        // nominal step along a line, pixels
  float LevelStep = 0;         // difference in A between neighbouring lines
  float MaxRadius = 0;         // a line stops at its first point at or beyond this radius
};

// One traced line: point k stands for (Radius[k], Angle1[k]) and (Radius[k], Angle2[k]), angles
// on the machine's circle (not electrical ones). Index 0 holds the line's first point; Count
// points are in use.
template <int Capacity>
struct TFieldLineOf {
  std::array<float, Capacity> Radius{};
  std::array<float, Capacity> Angle1{};
  std::array<float, Capacity> Angle2{};
  std::int32_t Count = 0;
};

// Lines[0 .. Count-1] are in use; lines above Count keep stale content and are never read. Each
// traced line closes round the first pole (level +L); the field's 2p poles repeat it every
// 1/(2p) of a turn, with the sign of the level alternating.
template <int Capacity>
struct TFieldLineSetOf {
  std::array<TFieldLineOf<Capacity>, kFieldLineCount> Lines{};
  std::int32_t Count = 0;
  std::int32_t PolePairs = 1;  // p, of the field the lines were traced in
};

using TFieldLine = TFieldLineOf<kFieldLinePoints>;
using TFieldLineSet = TFieldLineSetOf<kFieldLinePoints>;

// Lines traced with a finer radial step, for pictures drawn at a larger scale: up to 8 times
// the points, so that a step 8 times shorter reaches as far.
inline constexpr int kFineFieldLinePoints = 8 * kFieldLinePoints;
using TFineFieldLineSet = TFieldLineSetOf<kFineFieldLinePoints>;

}  // namespace ferrodyn
