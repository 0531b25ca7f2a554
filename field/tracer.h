// Field lines as contour lines of the vector potential, traced without a grid: on each circle
// a contour of level L crosses at phi -/+ arccos(L / M), so a line is walked from circle to
// circle as two branches that share their radii.
#pragma once

#include "field/fieldrecords.h"

namespace ferrodyn {

// The two angles where the contour of Level (> 0) crosses the circle of Radius (pixels), and
// the step factor for the next radial step. NoSolution is always written: true when Level
// exceeds the amplitude M of A on that circle, and then Angle1, Angle2 and StepFactor keep
// what they held. Otherwise Angle1 = phi - delta and Angle2 = 2 phi - Angle1 (from the stored
// Angle1), phi the direction of the maximum of A, delta = arccos(Level / M) in [0, pi/2];
// Level = M gives two equal angles. Angles in radians, not reduced to any range. StepFactor
// is the smaller of the two branches' radial factors, each in [-1, 1].
void SolveLineAngles(const TFieldSolution& Field, float Radius, float Level, float& Angle1,
                     float& Angle2, float& StepFactor, bool& NoSolution) noexcept;

// Rewrites Lines.Count and Lines.Lines[0 .. Count-1]: the contours of the positive levels
// LevelStep/2, 3 LevelStep/2, ... (accumulated in singles), first those crossing the rotor
// surface (each line starting on R1; with more than two poles, innermost point first, its point
// on R1 where the inward part ends), then those crossing the stator bore (innermost point first,
// its point on R2 where the inward part ends). A pass ends at its limit (the amplitude
// of A on its circle), at MaxLines lines, at its first level without a solution on that circle,
// or where the levels end: where adding LevelStep rounds back to the level (a step below half a
// unit in its last place) or overflows. So it returns for every finite input. Requires
// 1 <= MaxPoints <= kFieldLinePoints and MaxLines <= kFieldLineCount. A field with all
// coefficients zero gives no lines. Allocates nothing.
void TraceFieldLines(TFieldLineSet& Lines, const TFieldSolution& Field,
                     const TFieldLineSettings& Settings) noexcept;
// The same into a set of fine lines: MaxPoints up to kFineFieldLinePoints.
void TraceFieldLines(TFineFieldLineSet& Lines, const TFieldSolution& Field,
                     const TFieldLineSettings& Settings) noexcept;

}  // namespace ferrodyn
