// The field of the two current sheets in the four-region model of the machine (rotor iron, air
// gap, stator iron, outside), in closed form: six radial coefficients per sheet, per unit of
// current, solved once for each number of poles.
#pragma once

#include "field/fieldrecords.h"

namespace ferrodyn {

// Fills Sheets.Rotor and Sheets.Stator with the coefficients of the rotor sheet (on R1) and the
// stator sheet (on R2), each carrying W s(p th), and stores the three radii and the pole pairs
// p; the two weights W are inputs and stay as they are. Radii in pixels, 0 < R1 < R2 < R3; Mu > 0
// is the relative permeability of both iron regions; 1 <= PolePairs <= kMaxPolePairs. For each
// sheet the radial function is continuous at the three circles and (1/mu_in) f'(R-) -
// (1/mu_out) f'(R+) is mu0 times the sheet's weight at its own circle and 0 at the others.
// Mu = 1 gives the free-space field of each sheet. Nothing is checked.
void SolveSheetFields(TSheetSolution& Sheets, float R1, float R2, float R3, float Mu,
                      int PolePairs = 1) noexcept;

}  // namespace ferrodyn
