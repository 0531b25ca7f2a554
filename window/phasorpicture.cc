#include "window/phasorpicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "draw/arrow.h"
#include "draw/conductors.h"
#include "machine/circlediagram.h"
#include "model/operatingpoint.h"
#include "window/backgroundmemo.h"
#include "window/labels.h"
#include "window/pictures.h"
#include "window/viewgeometry.h"
#include "words/translate.h"

namespace ferrodyn {

namespace {

constexpr int kPhasorPenWidth = 2;
constexpr float kPhasorHead = 5;
constexpr long double kVoltageScale = 50;  // pixels per unit of voltage
constexpr int kMarkHalf = 3;               // a crossing's diamond: its half diagonal, pixels

constexpr TPictureEntry kPhasor = PictureOf(TPictureView::Phasor);

// The stator-current locus of the machine Constants through slip -5, then -2 to 2 in steps of
// 0.02, each point to Visit(point).
template <class TVisit>
void ForEachLocusPoint(const TPhasorBackground& B, const TMachineConstants& Constants,
                       TVisit Visit) {
  const auto LocusPoint = [&](Real48 Slip) {
    const TComplex Current = ComputeOperatingPoint(Constants, Slip).StatorCurrent;
    return TPlacedPoint{LocusPixel(Current, B.CX, B.CY, B.CurrentScale),
                        LocusPosition(Current, B.CX, B.CY, B.CurrentScale)};
  };
  Visit(LocusPoint(Real48(-5.0L)));
  for (int N = -100; N <= 100; ++N) Visit(LocusPoint(LocusSlip(N)));
}

// The longest chord of the locus's finer trace, pixels: at scale 8 it stands off the circle by
// a hundredth of a device pixel where the circle's radius is 100 pixels.
constexpr double kLocusChord = 1;

// The locus through the same slips, each step between two of them cut into chords no longer
// than kLocusChord, from the circuit's current in extended precision (StatorCurrentAt): the
// sharp pictures' trace, on which no corner shows at any scale.
void DrawFineLocus(TCanvas& Canvas, const TPhasorBackground& B,
                   const TMachineConstants& Constants) {
  const auto At = [&](long double Slip) {
    return PlacedCurrent(StatorCurrentAt(Constants, Slip), B.CX, B.CY, B.CurrentScale);
  };
  long double Slip = -5;
  TPlacedPoint From = At(Slip);
  Canvas.MoveTo(From.Pixel, From.At);
  for (int N = -100; N <= 100; ++N) {
    const long double Next = LocusSlip(N).Value();
    const TPlacedPoint To = At(Next);
    const double Length = std::hypot(To.At.X - From.At.X, To.At.Y - From.At.Y);
    const int Steps = std::max(1, static_cast<int>(std::ceil(Length / kLocusChord)));
    for (int K = 1; K < Steps; ++K) {
      const TPlacedPoint P = At(Slip + (Next - Slip) * K / Steps);
      Canvas.LineTo(P.Pixel, P.At);
    }
    Canvas.LineTo(To.Pixel, To.At);
    Slip = Next;
    From = To;
  }
}

// The locus in the canvas's pen: the polygon through its slips, whose pixels the exact picture
// holds; a scene keeps it for the exact pixels alone and the finer trace for the sharp ones.
void DrawLocus(TCanvas& Canvas, const TPhasorBackground& B, const TMachineConstants& Constants) {
  auto* const Scene = dynamic_cast<TSceneCanvas*>(&Canvas);
  if (Scene != nullptr) Scene->DrawIn(TDrawnIn::Exact);
  bool First = true;
  ForEachLocusPoint(B, Constants, [&](const TPlacedPoint& P) {
    if (First)
      Canvas.MoveTo(P.Pixel, P.At);
    else
      Canvas.LineTo(P.Pixel, P.At);
    First = false;
  });
  if (Scene == nullptr) return;
  // The same current position after it as after the polygon.
  const TCanvasState After = Canvas.State();
  Scene->DrawIn(TDrawnIn::Sharp);
  DrawFineLocus(Canvas, B, Constants);
  Scene->DrawIn(TDrawnIn::Both);
  Canvas.SetState(After);
}

// The voltage's tip: drawn at its real part only.
TPosition VoltageTip(const TPhasorBackground& B) {
  return {static_cast<float>(B.CX + B.Machine.Voltage.Re.Value() * kVoltageScale),
          static_cast<double>(B.CY)};
}

// The room for the diagram's words with the background's taken: the loci and the voltage clear,
// and the voltage's name U1 at its tip, drawn onto Canvas unless it is null.
TLabelRoom BackgroundWords(TCanvas* Canvas, const TPhasorBackground& B) {
  TLabelRoom Room(kPhasor.Width, kPhasor.Height);
  const auto AvoidLocus = [&](const TMachineConstants& Constants) {
    std::vector<TPosition> Line;
    ForEachLocusPoint(B, Constants, [&Line](const TPlacedPoint& P) { Line.push_back(P.At); });
    Room.AvoidLine(Line);
  };
  for (const TPinnedMachine& Pin : B.Pins) AvoidLocus(Pin.Constants);
  AvoidLocus(B.Machine);
  const TPosition Centre = PositionOf({B.CX, B.CY});
  const TPosition Tip = VoltageTip(B);
  const std::array<TPosition, 2> Voltage = {Centre, Tip};
  Room.AvoidLine(Voltage);
  Room.Label(Canvas, "U<sub>1</sub>", kVoltageColor,
             TLabelRoom::Around(Tip, {Tip.X - Centre.X, Tip.Y - Centre.Y}, 5));
  return Room;
}

void DrawPhasor(TCanvas& Canvas, const TPhasorBackground& B, const TComplex& Current,
                TColor Color) {
  const TArrowTip Tip = PhasorTip(Current, B.CX, B.CY, B.CurrentScale);
  DrawArrow(Canvas, kPhasorPenWidth, Color, static_cast<float>(B.CX), static_cast<float>(B.CY),
            Tip.X, Tip.Y, kPhasorHead);
}

// The segment's ends, real parts: from the point to the axis, and on to a crossing that lies
// beyond it (a generator's, whose powers are negative) or on the point's other side (a brake's
// mechanical power).
std::pair<double, double> SegmentReals(const TCircleDiagram& D) {
  const std::array<double, 4> Reals = {D.Point.Re, 0, D.TorqueCrossing, D.PowerCrossing};
  const auto [Left, Right] = std::minmax_element(Reals.begin(), Reals.end());
  return {*Left, *Right};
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
  const auto [Left, Right] = SegmentReals(D);
  const TPlacedPoint From = Place(TCurrentParts{Left, D.Point.Im});
  const TPlacedPoint To = Place(TCurrentParts{Right, D.Point.Im});
  Canvas.Pen = TPen{kSegmentColor, 1};
  Canvas.MoveTo(From.Pixel, From.At);
  Canvas.LineTo(To.Pixel, To.At);
  const auto Mark = [&](double Re, TColor Color) {
    const TPlacedPoint At = Place(TCurrentParts{Re, D.Point.Im});
    const TPoint P = At.Pixel;
    const std::array<TPoint, 4> Corners = {
        TPoint{P.X + kMarkHalf, P.Y}, TPoint{P.X, P.Y - kMarkHalf}, TPoint{P.X - kMarkHalf, P.Y},
        TPoint{P.X, P.Y + kMarkHalf}};
    const TPosition C = At.At;
    const std::array<TPosition, 4> Places = {
        TPosition{C.X + kMarkHalf, C.Y}, TPosition{C.X, C.Y - kMarkHalf},
        TPosition{C.X - kMarkHalf, C.Y}, TPosition{C.X, C.Y + kMarkHalf}};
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

// The letters of the circle diagram's segment's parts, each above or below its middle: from the
// operating point to the power line the mechanical power, on to the torque line the rotor's loss,
// and on to the axis across U the stator's (none without stator resistance, where the torque
// line is that axis). A part shorter than a pixel has none. The whole segment and its marks are
// avoided first.
void SegmentLetters(TLabelRoom& Room, TCanvas& Canvas, const TCircleDiagram& D,
                    const TPhasorBackground& B) {
  const auto At = [&](double Re) {
    return PlacedCurrent(TCurrentParts{Re, D.Point.Im}, B.CX, B.CY, B.CurrentScale).At;
  };
  const auto [Left, Right] = SegmentReals(D);
  const std::array<TPosition, 2> Segment = {At(Left), At(Right)};
  Room.AvoidLine(Segment);
  for (const double Re : {D.TorqueCrossing, D.PowerCrossing}) Room.AvoidDot(At(Re), kMarkHalf + 1);
  const auto Part = [&](double From, double To, std::string_view Letters) {
    const TPosition A = At(From), Z = At(To);
    if (std::abs(Z.X - A.X) < 1) return;
    const double Middle = (A.X + Z.X) / 2;
    // Centred on its middle, then ending there, then starting there: each above, then below.
    std::vector<TLabelRoom::TPlace> Places;
    for (const TTextAlign Align : {TTextAlign::Centre, TTextAlign::Right, TTextAlign::Left})
      for (const auto [Dy, Base] : {std::pair{-3.0, TTextBase::Bottom}, {3.0, TTextBase::Top}})
        Places.push_back({{Middle, A.Y + Dy}, Align, Base});
    Room.Label(&Canvas, Letters, kSegmentColor, Places);
  };
  Part(D.Point.Re, D.PowerCrossing, "P<sub>mech</sub>");
  Part(D.PowerCrossing, D.TorqueCrossing, "P<sub>Cu2</sub>");
  Part(D.TorqueCrossing, 0, "P<sub>Cu1</sub>");
}

// The foreground's words, clear of the background's: the currents' names at their tips, and
// with the circle diagram the names of its lines.
void DrawForegroundWords(TCanvas& Canvas, const TPhasorSnapshot& S) {
  const TPhasorBackground& B = S.Background;
  // The background's room, worked out once for each background: its loci are long.
  thread_local std::optional<std::pair<TPhasorBackground, TLabelRoom>> Kept;
  if (!Kept || !SameBackground(Kept->first, B)) {
    Kept.reset();
    Kept.emplace(B, BackgroundWords(nullptr, B));
  }
  TLabelRoom Room = Kept->second;
  const TPosition Centre = PositionOf({B.CX, B.CY});
  const auto TipOf = [&](const TComplex& Current) {
    const TArrowTip Tip = PhasorTip(Current, B.CX, B.CY, B.CurrentScale);
    return TPosition{Tip.X, Tip.Y};
  };
  const TPosition Stator = TipOf(S.StatorCurrent);
  const TPosition Rotor = TipOf(S.RotorCurrent);
  for (const TPosition Tip : {Stator, Rotor}) {
    if (Tip.X == Centre.X && Tip.Y == Centre.Y) continue;
    const std::array<TPosition, 2> Arrow = {Centre, Tip};
    Room.AvoidLine(Arrow);
  }
  std::optional<TCircleDiagram> Diagram;
  const auto LineEnds = [&](const TConstructionLine& L) {
    const auto Place = [&B](const TCurrentParts& Current) {
      return PlacedCurrent(Current, B.CX, B.CY, B.CurrentScale).At;
    };
    return LineAcross(Place(L.From), Place(L.To), kPhasor.Width - 1, kPhasor.Height - 1);
  };
  if (S.CircleDiagram) {
    Diagram = CircleDiagramOf(B.Machine, S.Slip);
    for (const TConstructionLine* L : {&Diagram->PowerLine, &Diagram->TorqueLine})
      if (const auto Ends = LineEnds(*L)) {
        const std::array<TPosition, 2> Line = {Ends->first, Ends->second};
        Room.AvoidLine(Line);
      }
    const TPosition Point = PlacedCurrent(Diagram->Point, B.CX, B.CY, B.CurrentScale).At;
    const std::array<TPosition, 2> Segment = {
        PlacedCurrent(TCurrentParts{0, Diagram->Point.Im}, B.CX, B.CY, B.CurrentScale).At, Point};
    Room.AvoidLine(Segment);
  }
  const auto Name = [&](std::string_view Text, TPosition Tip, TColor Color) {
    if (Tip.X == Centre.X && Tip.Y == Centre.Y) return;
    Room.Label(&Canvas, Text, Color,
               TLabelRoom::Around(Tip, {Tip.X - Centre.X, Tip.Y - Centre.Y}, 6));
  };
  Name("I<sub>1</sub>", Stator, S.StatorColor);
  if (S.ShowsRotor) Name("I<sub>2</sub>\u2032", Rotor, S.RotorColor);
  if (!Diagram) return;
  // Each line's name along it, a little in from the end where it leaves the picture at the top
  // or the right, on either side of it.
  const auto LineName = [&](const TConstructionLine& L, std::string_view Text, TColor Color) {
    const auto Ends = LineEnds(L);
    if (!Ends) return;
    const auto [A, B2] = *Ends;
    const double Dx = B2.X - A.X, Dy = B2.Y - A.Y, Length = std::hypot(Dx, Dy);
    if (Length < 1) return;
    const double Ux = Dx / Length, Uy = Dy / Length;
    std::vector<TLabelRoom::TPlace> Places;
    for (const double Along : {0.15, 0.85, 0.3, 0.7, 0.5}) {
      const TPosition At{A.X + Dx * Along, A.Y + Dy * Along};
      for (const double Side : {-1.0, 1.0}) {
        const TPosition Normal{-Uy * Side, Ux * Side};
        for (TLabelRoom::TPlace& P : TLabelRoom::Around(At, Normal, 4)) {
          Places.push_back(P);
          break;
        }
      }
    }
    Room.Label(&Canvas, Text, Color, Places);
  };
  LineName(Diagram->PowerLine, Tr("power line"), kPowerLineColor);
  LineName(Diagram->TorqueLine, Tr("torque line"), kTorqueLineColor);
  SegmentLetters(Room, Canvas, *Diagram, B);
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
  if (KeepsWords(Canvas)) static_cast<void>(BackgroundWords(&Canvas, B));
}

void DrawForeground(TCanvas& Canvas, const TPhasorSnapshot& S) {
  if (S.CircleDiagram) DrawCircleDiagram(Canvas, S);
  if (S.ShowsRotor) DrawPhasor(Canvas, S.Background, S.RotorCurrent, S.RotorColor);
  DrawPhasor(Canvas, S.Background, S.StatorCurrent, S.StatorColor);
  if (KeepsWords(Canvas)) DrawForegroundWords(Canvas, S);
}

TScene PhasorScene(const TPhasorSnapshot& S, bool Words) {
  thread_local TBackgroundMemo<TPhasorBackground, SameBackground> Memo;
  return Memo.Over(
      S.Background, kPhasor.Width, kPhasor.Height, Words,
      [&S](TCanvas& Canvas) { DrawBackground(Canvas, S.Background); },
      [&S](TCanvas& Canvas) { DrawForeground(Canvas, S); });
}

}  // namespace ferrodyn
