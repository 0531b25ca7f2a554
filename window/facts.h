// The operating point in numbers, as the window's state after a handler describes it: the
// records the words (words/readouts.h, words/describe.h) are made from, computed here once from
// the window's fields, and the legend's colours.
#pragma once

#include <array>
#include <string>

#include "model/operatingpoint.h"
#include "raster/canvas.h"
#include "words/describe.h"
#include "words/readouts.h"

namespace ferrodyn {

class TForm1;

[[nodiscard]] TReadouts ReadoutsOf(const TForm1& Form);
// The readouts Form's machine would show at slip Slip with the currents of Point (the model's
// for that slip): what ReadoutsOf gives after a slip change to it, without the change.
[[nodiscard]] TReadouts ReadoutsAt(const TForm1& Form, float Slip, const TOperatingPoint& Point);
[[nodiscard]] TSettingValues SettingValuesOf(const TForm1& Form);
[[nodiscard]] TLoadStatus LoadStatusOf(const TForm1& Form);
[[nodiscard]] TTimeState TimeStateOf(const TForm1& Form);
[[nodiscard]] TViewFacts ViewFactsOf(const TForm1& Form);

// One entry of the legend: a colour of the pictures and what it stands for, marked up as
// words/readouts.h says.
struct TLegendEntry {
  TColor Color = clBlack;
  std::string Text;
};
[[nodiscard]] std::array<TLegendEntry, 4> Legend(const TForm1& Form);
// The legend's entry for the load's characteristic, which the chart shows while a load is on.
[[nodiscard]] TLegendEntry LoadLegendEntry(const TForm1& Form);
// The power picture's legend (window/powerpicture.h's colours).
[[nodiscard]] std::array<TLegendEntry, 4> PowerLegend();
// The power picture's entry for the stator's loss, which it shows with stator resistance.
[[nodiscard]] TLegendEntry StatorLossLegendEntry();
// The circle diagram's entries: its power line, its torque line and its segment.
[[nodiscard]] std::array<TLegendEntry, 3> CircleLegend();

}  // namespace ferrodyn
