// Time in the animation: pause and resume, a step forward or back, the clock's speed, and the
// view the cross-section is seen in (from the stator, or from the rotor). This is window state,
// changed by TForm1's own handlers (PauseClick, StepForwardClick, StepBackClick, SpeedChange,
// ViewChange); every shell shows it through TimeControlsOf and forwards the user's input.
#pragma once

#include <array>

namespace ferrodyn {

class TForm1;

// Where the cross-section is seen from. From the stator the field turns and the rotor mark
// follows at (1 - s) times its speed; from the rotor the mark stands still at its starting
// angle and the field lines and the current arrows turn at the slip speed.
enum class TAnimationView { Stator, Rotor };

// A clock speed: only the timer's interval changes; the picture of each tick stays the same.
struct TAnimationSpeed {
  int Interval;  // milliseconds between ticks
};

// 1x, 1/2x, 1/4x, 1/10x (words/captions.h names them). Index 0, the window's speed, is where
// every slip change leaves it.
inline constexpr std::array<TAnimationSpeed, 4> kAnimationSpeeds{{{10}, {20}, {40}, {100}}};

// What the time controls show now, from the window's state.
struct TTimeControls {
  bool CanPause = false;        // the animation runs (Pause) or is paused (Resume)
  bool Paused = false;          // the pause control reads "Resume"
  bool CanStepBack = false;     // paused on a tick after tick 0
  bool CanStepForward = false;  // paused
  int Speed = 0;                // index into kAnimationSpeeds
  TAnimationView View = TAnimationView::Stator;
};

[[nodiscard]] TTimeControls TimeControlsOf(const TForm1& Form);

}  // namespace ferrodyn
