// Drawing of traced field lines onto a canvas, turned about a centre. Each traced line (level +L
// round the first pole) is drawn at each of the 2p poles: turned by k pi/p for k < p, and each of
// those reflected through the centre (the half turn, which takes pole k to pole k + p). Two poles
// are one line and its reflection: the picture from one tracing of the positive levels.
#pragma once

#include "field/fieldrecords.h"
#include "raster/canvas.h"

namespace ferrodyn {

// Draws Lines[0 .. Lines.Count-1] in Color, turned by Rotation (radians, counterclockwise on the
// screen) about (CenterX, CenterY), canvas pixels. A point (r, theta) lands on
// (round(CX + r cos(theta + Rotation + k pi/p)), round(CY - r sin(theta + Rotation + k pi/p))),
// ties to even, k = 0 .. p - 1 for the set's p pole pairs. Per line and k one polyline of 2n
// points, the second branch from its last point back to the first and then the first branch
// outwards, and the same polyline reflected through the centre, exact in pixels. Counts beyond the
// records' capacities are taken as the capacities; counts of 0 or less draw nothing. Only the pen
// colour is changed, and it is restored; nothing is allocated.
void DrawFieldLines(TCanvas& Canvas, const TFieldLineSet& Lines, TColor Color, float CenterX,
                    float CenterY, float Rotation);
// The same for lines traced finely (field/tracer.h).
void DrawFieldLines(TCanvas& Canvas, const TFineFieldLineSet& Lines, TColor Color, float CenterX,
                    float CenterY, float Rotation);

}  // namespace ferrodyn
