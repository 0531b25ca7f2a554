// The field of the two current sheets in the four-region model of the machine (rotor iron, air
// gap, stator iron, outside), in closed form: six radial coefficients per sheet, per unit of
// current, solved once at start-up.
#pragma once

#include "field/fieldrecords.h"

namespace ferrodyn {

// Fills Sheets.Rotor and Sheets.Stator with the coefficients of the rotor sheet (on R1) and the
// stator sheet (on R2) and stores the three radii; the two weights are inputs and stay as they
// are. Radii in pixels, 0 < R1 < R2 < R3; Mu > 0 is the relative permeability of both iron
// regions. For each sheet the radial function is continuous at the three circles and its
// flux jump at the sheet's own circle is mu0 times the sheet's weight. Mu = 1 gives the
// free-space field of each sheet. Nothing is checked.
void SolveSheetFields(TSheetSolution& Sheets, float R1, float R2, float R3, float Mu) noexcept;

}  // namespace ferrodyn
