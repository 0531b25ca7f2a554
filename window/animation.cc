#include "window/animation.h"

#include "window/ferrodyna.h"

namespace ferrodyn {

TTimeControls TimeControlsOf(const TForm1& Form) {
  TTimeControls Controls;
  Controls.Paused = Form.State().FPaused;
  Controls.CanPause = Form.State().FPaused || Form.Timer1->Enabled();
  // A run-up's ticks follow one another and cannot be stepped.
  const bool Rotating = Form.State().FRunUp.State != TRunUpState::Running;
  Controls.CanStepForward = Form.State().FPaused && Rotating;
  // The tick shown is FFrameCounter - 1; there is one before it from tick 1 on.
  Controls.CanStepBack = Form.State().FPaused && Rotating && Form.State().FFrameCounter >= 2;
  Controls.Speed = Form.State().FSpeed;
  Controls.View = Form.State().FView;
  return Controls;
}

// The picture stays; the counter already names the next tick, so resuming goes on from there.
void TForm1::PauseClick() {
  if (FPaused) {
    FPaused = false;
    Timer1->SetEnabled(true);
  } else if (Timer1->Enabled()) {
    FPaused = true;
    Timer1->SetEnabled(false);
  }
  TimeControlsUpdated();
}

void TForm1::StepForwardClick() {
  if (!TimeControlsOf(*this).CanStepForward) return;
  const std::int64_t N = FFrameCounter;
  ShowTick(N);
  FFrameCounter = N + 1;
  TimeControlsUpdated();
}

void TForm1::StepBackClick() {
  if (!TimeControlsOf(*this).CanStepBack) return;
  const std::int64_t N = FFrameCounter - 2;
  ShowTick(N);
  FFrameCounter = N + 1;
  TimeControlsUpdated();
}

void TForm1::SpeedChange(int Index) {
  if (Index < 0 || Index >= static_cast<int>(kAnimationSpeeds.size())) return;
  FSpeed = Index;
  Timer1->SetInterval(kAnimationSpeeds[static_cast<std::size_t>(Index)].Interval);
  TimeControlsUpdated();
}

// A redraw that fails leaves the view as it was, and the controls say so.
void TForm1::ViewChange(TAnimationView View) {
  if (View == FView) return;
  const TAnimationView Old = FView;
  FView = View;
  try {
    if (FPaused && FRunUp.State == TRunUpState::Running) {
      TViewTemporaries Temporaries = NewViewTemporaries();
      ShowRunUpMoment(Temporaries);
    } else if (FPaused && FFrameCounter > 0) {
      ShowTick(FFrameCounter - 1);
    }
  } catch (...) {
    FView = Old;
    TimeControlsUpdated();
    throw;
  }
  TimeControlsUpdated();
}

// psi_N (FieldAngle, the single the current arrows turn by) less rho_N (RotorAngle, the rotor
// mark's angle, extended), the difference formed in extended precision and rounded once to the
// single DrawFieldLines and RotatePhasor take. Where rho_N is 0 (standstill, and every view at
// tick 0) the rotor's view is the stator's and ShowTick draws the stator's picture, frame
// N mod 90 at its own angle: the lines at psi_N would differ from that frame by the roundings
// of N * pi / 90, so the rule is not used there and the two views are the same pixels.
float TForm1::RotorViewAngle(std::int64_t N) const {
  return static_cast<float>(static_cast<long double>(FieldAngle(N)) - ElectricalRotorAngle(N));
}

void TForm1::ResetTimeControls() {
  if (FRunUp.State != TRunUpState::None) {
    FRunUp = TRunUp{};
    LoadUpdated();
  }
  FPaused = false;
  FSpeed = 0;
  Timer1->SetInterval(kAnimationSpeeds[0].Interval);
  TimeControlsUpdated();
}

void TForm1::TimeControlsUpdated() const {
  if (OnTimeControlsUpdate) OnTimeControlsUpdate();
}

}  // namespace ferrodyn
