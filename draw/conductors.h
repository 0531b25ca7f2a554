// Round shapes made of polygons and polylines: the conductor symbols (current into and out of
// the drawing plane) and the machine's iron, a ring about a disc. Circles are polygonal: 24
// steps of 15 degrees for the symbols, 72 steps of 5 degrees for the iron.
#pragma once

#include "raster/canvas.h"

namespace ferrodyn {

// Circle of radius R about (CX, CY), canvas pixels, as a polyline, with a diagonal cross whose
// four ends lie on the circle, all in Color. Pen and brush colours are restored; the current
// position is left at the end of the second stroke, (round(CX - R/sqrt 2), round(CY + R/sqrt 2)).
// R = 0 collapses everything onto the rounded centre.
void DrawConductorIn(TCanvas& Canvas, TColor Color, float CX, float CY, float R);

// Circle of radius R about (CX, CY) as a polyline and a filled disc of radius 0.3 R in its
// middle, all in Color. Pen and brush colours and the current position are left as they were.
void DrawConductorOut(TCanvas& Canvas, TColor Color, float CX, float CY, float R);

// The iron about (CX, CY): a ring between RingInner and RingOuter in RingColor, then a disc of
// radius DiscRadius in DiscColor, each filled and outlined. The ring is one polygon of both
// circles run the same way round, so its even-odd fill leaves the hole as it was. Pen and brush
// colours and the current position are left as they were. The centre comes after the radii.
void DrawIronRings(TCanvas& Canvas, TColor RingColor, TColor DiscColor, float DiscRadius,
                   float RingInner, float RingOuter, float CX, float CY);

}  // namespace ferrodyn
