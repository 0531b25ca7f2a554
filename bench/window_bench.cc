// The paths a user feels: start-up, one slip change (with six poles too), a change of the
// machine's settings (the supply frequency's among them), one click (90 frames), one tick (off the rated frequency too),
// the time controls, a load's change and a tick of the run-up.
#include <benchmark/benchmark.h>

#include "window/ferrodyna.h"
#include "window/powerflow.h"
#include "window/powerpicture.h"

namespace ferrodyn {
namespace {

void BM_FormCreate(benchmark::State& State) {
  for (auto _ : State) {
    TForm1 Form;
    benchmark::DoNotOptimize(Form.State().FLines.Count);
  }
}
BENCHMARK(BM_FormCreate)->Unit(benchmark::kMillisecond);

// A slip change end to end, at the position given: the still pictures of all three views.
void BM_TrackBar1Change(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->SetPosition(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    Form.TrackBar1Change();
    benchmark::DoNotOptimize(Form.State().FLines.Count);
  }
}
BENCHMARK(BM_TrackBar1Change)->Arg(0)->Arg(-20)->Arg(-100)->Arg(100)->Unit(benchmark::kMillisecond);

// A slip change of the machine with the poles given (2 or 6), as a drag: the slider one step on,
// back and forth over slips 0.2 to 0.4; the two- and six-pole machines' costs side by side.
void BM_SlipChangePoles(benchmark::State& State) {
  TForm1 Form;
  Form.SettingBar(*FindSetting("poles")).Scrolled(static_cast<int>(State.range(0)));
  int Position = -20;
  for (auto _ : State) {
    Position = Position == -40 ? -20 : Position - 1;
    Form.TrackBar1->SetPosition(Position);
    Form.TrackBar1Change();
    benchmark::DoNotOptimize(Form.State().FLines.Count);
  }
}
BENCHMARK(BM_SlipChangePoles)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);

// The machine's settings at slip 0.2, end to end: one setting's change (the voltage between
// 100 and 58 %), and both at once, by "Rated machine" from 200 % rotor resistance at 58 %
// voltage (the two moves there are not timed).
void BM_SettingChange(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  bool Rated = false;
  for (auto _ : State) {
    Form.SettingBars[1]->Scrolled(Rated ? 100 : 58);
    Rated = !Rated;
    benchmark::DoNotOptimize(Form.State().FLines.Count);
  }
}
BENCHMARK(BM_SettingChange)->Unit(benchmark::kMillisecond);

// The stator resistance's change at slip 0.2, end to end (between 100 and 105 %: its own
// circuit, torque curve, breakdowns and scale); 1: with the circle diagram shown.
void BM_StatorResistanceChange(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  Form.CircleDiagramChange(State.range(0) == 1);
  bool Up = false;
  for (auto _ : State) {
    Form.SettingBars[2]->Scrolled(Up ? 105 : 100);
    Up = !Up;
    benchmark::DoNotOptimize(Form.State().FLines.Count);
  }
}
BENCHMARK(BM_StatorResistanceChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The supply frequency's change at slip 0.2, end to end (between 50 and 55 %: the reactances,
// the torque curve and the chart's speed axis); 0: a fixed voltage, 1: V/f with stator
// resistance and a boost, with a fan's load (its crossings on the speed's terms).
void BM_FrequencyChange(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  const TSetting& Frequency = *FindSetting("frequency");
  if (State.range(0) == 1) {
    Form.SettingBar(*FindSetting("stator-resistance")).Scrolled(100);
    Form.SettingBar(*FindSetting("control")).Scrolled(kVoltsPerHertz);
    Form.SettingBar(*FindSetting("boost")).Scrolled(10);
    Form.LoadChange(TLoad{50, TLoadKind::Fan});
  }
  bool Up = false;
  for (auto _ : State) {
    Form.SettingBar(Frequency).Scrolled(Up ? 55 : 50);
    Up = !Up;
    benchmark::DoNotOptimize(Form.State().FLines.Count);
  }
}
BENCHMARK(BM_FrequencyChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A tick of the rotation off the rated frequency, whose lines are drawn for the tick (no frame
// holds its field's angle).
void BM_Timer1TimerOffRatedFrequency(benchmark::State& State) {
  TForm1 Form;
  Form.SettingBar(*FindSetting("frequency")).Scrolled(50);
  Form.TrackBar1->Scrolled(-20);
  Form.StartRotationClick();
  for (auto _ : State) {
    Form.Timer1Timer();
    benchmark::DoNotOptimize(Form.State().FFrameCounter);
  }
}
BENCHMARK(BM_Timer1TimerOffRatedFrequency)->Unit(benchmark::kMicrosecond);

void BM_BothSettingsBackToRated(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  for (auto _ : State) {
    State.PauseTiming();
    Form.SettingBars[0]->Scrolled(200);
    Form.SettingBars[1]->Scrolled(58);
    State.ResumeTiming();
    Form.RatedMachine->Click();
    benchmark::DoNotOptimize(Form.State().FLines.Count);
  }
}
BENCHMARK(BM_BothSettingsBackToRated)->Unit(benchmark::kMillisecond);

void BM_StartRotationClick(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->SetPosition(-20);
  Form.TrackBar1Change();
  for (auto _ : State) {
    Form.StartRotationClick();
    Form.Timer1->SetEnabled(false);
  }
}
BENCHMARK(BM_StartRotationClick)->Unit(benchmark::kMillisecond);

void BM_Timer1Timer(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->SetPosition(-20);
  Form.TrackBar1Change();
  Form.StartRotationClick();
  Form.Timer1->SetEnabled(false);
  for (auto _ : State) {
    Form.Timer1Timer();
    benchmark::DoNotOptimize(Form.State().FFrameCounter);
  }
}
BENCHMARK(BM_Timer1Timer)->Unit(benchmark::kMicrosecond);

// Time in the animation: a tick seen from the rotor (its lines drawn for it alone), a step
// forward and back while paused, and a pause with its resume.
TForm1& RotatingAt(TForm1& Form, int Position, TAnimationView View) {
  Form.TrackBar1->SetPosition(Position);
  Form.TrackBar1Change();
  Form.ViewChange(View);
  Form.StartRotationClick();
  return Form;
}

void BM_Timer1TimerRotorView(benchmark::State& State) {
  TForm1 Form;
  RotatingAt(Form, -20, TAnimationView::Rotor);
  Form.Timer1->SetEnabled(false);
  for (auto _ : State) {
    Form.Timer1Timer();
    benchmark::DoNotOptimize(Form.State().FFrameCounter);
  }
}
BENCHMARK(BM_Timer1TimerRotorView)->Unit(benchmark::kMicrosecond);

void BM_StepForwardAndBack(benchmark::State& State) {
  TForm1 Form;
  RotatingAt(Form, -20, static_cast<TAnimationView>(State.range(0)));
  Form.Timer1Timer();
  Form.Timer1Timer();
  Form.PauseClick();
  for (auto _ : State) {
    Form.StepForwardClick();
    Form.StepBackClick();
    benchmark::DoNotOptimize(Form.State().FFrameCounter);
  }
}
// Two steps an iteration; 0: from the stator, 1: from the rotor.
BENCHMARK(BM_StepForwardAndBack)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PauseAndResume(benchmark::State& State) {
  TForm1 Form;
  RotatingAt(Form, -20, TAnimationView::Stator);
  for (auto _ : State) {
    Form.PauseClick();
    Form.PauseClick();
    benchmark::DoNotOptimize(Form.State().FPaused);
  }
}
BENCHMARK(BM_PauseAndResume)->Unit(benchmark::kMicrosecond);

// A tick of the run-up, end to end: one step of the mechanical equation, the field traced anew
// at the new slip, and all four pictures; a run-up that ends is started again, outside the
// timing. Unloaded, and under a fan load.
void BM_RunUpTick(benchmark::State& State) {
  TForm1 Form;
  if (State.range(0) != 0) Form.LoadChange(TLoad{static_cast<int>(State.range(0)), TLoadKind::Fan});
  Form.RunUpClick();
  for (auto _ : State) {
    if (Form.State().FRunUp.State != TRunUpState::Running) {
      State.PauseTiming();
      Form.RunUpClick();
      State.ResumeTiming();
    }
    Form.Timer1Timer();
    benchmark::DoNotOptimize(Form.State().FSlip);
  }
}
BENCHMARK(BM_RunUpTick)->Arg(0)->Arg(80)->Unit(benchmark::kMicrosecond);

// A load's change: its crossings and the chart's background drawn anew.
void BM_LoadChange(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  int Torque = 50;
  for (auto _ : State) {
    Torque = Torque == 50 ? 60 : 50;
    Form.LoadChange(TLoad{Torque, TLoadKind::Fan});
    benchmark::DoNotOptimize(Form.State().FCrossings);
  }
}
BENCHMARK(BM_LoadChange)->Unit(benchmark::kMicrosecond);

// The power-flow picture of an operating point, the part of every slip change that draws it.
void BM_PowerPicture(benchmark::State& State) {
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  for (auto _ : State) {
    auto Picture = PowerPicture(PowerFlowOf(Form));
    benchmark::DoNotOptimize(Picture);
  }
}
BENCHMARK(BM_PowerPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ferrodyn
