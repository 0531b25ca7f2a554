// The phasor diagram as a function of a snapshot (window/snapshot.h): the stator current's locus
// and the voltage, the pinned machines' loci and operating points under them, and over them the
// circle diagram's construction and the operating point's currents.
#pragma once

#include "raster/canvas.h"
#include "scene/scene.h"
#include "window/snapshot.h"

namespace ferrodyn {

// The voltage phasor's colour.
inline constexpr TColor kVoltageColor = 0xFF0000;  // blue
// The circle diagram's colours: its power line (teal), its torque line (orange) and the segment
// across them (grey); each line's crossing with the segment is marked in the line's.
inline constexpr TColor kPowerLineColor = 0x969600;
inline constexpr TColor kTorqueLineColor = 0x0082DC;
inline constexpr TColor kSegmentColor = 0x646464;

// The background, onto a white canvas of the diagram's size: each pinned machine's locus and
// operating point in kPinColor, in the canvas's pen width, then the present machine's locus in
// the canvas's pen and the voltage, drawn at its real part only.
void DrawBackground(TCanvas& Canvas, const TPhasorBackground& Background);

// What changes over the background: the circle diagram's construction where it is shown, then
// the rotor current where ShowsRotor says, then the stator current.
void DrawForeground(TCanvas& Canvas, const TPhasorSnapshot& Phasor);

// The diagram's scene: the background, recorded once for what it is drawn from and kept for the
// next scene, with the foreground over it; with the phasors' and the lines' names where Words
// says.
[[nodiscard]] TScene PhasorScene(const TPhasorSnapshot& Phasor, bool Words = true);

}  // namespace ferrodyn
