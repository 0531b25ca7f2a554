// Time in the animation: pause and resume, a step forward or back, the clock's speed, and the
// view the cross-section is seen in (from the stator, or from the rotor). This is window state,
// changed by TForm1's own handlers (PauseClick, StepForwardClick, StepBackClick, SpeedChange,
// ViewChange); every shell shows it through TimeControlsOf and forwards the user's input.
#pragma once

#include <array>
#include <string_view>

#include "window/translate.h"

namespace ferrodyn {

class TForm1;

// Where the cross-section is seen from. From the stator the field turns and the rotor mark
// follows at (1 - s) times its speed; from the rotor the mark stands still at its starting
// angle and the field lines and the current arrows turn at the slip speed.
enum class TAnimationView { Stator, Rotor };

// A clock speed: only the timer's interval changes; the picture of each tick stays the same.
struct TAnimationSpeed {
  std::string_view Label;  // as the controls show it
  int Interval;            // milliseconds between ticks
};

// 1x, 1/2x, 1/4x, 1/10x. Index 0, the window's speed, is where every slip change leaves it.
inline constexpr std::array<TAnimationSpeed, 4> kAnimationSpeeds{{
    {"1\u00D7", 10},
    {"\u00BD\u00D7", 20},
    {"\u00BC\u00D7", 40},
    {"1/10\u00D7", 100},
}};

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

// The controls' captions, and their hints with the keys that work them where the window area
// has the focus (Space, ".", ","), so every shell words them alike; in English, marked for the
// catalogue: a shell shows Tr of them.
inline constexpr std::string_view kPauseCaption = N_("Pause");
inline constexpr std::string_view kResumeCaption = N_("Resume");
inline constexpr std::string_view kStepBackCaption = N_("\u25C0 Step");
inline constexpr std::string_view kStepForwardCaption = N_("Step \u25B6");
inline constexpr std::string_view kSpeedCaption = N_("Speed");
inline constexpr std::string_view kRotorViewCaption = N_("Seen from the rotor");
inline constexpr std::string_view kPauseHint =
    N_("Pause the rotation, or resume it from the same moment (Space)");
inline constexpr std::string_view kStepBackHint = N_("While paused: one tick back (, key)");
inline constexpr std::string_view kStepForwardHint = N_("While paused: one tick forward (. key)");
inline constexpr std::string_view kSpeedHint =
    N_("How fast the clock runs; every tick shows the same picture at every speed");
inline constexpr std::string_view kRotorViewHint =
    N_("See the cross-section from the rotor: the rotor mark stands still and the field slides "
       "past it at the slip speed");

}  // namespace ferrodyn
