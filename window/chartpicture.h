// The torque-slip chart as a function of a snapshot (window/snapshot.h): the axes, the pinned
// machines' torque curves and operating points, the present machine's curve (with stator
// resistance, its breakdown points), the load's characteristic and crossings, and the operating
// point's dot over them.
#pragma once

#include "model/operatingpoint.h"
#include "raster/canvas.h"
#include "scene/scene.h"
#include "window/snapshot.h"

namespace ferrodyn {

// The colour of the chart's operating point.
inline constexpr TColor kDotColor = 0x0000FF;  // red

// The chart's point of slip Slip on the torque curve of the machine Constants, at Scale pixels
// per rated breakdown torque about the origin (X0, Y0): the Kloss curve's, or with stator
// resistance the air-gap power's. A machine of PolePairs on the axis of AxisPolePairs' speeds
// (ChartX).
[[nodiscard]] TPoint ChartPoint(const TMachineConstants& Constants, float Slip, int X0, int Y0,
                                int Scale, int PolePairs = 1, int AxisPolePairs = 1);

// The centre of the operating point's dot: the chart's point of the snapshot's slip, or at slip
// 0 the origin.
[[nodiscard]] TPoint ChartDotOf(const TChartSnapshot& Chart);

// The background, onto a white canvas of the chart's size: the speed axis from slip 2 to slip -1
// and the torque axis at standstill in the canvas's pen, the pinned machines' curves and points
// in kPinColor, the present machine's curve in the canvas's pen, with stator resistance its
// motor's and generator's breakdown points, and the load's characteristic with its crossings.
void DrawBackground(TCanvas& Canvas, const TChartBackground& Background);

// The operating point's dot.
void DrawForeground(TCanvas& Canvas, const TChartSnapshot& Chart);

// The chart's scene: the background, recorded once for what it is drawn from and kept for the
// next scene, with the dot over it; with its words (axes, ticks, marks, the load) where Words
// says.
[[nodiscard]] TScene ChartScene(const TChartSnapshot& Chart, bool Words = true);

}  // namespace ferrodyn
