// The field of the present currents: the two sheet solutions scaled by the stator and rotor
// current vectors and added, and the axial vector potential A(r, th) it gives at any point.
#pragma once

#include "field/fieldrecords.h"

namespace ferrodyn {

// Field := the sine set from the x components, the cosine set from the y components:
// SinTerms = RotorX * Sheets.Rotor + StatorX * Sheets.Stator, CosTerms likewise with the y
// components, each coefficient stored as a single; the radii are copied. Current vectors in
// units of current, y upwards. Zero vectors give twelve zero coefficients.
void SuperposeFields(TFieldSolution& Field, const TSheetSolution& Sheets, float StatorX,
                     float StatorY, float RotorX, float RotorY) noexcept;

// A(Radius, Angle) = sin(Angle) a_S(Radius) - cos(Angle) a_C(Radius), stored as a single.
// Radius in pixels, >= 0; Angle in radians, counter-clockwise, any value. The region is chosen
// by strict tests against R1, R2, R3: a radius equal to a limit belongs to the region outside
// it. Radius 0 gives 0 (the rotor iron has no 1/r term).
[[nodiscard]] float VectorPotential(const TFieldSolution& Field, float Radius,
                                    float Angle) noexcept;

}  // namespace ferrodyn
