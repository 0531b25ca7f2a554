#include "window/chartpicture.h"

#include <array>

#include "draw/colors.h"
#include "draw/conductors.h"
#include "machine/torque.h"
#include "window/backgroundmemo.h"
#include "window/pictures.h"
#include "window/viewgeometry.h"

namespace ferrodyn {

namespace {

constexpr TPictureEntry kChart = PictureOf(TPictureView::Chart);

// A crossing's mark: an octagon of radius 3 about (X, Y).
constexpr std::array<TPoint, 8> kMarkCorners{
    {{3, 0}, {2, 2}, {0, 3}, {-2, 2}, {-3, 0}, {-2, -2}, {0, -3}, {2, -2}}};

void DrawDot(TCanvas& Canvas, TColor Color, TPoint Dot) {
  DrawConductorOut(Canvas, Color, static_cast<float>(Dot.X), static_cast<float>(Dot.Y), kDotRadius);
}

// The torque curve of the machine Constants from slip 2 to slip -1, in the canvas's pen: the
// Kloss curve, or with stator resistance the air-gap power's.
void DrawTorqueCurve(TCanvas& Canvas, const TChartBackground& B,
                     const TMachineConstants& Constants) {
  const TTorqueCurve Curve = TorqueCurveOf(Constants);
  const long double Factor = Curve.Factor;
  const float Sk = Constants.BreakdownSlip;
  const int F = Constants.Frequency;
  const auto CurvePoint = [&](float Slip) {
    if (Constants.StatorResistance != 0) {
      const long double Torque = TorqueAt(Curve, Slip);
      return TPlacedPoint{{ChartX(Slip, B.X0, F), TorqueRow(Torque, B.Y0, B.Scale)},
                          {ChartColumn(Slip, B.X0, F), TorqueRowPosition(Torque, B.Y0, B.Scale)}};
    }
    return TPlacedPoint{
        {ChartX(Slip, B.X0, F), ChartY(Slip, B.Y0, B.Scale, Sk, Factor)},
        {ChartColumn(Slip, B.X0, F), ChartPosition(Slip, B.X0, B.Y0, B.Scale, Sk, Factor).Y}};
  };
  const TPlacedPoint Start = CurvePoint(2.0f);
  Canvas.MoveTo(Start.Pixel, Start.At);
  for (int N = 100; N >= -50; --N) {
    const TPlacedPoint P = CurvePoint(ChartRunningSlip(N));
    Canvas.LineTo(P.Pixel, P.At);
  }
}

// With stator resistance, the motor's and the generator's breakdown points on the curve: each a
// diamond of radius 3 about the point, outlined in the curve's black, filled white.
void DrawBreakdownMarks(TCanvas& Canvas, const TChartBackground& B) {
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  Canvas.Pen = TPen{clBlack, 1};
  Canvas.Brush = TBrush{clWhite};
  const TBreakdown Breakdown = BreakdownOf(TorqueCurveOf(B.Machine));
  for (const TBreakdownPoint& P : {Breakdown.Motor, Breakdown.Generator}) {
    const int X = ChartX(static_cast<float>(P.Slip), B.X0, B.Machine.Frequency);
    const int Y = TorqueRow(P.Torque, B.Y0, B.Scale);
    const std::array<TPoint, 4> Corners = {TPoint{X + 3, Y}, TPoint{X, Y - 3}, TPoint{X - 3, Y},
                                           TPoint{X, Y + 3}};
    Canvas.Polygon(Corners);
  }
  Canvas.Pen = Pen;
  Canvas.Brush = Brush;
}

// The load's characteristic over the slider's slips and its crossings.
void DrawLoad(TCanvas& Canvas, const TChartBackground& B, const TLoad& Load) {
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  const int Scale = B.Scale;
  const auto Row = [&B, Scale](long double Torque) { return B.Y0 - RoundPixel(Torque * Scale); };
  // A point of the characteristic, with the position it is rounded from.
  const int F = B.Machine.Frequency;
  const long double Phi = TorqueCurveOf(B.Machine).Frequency;
  const auto LoadPoint = [&](float S) {
    const long double Torque = LoadTorque(Load, S, Phi);
    return TPlacedPoint{{ChartX(S, B.X0, F), Row(Torque)},
                        {ChartColumn(S, B.X0, F), B.Y0 - static_cast<double>(Torque * Scale)}};
  };
  // The characteristic over the slider's slips, 2 down to -1, as the torque curve runs.
  Canvas.Pen = TPen{B.LoadColor, 1};
  const TPlacedPoint Start = LoadPoint(2.0f);
  Canvas.MoveTo(Start.Pixel, Start.At);
  for (int N = 100; N >= -50; --N) {
    const TPlacedPoint P = LoadPoint(ChartRunningSlip(N));
    Canvas.LineTo(P.Pixel, P.At);
  }
  // The crossings on the torque curve: stable ones filled, unstable ones open.
  const auto Mark = [&](double S, TColor Fill) {
    const int X = ChartX(static_cast<float>(S), B.X0, F);
    const int Y = Row(TorqueAt(TorqueCurveOf(B.Machine), S));
    std::array<TPoint, kMarkCorners.size()> Corners{};
    for (std::size_t I = 0; I < Corners.size(); ++I)
      Corners[I] = TPoint{X + kMarkCorners[I].X, Y + kMarkCorners[I].Y};
    Canvas.Brush = TBrush{Fill};
    Canvas.Polygon(Corners);
  };
  for (const double S : B.Crossings.Unstable) Mark(S, clWhite);
  for (const double S : B.Crossings.Stable) Mark(S, B.LoadColor);
  Canvas.Pen = Pen;
  Canvas.Brush = Brush;
}

bool SameSlips(const TSlipList& A, const TSlipList& B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), SameBytes<double>);
}

