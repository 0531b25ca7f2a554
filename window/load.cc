// The load on the shaft and the run-up: their handlers, and the load on the torque chart.
#include <algorithm>
#include <array>
#include <cmath>

#include "draw/colors.h"
#include "model/operatingpoint.h"
#include "window/ferrodyna.h"
#include "window/viewgeometry.h"

namespace ferrodyn {

namespace {

// A crossing's mark in the chart: an octagon of radius 3 about (X, Y).
constexpr std::array<TPoint, 8> kMarkCorners{
    {{3, 0}, {2, 2}, {0, 3}, {-2, 2}, {-3, 0}, {-2, -2}, {0, -3}, {2, -2}}};

}  // namespace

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
    DrawChartBackground(ChartBack->Canvas());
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
  // The field turns pi / kFrameCount per tick; the rotor at w times that.
  Next.RotorAngle = FRunUp.RotorAngle + Next.Speed * kPi / kFrameCount;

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

void TForm1::DrawLoadOnChart(TCanvas& Canvas) const {
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  const int Scale = ChartTorqueScale();
  const auto Row = [this, Scale](long double Torque) {
    return FChartY0 - RoundPixel(Torque * Scale);
  };
  // A point of the characteristic, with the position it is rounded from.
  const auto LoadPoint = [&](float S) {
    const long double Torque = LoadTorque(*FLoad, S);
    return TPlacedPoint{{ChartX(S, FChartX0), Row(Torque)},
                        {FChartX0 - static_cast<double>(static_cast<long double>(S) * 50),
                         FChartY0 - static_cast<double>(Torque * Scale)}};
  };
  // The characteristic over the slider's slips, 2 down to -1, as the torque curve runs.
  Canvas.Pen = TPen{FColorLoad, 1};
  const TPlacedPoint Start = LoadPoint(2.0f);
  Canvas.MoveTo(Start.Pixel, Start.At);
  for (int N = 100; N >= -50; --N) {
    const TPlacedPoint P = LoadPoint(ChartRunningSlip(N));
    Canvas.LineTo(P.Pixel, P.At);
  }
  // The crossings on the torque curve: stable ones filled, unstable ones open.
  const auto Mark = [&](double S, TColor Fill) {
    const int X = ChartX(static_cast<float>(S), FChartX0);
    const int Y = Row(TorqueAt(TorqueCurve(), S));
    std::array<TPoint, kMarkCorners.size()> Corners{};
    for (std::size_t I = 0; I < Corners.size(); ++I)
      Corners[I] = TPoint{X + kMarkCorners[I].X, Y + kMarkCorners[I].Y};
    Canvas.Brush = TBrush{Fill};
    Canvas.Polygon(Corners);
  };
  for (const double S : FCrossings.Unstable) Mark(S, clWhite);
  for (const double S : FCrossings.Stable) Mark(S, FColorLoad);
  Canvas.Pen = Pen;
  Canvas.Brush = Brush;
}

}  // namespace ferrodyn
