#include "window/phasorpicture.h"

#include <algorithm>
#include <array>

#include "draw/arrow.h"
#include "draw/conductors.h"
#include "machine/circlediagram.h"
#include "model/operatingpoint.h"
#include "window/backgroundmemo.h"
#include "window/pictures.h"
#include "window/viewgeometry.h"

namespace ferrodyn {

namespace {

constexpr int kPhasorPenWidth = 2;
constexpr float kPhasorHead = 5;
constexpr long double kVoltageScale = 50;  // pixels per unit of voltage

constexpr TPictureEntry kPhasor = PictureOf(TPictureView::Phasor);

// The stator-current locus of the machine Constants from slip -5, then -2 to 2 in steps of 0.02,
// in the canvas's pen.
void DrawLocus(TCanvas& Canvas, const TPhasorBackground& B, const TMachineConstants& Constants) {
  const auto LocusPoint = [&](Real48 Slip) {
    const TComplex Current = ComputeOperatingPoint(Constants, Slip).StatorCurrent;
    return TPlacedPoint{LocusPixel(Current, B.CX, B.CY, B.CurrentScale),
                        LocusPosition(Current, B.CX, B.CY, B.CurrentScale)};
  };
  const TPlacedPoint Start = LocusPoint(Real48(-5.0L));
  Canvas.MoveTo(Start.Pixel, Start.At);
  for (int N = -100; N <= 100; ++N) {
    const TPlacedPoint P = LocusPoint(LocusSlip(N));
    Canvas.LineTo(P.Pixel, P.At);
  }
}

void DrawPhasor(TCanvas& Canvas, const TPhasorBackground& B, const TComplex& Current,
                TColor Color) {
  const TArrowTip Tip = PhasorTip(Current, B.CX, B.CY, B.CurrentScale);
  DrawArrow(Canvas, kPhasorPenWidth, Color, static_cast<float>(B.CX), static_cast<float>(B.CY),
            Tip.X, Tip.Y, kPhasorHead);
}

// The two lines across the picture, the segment from the operating point to the axis across U
// (and to the lines where they lie beyond it), and a diamond where the segment crosses each line,
// in the line's colour.
void DrawCircleDiagram(TCanvas& Canvas, const TPhasorSnapshot& S) {
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  const TCircleDiagram D = CircleDiagramOf(S.Background.Machine, S.Slip);
  const auto Place = [&S](const TCurrentParts& Current) {
    return PlacedCurrent(Current, S.Background.CX, S.Background.CY, S.Background.CurrentScale);
  };
  const auto Line = [&](const TConstructionLine& L, TColor Color) {
    const auto Ends =
        LineAcross(Place(L.From).At, Place(L.To).At, kPhasor.Width - 1, kPhasor.Height - 1);
    if (!Ends) return;
    Canvas.Pen = TPen{Color, 1};
    for (const bool First : {true, false}) {
      const TPosition At = First ? Ends->first : Ends->second;
      const TPoint Pixel{RoundPixel(At.X), RoundPixel(At.Y)};
      if (First)
        Canvas.MoveTo(Pixel, At);
      else
        Canvas.LineTo(Pixel, At);
    }
  };
  Line(D.PowerLine, kPowerLineColor);
  Line(D.TorqueLine, kTorqueLineColor);
  // From the point to the axis, and on to a crossing that lies beyond it (a generator's, whose
  // powers are negative) or on the point's other side (a brake's mechanical power).
  const std::array<double, 4> Reals = {D.Point.Re, 0, D.TorqueCrossing, D.PowerCrossing};
  const auto [Left, Right] = std::minmax_element(Reals.begin(), Reals.end());
  const TPlacedPoint From = Place(TCurrentParts{*Left, D.Point.Im});
  const TPlacedPoint To = Place(TCurrentParts{*Right, D.Point.Im});
  Canvas.Pen = TPen{kSegmentColor, 1};
  Canvas.MoveTo(From.Pixel, From.At);
  Canvas.LineTo(To.Pixel, To.At);
  const auto Mark = [&](double Re, TColor Color) {
    const TPlacedPoint At = Place(TCurrentParts{Re, D.Point.Im});
    constexpr int kHalf = 3;
    const TPoint P = At.Pixel;
    const std::array<TPoint, 4> Corners = {TPoint{P.X + kHalf, P.Y}, TPoint{P.X, P.Y - kHalf},
                                           TPoint{P.X - kHalf, P.Y}, TPoint{P.X, P.Y + kHalf}};
    const TPosition C = At.At;
    const std::array<TPosition, 4> Places = {
        TPosition{C.X + kHalf, C.Y}, TPosition{C.X, C.Y - kHalf}, TPosition{C.X - kHalf, C.Y},
        TPosition{C.X, C.Y + kHalf}};
    Canvas.Pen = TPen{Color, 1};
    Canvas.Brush = TBrush{Color};
    Canvas.Polygon(Corners, Places);
  };
  Mark(D.TorqueCrossing, kTorqueLineColor);
  Mark(D.PowerCrossing, kPowerLineColor);
  Canvas.Pen = Pen;
  Canvas.Brush = Brush;
}

// Whether two backgrounds are drawn alike: their numbers the same bit for bit.
bool SameBackground(const TPhasorBackground& A, const TPhasorBackground& B) {
  return A.CX == B.CX && A.CY == B.CY && SameBytes(A.CurrentScale, B.CurrentScale) &&
         SameBytes(A.Machine, B.Machine) &&
         std::equal(A.Pins.begin(), A.Pins.end(), B.Pins.begin(), B.Pins.end(),
                    SameBytes<TPinnedMachine>);
}

}  // namespace

void DrawBackground(TCanvas& Canvas, const TPhasorBackground& B) {
  if (!B.Pins.empty()) {
    const TPen Pen = Canvas.Pen;
    Canvas.Pen = TPen{kPinColor, 1};
    for (const TPinnedMachine& Pin : B.Pins) {
      DrawLocus(Canvas, B, Pin.Constants);
      const TArrowTip Tip =
          PhasorTip(ComputeOperatingPoint(Pin.Constants, Real48(Pin.Slip)).StatorCurrent, B.CX,
                    B.CY, B.CurrentScale);
      DrawConductorOut(Canvas, kPinColor, Tip.X, Tip.Y, kDotRadius);
    }
    Canvas.Pen = Pen;
  }
  DrawLocus(Canvas, B, B.Machine);
  // The voltage, drawn at its real part only.
  DrawArrow(Canvas, kPhasorPenWidth, kVoltageColor, static_cast<float>(B.CX),
            static_cast<float>(B.CY),
            static_cast<float>(B.CX + B.Machine.Voltage.Re.Value() * kVoltageScale),
            static_cast<float>(B.CY), kPhasorHead);
}

void DrawForeground(TCanvas& Canvas, const TPhasorSnapshot& S) {
  if (S.CircleDiagram) DrawCircleDiagram(Canvas, S);
  if (S.ShowsRotor) DrawPhasor(Canvas, S.Background, S.RotorCurrent, S.RotorColor);
  DrawPhasor(Canvas, S.Background, S.StatorCurrent, S.StatorColor);
}

TScene PhasorScene(const TPhasorSnapshot& S) {
  thread_local TBackgroundMemo<TPhasorBackground, SameBackground> Memo;
  return Memo.Over(
      S.Background, kPhasor.Width, kPhasor.Height,
      [&S](TCanvas& Canvas) { DrawBackground(Canvas, S.Background); },
      [&S](TCanvas& Canvas) { DrawForeground(Canvas, S); });
}

}  // namespace ferrodyn