// Whether two backgrounds are drawn alike: their numbers the same bit for bit.
bool SameBackground(const TChartBackground& A, const TChartBackground& B) {
  return A.X0 == B.X0 && A.Y0 == B.Y0 && A.AxisScale == B.AxisScale && A.Scale == B.Scale &&
         SameBytes(A.Machine, B.Machine) &&
         std::equal(A.Pins.begin(), A.Pins.end(), B.Pins.begin(), B.Pins.end(),
                    SameBytes<TPinnedMachine>) &&
         A.Load == B.Load && SameSlips(A.Crossings.Stable, B.Crossings.Stable) &&
         SameSlips(A.Crossings.Unstable, B.Crossings.Unstable) && A.LoadColor == B.LoadColor;
}

}  // namespace

TPoint ChartPoint(const TMachineConstants& Constants, float Slip, int X0, int Y0, int Scale) {
  const TTorqueCurve Curve = TorqueCurveOf(Constants);
  const int X = ChartX(Slip, X0, Constants.Frequency);
  if (Constants.StatorResistance != 0)
    return TPoint{X, TorqueRow(TorqueAt(Curve, Slip), Y0, Scale)};
  return TPoint{X, ChartY(Slip, Y0, Scale, Constants.BreakdownSlip, Curve.Factor)};
}

TPoint ChartDotOf(const TChartSnapshot& S) {
  const TChartBackground& B = S.Background;
  if (S.Slip == 0) return TPoint{ChartX(0, B.X0, B.Machine.Frequency), B.Y0};
  return ChartPoint(B.Machine, S.Slip, B.X0, B.Y0, B.Scale);
}

void DrawBackground(TCanvas& Canvas, const TChartBackground& B) {
  // Speed axis from slip 2 to slip -1; torque axis at standstill.
  Canvas.MoveTo(B.X0 - 100, B.Y0);
  Canvas.LineTo(B.X0 + 50, B.Y0);
  Canvas.MoveTo(B.X0 - 50, B.Y0 - B.AxisScale);
  Canvas.LineTo(B.X0 - 50, B.Y0 + B.AxisScale);
  if (!B.Pins.empty()) {
    const TPen Pen = Canvas.Pen;
    Canvas.Pen = TPen{kPinColor, 1};
    for (const TPinnedMachine& Pin : B.Pins) {
      DrawTorqueCurve(Canvas, B, Pin.Constants);
      DrawDot(Canvas, kPinColor, ChartPoint(Pin.Constants, Pin.Slip, B.X0, B.Y0, B.Scale));
    }
    Canvas.Pen = Pen;
  }
  DrawTorqueCurve(Canvas, B, B.Machine);
  if (B.Machine.StatorResistance != 0) DrawBreakdownMarks(Canvas, B);
  if (B.Load) DrawLoad(Canvas, B, *B.Load);
}

void DrawForeground(TCanvas& Canvas, const TChartSnapshot& S) {
  DrawDot(Canvas, kDotColor, ChartDotOf(S));
}

TScene ChartScene(const TChartSnapshot& S) {
  thread_local TBackgroundMemo<TChartBackground, SameBackground> Memo;
  return Memo.Over(
      S.Background, kChart.Width, kChart.Height,
      [&S](TCanvas& Canvas) { DrawBackground(Canvas, S.Background); },
      [&S](TCanvas& Canvas) { DrawForeground(Canvas, S); });
}

}  // namespace ferrodyn
