#include "window/chartpicture.h"

#include <array>

#include "draw/colors.h"
#include "draw/conductors.h"
#include "machine/settings.h"
#include "machine/torque.h"
#include "window/backgroundmemo.h"
#include "window/labels.h"
#include "window/pictures.h"
#include "window/viewgeometry.h"
#include "words/readouts.h"

namespace ferrodyn {

namespace {

constexpr TPictureEntry kChart = PictureOf(TPictureView::Chart);

// A crossing's mark: an octagon of radius 3 about (X, Y).
constexpr std::array<TPoint, 8> kMarkCorners{
    {{3, 0}, {2, 2}, {0, 3}, {-2, 2}, {-3, 0}, {-2, -2}, {0, -3}, {2, -2}}};

void DrawDot(TCanvas& Canvas, TColor Color, TPoint Dot) {
  DrawConductorOut(Canvas, Color, static_cast<float>(Dot.X), static_cast<float>(Dot.Y), kDotRadius);
}

// The point of slip Slip on the torque curve Curve of the machine Constants with PolePairs: the
// Kloss curve's, or with stator resistance the air-gap power's; on the speed axis of the machine's
// frequency, in the speeds of the present machine's poles.
TPlacedPoint CurvePoint(const TChartBackground& B, const TMachineConstants& Constants,
                        int PolePairs, const TTorqueCurve& Curve, float Slip) {
  const int F = Constants.Frequency;
  const int P = PolePairs;
  const int Axis = B.PolePairs;
  if (Constants.StatorResistance != 0) {
    const long double Torque = TorqueAt(Curve, Slip);
    return TPlacedPoint{
        {ChartX(Slip, B.X0, F, P, Axis), TorqueRow(Torque, B.Y0, B.Scale)},
        {ChartColumn(Slip, B.X0, F, P, Axis), TorqueRowPosition(Torque, B.Y0, B.Scale)}};
  }
  const float Sk = Constants.BreakdownSlip;
  return TPlacedPoint{
      {ChartX(Slip, B.X0, F, P, Axis), ChartY(Slip, B.Y0, B.Scale, Sk, Curve.Factor)},
      {ChartColumn(Slip, B.X0, F, P, Axis),
       ChartPosition(Slip, B.X0, B.Y0, B.Scale, Sk, Curve.Factor).Y}};
}

// Each point of a line over the slider's slips, 2 down to -1, as the torque curve runs, to
// Visit(point).
template <class TPointOf, class TVisit>
void ForEachChartSlip(TPointOf PointOf, TVisit Visit) {
  Visit(PointOf(2.0f));
  for (int N = 100; N >= -50; --N) Visit(PointOf(ChartRunningSlip(N)));
}

// The line through PointOf(slip) over the slider's slips, in the canvas's pen.
template <class TPointOf>
void DrawChartLine(TCanvas& Canvas, TPointOf PointOf) {
  bool First = true;
  ForEachChartSlip(PointOf, [&](const TPlacedPoint& P) {
    if (First)
      Canvas.MoveTo(P.Pixel, P.At);
    else
      Canvas.LineTo(P.Pixel, P.At);
    First = false;
  });
}

// The torque curve of the machine Constants with PolePairs from slip 2 to slip -1, in the canvas's
// pen: the Kloss curve, or with stator resistance the air-gap power's.
void DrawTorqueCurve(TCanvas& Canvas, const TChartBackground& B, const TMachineConstants& Constants,
                     int PolePairs) {
  const TTorqueCurve Curve = TorqueCurveOf(Constants);
  DrawChartLine(Canvas,
                [&](float Slip) { return CurvePoint(B, Constants, PolePairs, Curve, Slip); });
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

// A point of the load's characteristic, with the position it is rounded from: a fan's torque
// follows the speed at the machine's frequency.
TPlacedPoint LoadPoint(const TChartBackground& B, const TLoad& Load, float S) {
  const int F = B.Machine.Frequency;
  const long double Torque = LoadTorque(Load, S, FrequencyRatio(B.Machine));
  return TPlacedPoint{{ChartX(S, B.X0, F), B.Y0 - RoundPixel(Torque * B.Scale)},
                      {ChartColumn(S, B.X0, F), B.Y0 - static_cast<double>(Torque * B.Scale)}};
}

// The load's characteristic over the slider's slips and its crossings.
void DrawLoad(TCanvas& Canvas, const TChartBackground& B, const TLoad& Load) {
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  const int Scale = B.Scale;
  const auto Row = [&B, Scale](long double Torque) { return B.Y0 - RoundPixel(Torque * Scale); };
  const int F = B.Machine.Frequency;
  // The characteristic over the slider's slips, 2 down to -1, as the torque curve runs.
  Canvas.Pen = TPen{B.LoadColor, 1};
  DrawChartLine(Canvas, [&](float S) { return LoadPoint(B, Load, S); });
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
         SameSlips(A.Crossings.Unstable, B.Crossings.Unstable) && A.LoadColor == B.LoadColor &&
         SameBytes(A.SynchronousRpm, B.SynchronousRpm) && A.PolePairs == B.PolePairs;
}

// The points of a line over the slider's slips, for the words to keep clear of.
template <class TPointOf>
std::vector<TPosition> ChartLine(TPointOf PointOf) {
  std::vector<TPosition> Line;
  ForEachChartSlip(PointOf, [&Line](const TPlacedPoint& P) { Line.push_back(P.At); });
  return Line;
}

// The chart's words: the axes' names, the speeds at standstill, synchronous speed and twice it,
// the rated breakdown torque either way, the breakdown torques at their marks and the load's
// name at its line; each where it covers no line or mark.
void DrawChartWords(TCanvas& Canvas, const TChartBackground& B) {
  using enum TTextAlign;
  using enum TTextBase;
  TLabelRoom Room(kChart.Width, kChart.Height);
  const double X0 = B.X0, Y0 = B.Y0;
  const double Standstill = X0 - 50, AxisTop = Y0 - B.AxisScale, AxisFoot = Y0 + B.AxisScale;
  const std::array<TPosition, 2> SpeedAxis = {TPosition{X0 - 100, Y0}, TPosition{X0 + 50, Y0}};
  const std::array<TPosition, 2> TorqueAxis = {TPosition{Standstill, AxisTop},
                                               TPosition{Standstill, AxisFoot}};
  Room.AvoidLine(SpeedAxis);
  Room.AvoidLine(TorqueAxis);
  const auto AvoidMachine = [&](const TMachineConstants& Constants, int PolePairs) {
    const TTorqueCurve Curve = TorqueCurveOf(Constants);
    Room.AvoidLine(
        ChartLine([&](float S) { return CurvePoint(B, Constants, PolePairs, Curve, S); }));
  };
  for (const TPinnedMachine& Pin : B.Pins) {
    AvoidMachine(Pin.Constants, Pin.PolePairs);
    Room.AvoidDot(PositionOf(ChartPoint(Pin.Constants, Pin.Slip, B.X0, B.Y0, B.Scale, Pin.PolePairs,
                                        B.PolePairs)),
                  kDotRadius + 1);
  }
  AvoidMachine(B.Machine, B.PolePairs);
  const TBreakdown Breakdown = BreakdownOf(TorqueCurveOf(B.Machine));
  const std::array<TBreakdownPoint, 2> Marks = {Breakdown.Motor, Breakdown.Generator};
  const auto MarkAt = [&](const TBreakdownPoint& P) {
    return PositionOf({ChartX(static_cast<float>(P.Slip), B.X0, B.Machine.Frequency),
                       TorqueRow(P.Torque, B.Y0, B.Scale)});
  };
  if (B.Machine.StatorResistance != 0)
    for (const TBreakdownPoint& P : Marks) Room.AvoidDot(MarkAt(P), 4);
  if (B.Load) {
    Room.AvoidLine(ChartLine([&](float S) { return LoadPoint(B, *B.Load, S); }));
    for (const TSlipList* List : {&B.Crossings.Stable, &B.Crossings.Unstable})
      for (const double S : *List)
        Room.AvoidDot(PositionOf({ChartX(static_cast<float>(S), B.X0, B.Machine.Frequency),
                                  TorqueRow(TorqueAt(TorqueCurveOf(B.Machine), S), B.Y0, B.Scale)}),
                      4);
  }
  using TPlace = TLabelRoom::TPlace;
  const auto Label = [&](std::string_view Text, std::initializer_list<TPlace> Places,
                         TColor Color = clBlack) {
    Room.Label(&Canvas, Text, Color, std::span(Places.begin(), Places.size()));
  };
  // The rated breakdown torque, motoring above the axis and generating below it, beside the torque
  // axis.
  Label("1", {{{Standstill - 3, AxisTop}, Right, Top}, {{Standstill + 3, AxisTop}, Left, Top}});
  Label("\u22121",
        {{{Standstill - 3, AxisFoot}, Right, Bottom}, {{Standstill + 3, AxisFoot}, Left, Bottom}});
  Label("T/T<sub>b</sub>", {{{Standstill + 4, 1}, Left, Top},
                            {{Standstill - 12, 1}, Right, Top},
                            {{Standstill + 4, AxisFoot}, Left, Bottom}});
  // The speeds, under the axis or over it, at their columns or beside them.
  const auto Speed = [&](double Column, long double Rpm) {
    const std::string Text = FixedText(static_cast<double>(Rpm), 0);
    Label(Text, {{{Column, Y0 + 3}, Centre, Top},
                 {{Column, Y0 - 3}, Centre, Baseline},
                 {{Column - 3, Y0 + 3}, Right, Top},
                 {{Column + 3, Y0 + 3}, Left, Top},
                 {{Column - 3, Y0 - 3}, Right, Baseline},
                 {{Column + 3, Y0 - 3}, Left, Baseline}});
  };
  Speed(Standstill, 0);
  Speed(X0, B.SynchronousRpm);
  Speed(X0 + 50, 2 * B.SynchronousRpm);
  const std::string SpeedName(Tr("n in rpm"));
  Label(SpeedName, {{{kChart.Width - 2.0, Y0 + 3}, Right, Top},
                    {{kChart.Width - 2.0, Y0 - 3}, Right, Baseline},
                    {{2, Y0 - 3}, Left, Baseline},
                    {{2, Y0 + 3}, Left, Top},
                    {{kChart.Width - 2.0, 1}, Right, Top}});
  // With stator resistance the breakdown torques differ: each at its mark.
  if (B.Machine.StatorResistance != 0)
    for (const TBreakdownPoint& P : Marks) {
      const TPosition At = MarkAt(P);
      const std::string Text = FixedText(static_cast<double>(P.Torque), 2);
      Label(Text, {{{At.X + 5, At.Y}, Left, Middle},
                   {{At.X - 5, At.Y}, Right, Middle},
                   {{At.X, At.Y - 5}, Centre, Bottom},
                   {{At.X, At.Y + 5}, Centre, Top}});
    }
  // The load's name near its line's left end, where it starts at slip 2.
  if (B.Load) {
    const TPosition Start = LoadPoint(B, *B.Load, 2.0f).At;
    Label("T<sub>L</sub>",
          {{{Start.X + 4, Start.Y - 3}, Left, Bottom},
           {{Start.X + 4, Start.Y + 3}, Left, Top},
           {{Start.X - 3, Start.Y}, Right, Middle},
           {{Start.X + 40, Start.Y - 3}, Left, Bottom},
           {{Start.X + 40, Start.Y + 3}, Left, Top}},
          B.LoadColor);
  }
}

}  // namespace

TPoint ChartPoint(const TMachineConstants& Constants, float Slip, int X0, int Y0, int Scale,
                  int PolePairs, int AxisPolePairs) {
  const TTorqueCurve Curve = TorqueCurveOf(Constants);
  const int X = ChartX(Slip, X0, Constants.Frequency, PolePairs, AxisPolePairs);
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
      DrawTorqueCurve(Canvas, B, Pin.Constants, Pin.PolePairs);
      DrawDot(Canvas, kPinColor,
              ChartPoint(Pin.Constants, Pin.Slip, B.X0, B.Y0, B.Scale, Pin.PolePairs, B.PolePairs));
    }
    Canvas.Pen = Pen;
  }
  DrawTorqueCurve(Canvas, B, B.Machine, B.PolePairs);
  if (B.Machine.StatorResistance != 0) DrawBreakdownMarks(Canvas, B);
  if (B.Load) DrawLoad(Canvas, B, *B.Load);
  if (KeepsWords(Canvas)) DrawChartWords(Canvas, B);
}

void DrawForeground(TCanvas& Canvas, const TChartSnapshot& S) {
  DrawDot(Canvas, kDotColor, ChartDotOf(S));
}

TScene ChartScene(const TChartSnapshot& S, bool Words) {
  thread_local TBackgroundMemo<TChartBackground, SameBackground> Memo;
  return Memo.Over(
      S.Background, kChart.Width, kChart.Height, Words,
      [&S](TCanvas& Canvas) { DrawBackground(Canvas, S.Background); },
      [&S](TCanvas& Canvas) { DrawForeground(Canvas, S); });
}

}  // namespace ferrodyn
