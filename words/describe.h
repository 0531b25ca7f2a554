// The window's state in words for a screen reader: the sliders' spoken values, the readouts as
// sentences, what each view shows now, the time controls' state. Plain UTF-8 text, no markup;
// text functions of plain records, which the window computes from its state
// (window/facts.h), so every shell speaks alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/load.h"
#include "machine/torque.h"
#include "words/captions.h"
#include "words/readouts.h"
#include "words/translate.h"

namespace ferrodyn {

// Where the animation stands, as the time controls and the words for a screen reader tell it.
struct TTimeState {
  bool Paused = false;
  bool Turning = false;           // the clock runs
  std::int64_t FrameCounter = 0;  // the next tick; the one shown is the one before it
  int Speed = 0;                  // index into kSpokenSpeeds
  bool RotorView = false;         // seen from the rotor
};

// What the views' descriptions are made of, beyond the readouts.
struct TViewFacts {
  TReadouts Readouts;
  TTimeState Time;
  double StatorCurrentRe = 0;  // I1, whose angle to the voltage the phasor diagram shows
  double StatorCurrentIm = 0;
  double BreakdownSlip = 0;
  std::optional<TLoad> Load;
  std::optional<double> LoadPoint;  // the stable crossing it runs at; none: no stable speed
  // With stator resistance, the breakdown points the chart marks (BreakdownSlip is then the
  // motor's); none without.
  std::optional<TBreakdown> Breakdown;
  bool CircleDiagram = false;  // the phasor diagram shows the circle diagram's construction
  int Pins = 0;   // the machines pinned for comparison, drawn faintly under the present one's
  int Poles = 2;  // 2p: the cross-section's field has p north and p south poles
  double SynchronousRpm = 3000;  // n_s, the speed the field turns at
};

// The slip slider's value as spoken: the slip with two decimals (the slider's step), the mode
// and the speed, as "slip 0.20, motor, 2400 rpm"; a negative slip has a real minus sign.
[[nodiscard]] std::string SlipValueText(const TReadouts& Readouts);

// A setting slider's value as spoken (0 rotor resistance, 1 voltage): its percent of rated, its
// value and what it does to the torque curve, as "200 % of rated, R2′ 0.080, breakdown at slip
// 0.40" and "58 % of rated, U 1.16, breakdown torque 0.34 of rated". Index out of range: "".
[[nodiscard]] std::string SettingValueText(const TSettingValues& Values, const TSetting& Setting);

// The seven readouts as a screen reader says them, in the order of ReadoutTexts, as
// "slip 0.200", "speed 0.800 of synchronous, 2400 rpm", "motor", "torque 0.800 of breakdown",
// "stator current 2.35", "rotor current 1.91", "power factor 0.813".
[[nodiscard]] std::array<std::string, 7> SpokenReadouts(const TReadouts& Readouts);

// The views' names, in the order Image1, Image2, Image3; in English, as the other texts of this
// file: each is shown and spoken as Tr gives it, in the language of the present catalogue.
inline constexpr std::array<std::string_view, 3> kViewNames = {
    WordsOf("section").Caption, WordsOf("phasor").Caption, WordsOf("chart").Caption};

// What each view shows now, a sentence or two as a teacher says it, in the order of kViewNames
// and without the name: e.g. the chart's "operating point at the breakdown torque, on the
// stable branch", and with a load where the machine carries it. They change with a slip change,
// a setting, a load, and the animation's start, pause and view; never with a tick.
[[nodiscard]] std::array<std::string, 3> ViewDescriptions(const TViewFacts& Facts);

// The animation's state as spoken: "not turning; Start Rotation sets it going", "turning at
// full speed", "paused at tick 35, half speed"; with ", seen from the rotor" in the rotor's view.
[[nodiscard]] std::string TimeText(const TTimeState& Time);

}  // namespace ferrodyn
