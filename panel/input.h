// The user's input to the window, by the id of the control it went to (words/captions.h): one
// table from ids to the window's handlers, which every shell and the tests feed input through,
// so no shell wires a control to a handler of its own.
#pragma once

#include <string_view>

#include "panel/description.h"

namespace ferrodyn {

class TForm1;

// Runs the window's handler for the user's input Value to the control Id, through Dispatch as
// a shell does (an error is reported and the state the handler left stays):
//   "slip" and each machine setting's id (machine/settings.h): the slider was moved to position
//       Value (kept within its range and on its steps): its track bar's Scrolled, which raises the
//       change also when the position did not change;
//   "start-rotation", "rated-machine": a click, which runs while the button is enabled;
//   "circle-diagram": Value 1 shows the circle diagram's construction, 0 hides it;
//   "pin", "clear-pins", "pause", "step-back", "step-forward", "go-to-load-point", "run-up": a
//       click (the handlers do nothing where the control would be disabled);
//   "speed": Value is the index into kAnimationSpeeds (one out of range is ignored);
//   "rotor-view": Value 1 the rotor's view, 0 the stator's;
//   "load-on": Value 1 puts Choice's load on the shaft, 0 takes the load off;
//   "load-kind": Value 1 a fan, 0 a constant torque; "load-torque": Value percent of the rated
//       breakdown torque (kept within kMinLoad .. kMaxLoad). Each sets Choice, and the window's
//       load too while one is on.
// The load's handler runs only when the load in effect changes. While a load is on, Choice is
// first made the window's. Value is not read for a click. Returns false, having done nothing,
// for an id that takes no input here (the views, the readouts, the power picture, "reset" and
// "keys", which a shell does itself, and any id not in kControlWords).
bool Operate(TForm1& Form, TLoadChoice& Choice, std::string_view Id, int Value);

}  // namespace ferrodyn
