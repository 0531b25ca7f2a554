// The load on the shaft and the run-up: their handlers.
#include <algorithm>
#include <cmath>

#include "model/operatingpoint.h"
#include "window/chartpicture.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

void TForm1::LoadChange(std::optional<TLoad> Load) {
  if (Load) Load->Torque = std::clamp(Load->Torque, kMinLoad, kMaxLoad);
  // Every bitmap that can fail to be made is made before anything changes.
  auto ChartBack = NewBitmap(Image3->Width(), Image3->Height());
  auto Chart = std::make_unique<TBitmap>();
  // The background is drawn with the new load in place; a failure there leaves the old one.
  const std::optional<TLoad> OldLoad = FLoad;
  const TLoadCrossings OldCrossings = FCrossings;
  FLoad = Load;
  UpdateCrossings();
  try {
    DrawBackground(ChartBack->Canvas(), ChartSnapshot().Background);
  } catch (...) {
    FLoad = OldLoad;
    FCrossings = OldCrossings;
    throw;
  }
  FChartBack = std::move(ChartBack);
  ComposeChart(*Chart);
  LoadUpdated();
}

void TForm1::UpdateCrossings() {
  FCrossings = FLoad ? CrossingsOf(TorqueCurve(), *FLoad) : TLoadCrossings{};
}

std::optional<double> TForm1::LoadPoint() const {
  std::optional<double> Nearest;
  for (const double S : FCrossings.Stable)
    if (!Nearest || std::fabs(S - FSlip) < std::fabs(*Nearest - FSlip)) Nearest = S;
  return Nearest;
}

void TForm1::GoToLoadPointClick() {
  const std::optional<double> Point = LoadPoint();
  if (!Point) return;
  TrackBar1->SetPosition(NearestPosition(*Point));
  TrackBar1Change();
}

void TForm1::RunUpClick() {
  StartRotation->SetEnabled(false);
  Timer1->SetEnabled(false);
  ResetTimeControls();
  TViewTemporaries Temporaries = NewViewTemporaries();
  FRunUp = TRunUp{TRunUpState::Running, 0, 0, 0};
  FSlip = 1;
  TrackBar1->SetPosition(NearestPosition(FSlip));
  ShowRunUpMoment(Temporaries);
  Timer1->SetEnabled(true);
  TimeControlsUpdated();
  LoadUpdated();
}

void TForm1::RunUpTick() {
  TViewTemporaries Temporaries = NewViewTemporaries();
  const long double Speed = RunUpStep(TorqueCurve(), FLoad, FRunUp.Speed);
  // The target: the load's stable crossings, or synchronous speed without a load.
  const TLoadCrossings Targets = FLoad ? FCrossings : CrossingsOf(TorqueCurve(), TLoad{});
  TRunUp Next = FRunUp;
  Next.Tick = FRunUp.Tick + 1;
  Next.Speed = Speed;
  long double Slip = 1 - Speed;
  if (Speed <= 0) {
    Next.State = TRunUpState::Stalled;
    Next.Speed = 0;
    Slip = 1;
  } else if (Slip < kMinCrossingSlip) {
    Next.State = TRunUpState::RanAway;
    Next.Speed = 1 - kMinCrossingSlip;
    Slip = kMinCrossingSlip;
  } else {
    for (const double Target : Targets.Stable) {
      if (std::fabs(Slip - Target) < kSettleSlip) {
        Next.State = TRunUpState::Settled;
        Next.Speed = 1 - static_cast<long double>(Target);
        Slip = Target;
        break;
      }
    }
    if (Next.State == TRunUpState::Running && Next.Tick >= kMaxRunUpTicks)
      Next.State = TRunUpState::Unsettled;
  }
  // The field turns phi pi / kFrameCount per tick (phi exactly 1 at the rated frequency); the
  // rotor at w times that.
  Next.RotorAngle = FRunUp.RotorAngle + Next.Speed * FrequencyRatio(FSettings) * kPi / kFrameCount;

  FRunUp = Next;
  FSlip = static_cast<float>(Slip);
  TrackBar1->SetPosition(NearestPosition(FSlip));
  if (FRunUp.State == TRunUpState::Running) {
    ShowRunUpMoment(Temporaries);
    LoadUpdated();
    return;
  }
  // Ended: the window as a slip change to this slip leaves it, ready to rotate.
  Timer1->SetEnabled(false);
  FPaused = false;
  ShowOperatingPoint(Temporaries);
  StartRotation->SetEnabled(true);
  TimeControlsUpdated();
  LoadUpdated();
}

void TForm1::LoadUpdated() const {
  if (OnLoadUpdate) OnLoadUpdate();
}

}  // namespace ferrodyn
