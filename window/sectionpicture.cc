#include "window/sectionpicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/arrow.h"
#include "draw/colors.h"
#include "draw/conductors.h"
#include "draw/sheetbands.h"
#include "field/fieldlinedrawing.h"
#include "field/tracer.h"
#include "model/operatingpoint.h"
#include "window/labels.h"
#include "window/pictures.h"
#include "words/translate.h"

namespace ferrodyn {

namespace {

constexpr int kRotorMarkLength = 48;
constexpr int kRotorMarkWidth = 4;

constexpr TPictureEntry kSection = PictureOf(TPictureView::Section);

// The rotor-position mark at rotor angle Angle (radians, counter-clockwise).
void DrawRotorMark(TCanvas& Canvas, const TSectionSnapshot& S, long double Angle) {
  const TArrowTip Tip = RotorMarkTip(S.CX, S.CY, Angle);
  DrawArrow(Canvas, kRotorMarkWidth, S.RotorMark, static_cast<float>(S.CX),
            static_cast<float>(S.CY), Tip.X, Tip.Y, 0);
}

// The rotor mark at rest and the current sheets: the foreground at rest but for the field lines.
void DrawMarksAtRest(TCanvas& Canvas, const TSectionSnapshot& S) {
  DrawRotorMark(Canvas, S, 0);
  const TVector Stator = VectorOf(S.StatorCurrent);
  const TVector Rotor = VectorOf(S.RotorCurrent);
  DrawCurrentSheets(Canvas, /*DrawBands=*/true, /*DrawArrows=*/true, static_cast<float>(S.CX),
                    static_cast<float>(S.CY), kRotorRadius, kBoreRadius, Stator.X, Stator.Y,
                    Rotor.X, Rotor.Y, S.StatorColor, S.RotorColor, S.CurrentScale,
                    /*DrawSymbols=*/true, S.PolePairs);
}

// The moment's rotor mark and current arrows, over its field lines.
void DrawMomentMarks(TCanvas& Canvas, const TSectionSnapshot& S, const TSectionMoment& Moment) {
  DrawRotorMark(Canvas, S, Moment.MarkAngle);
  const float Turn = Moment.Turn ? *Moment.Turn : Moment.Angle;
  const TVector Stator = VectorOf(S.StatorCurrent, Turn);
  const TVector Rotor = VectorOf(S.RotorCurrent, Turn);
  DrawCurrentSheets(Canvas, /*DrawBands=*/false, /*DrawArrows=*/true, static_cast<float>(S.CX),
                    static_cast<float>(S.CY), kRotorRadius, kBoreRadius, Stator.X, Stator.Y,
                    Rotor.X, Rotor.Y, S.StatorColor, S.RotorColor, S.CurrentScale,
                    /*DrawSymbols=*/false, S.PolePairs);
}

// The snapshot's lines traced with a step Resolution times finer, into a set kept for the next
// scene (some 400 kB: made and cleared once, not at each), and traced again only for another
// field or step (the rotation's ticks turn the same lines).
const TFineFieldLineSet& FineLines(const TSectionSnapshot& S, double Resolution) {
  const double Factor = std::min(Resolution, 8.0);
  TFieldLineSettings Settings = S.LineSettings;
  Settings.RadialStep = static_cast<float>(S.LineSettings.RadialStep / Factor);
  Settings.MaxPoints = std::min(kFineFieldLinePoints,
                                static_cast<int>(std::ceil(S.LineSettings.MaxPoints * Factor)));
  struct TFineLines {
    bool Traced = false;
    TFieldSolution Field;  // the lines' field and settings, bit for bit
    TFieldLineSettings Settings;
    TFineFieldLineSet Lines;
  };
  thread_local const std::unique_ptr<TFineLines> Kept = std::make_unique<TFineLines>();
  if (!Kept->Traced || std::memcmp(&Kept->Field, &S.Field, sizeof S.Field) != 0 ||
      std::memcmp(&Kept->Settings, &Settings, sizeof Settings) != 0) {
    TraceFieldLines(Kept->Lines, S.Field, Settings);
    Kept->Traced = true;
    Kept->Field = S.Field;
    Kept->Settings = Settings;
  }
  return Kept->Lines;
}

}  // namespace

TVector VectorOf(const TComplex& Current) {
  return TVector{static_cast<float>(Current.Re.Value()), static_cast<float>(Current.Im.Value())};
}

TVector VectorOf(const TComplex& Current, float Angle) {
  const TVector Parts = VectorOf(Current);
  TVector V;
  RotatePhasor(Parts.X, Parts.Y, Angle, V.X, V.Y);
  return V;
}

bool HasField(const TComplex& StatorCurrent, const TComplex& RotorCurrent) {
  return ComplexAbs(StatorCurrent) > 0 || ComplexAbs(RotorCurrent) > 0;
}

TArrowTip RotorMarkTip(std::int32_t CX, std::int32_t CY, long double Angle) {
  return TArrowTip{static_cast<float>(CX + kRotorMarkLength * std::cos(Angle)),
                   static_cast<float>(CY - kRotorMarkLength * std::sin(Angle))};
}

namespace {

// The rings' names outside the machine, each joined to its ring by a thin line that the sharp
// pictures alone draw: the stator's at the top left, the rotor's at the bottom left.
void DrawRingNames(TSceneCanvas& Canvas, const TSectionSnapshot& S) {
  constexpr double kDiagonal = 0.7071067811865476;  // cos 45 degrees
  constexpr double kLeaderEnd = 106;                // pixels from the centre
  constexpr double kWordAt = 109;
  const TCanvasState Before = Canvas.State();
  Canvas.DrawIn(TDrawnIn::Sharp);
  Canvas.Pen = TPen{0x505050, 1};
  const auto Name = [&](std::string_view Word, double Radius, double Down) {
    const auto At = [&](double R) {
      return TPosition{S.CX - R * kDiagonal, S.CY + Down * R * kDiagonal};
    };
    const TPosition From = At(Radius), To = At(kLeaderEnd);
    Canvas.MoveTo({RoundPixel(From.X), RoundPixel(From.Y)}, From);
    Canvas.LineTo({RoundPixel(To.X), RoundPixel(To.Y)}, To);
    Canvas.Text(At(kWordAt), Word,
                TTextStyle{kLabelSize, clBlack, TTextAlign::Right,
                           Down < 0 ? TTextBase::Bottom : TTextBase::Top});
  };
  Name(Tr("stator"), (kBoreRadius + kStatorOuterRadius) / 2, -1);
  Name(Tr("rotor"), kRotorRadius * 0.8, 1);
  Canvas.DrawIn(TDrawnIn::Both);
  Canvas.SetState(Before);
}

}  // namespace

void DrawBackground(TCanvas& Canvas, const TSectionSnapshot& S) {
  DrawIronRings(Canvas, S.StatorIron, S.RotorIron, kRotorRadius, kBoreRadius, kStatorOuterRadius,
                static_cast<float>(S.CX), static_cast<float>(S.CY));
}

void DrawForeground(TCanvas& Canvas, const TSectionSnapshot& S) {
  if (S.Moment) {
    DrawMomentMarks(Canvas, S, *S.Moment);
    return;
  }
  DrawMarksAtRest(Canvas, S);
  if (HasField(S.StatorCurrent, S.RotorCurrent))
    DrawFieldLines(Canvas, S.Lines, clBlack, static_cast<float>(S.CX), static_cast<float>(S.CY), 0);
}

std::unique_ptr<TBitmap> SectionLines(const TSectionSnapshot& S, float Angle) {
  auto Frame = NewBitmap(kSection.Width - 2 * kFrameMargin, kSection.Height - 2 * kFrameMargin,
                         /*Monochrome=*/true);
  DrawFieldLines(Frame->Canvas(), S.Lines, clBlack, static_cast<float>(S.CX - kFrameMargin),
                 static_cast<float>(S.CY - kFrameMargin), Angle);
  return Frame;
}

TScene SectionScene(const TSectionSnapshot& S, double Resolution, bool Words) {
  TScene Scene = NewScene(kSection.Width, kSection.Height);
  TSceneCanvas Canvas(Scene, Words);
  DrawBackground(Canvas, S);
  if (Words) DrawRingNames(Canvas, S);
  const TFineFieldLineSet* Fine = Resolution > 1 ? &FineLines(S, Resolution) : nullptr;
  const auto DrawLines = [&](TCanvas& On, float CX, float CY, float Angle) {
    if (Fine)
      DrawFieldLines(On, *Fine, clBlack, CX, CY, Angle);
    else
      DrawFieldLines(On, S.Lines, clBlack, CX, CY, Angle);
  };
  if (!S.Moment) {
    DrawMarksAtRest(Canvas, S);
    if (HasField(S.StatorCurrent, S.RotorCurrent))
      DrawLines(Canvas, static_cast<float>(S.CX), static_cast<float>(S.CY), 0);
    return Scene;
  }
  TScene Frame = NewScene(kSection.Width - 2 * kFrameMargin, kSection.Height - 2 * kFrameMargin,
                          /*Monochrome=*/true);
  TSceneCanvas FrameCanvas(Frame);
  DrawLines(FrameCanvas, static_cast<float>(S.CX - kFrameMargin),
            static_cast<float>(S.CY - kFrameMargin), S.Moment->LinesAngle);
  Canvas.CopyMode = TCopyMode::SrcAnd;
  Canvas.DrawScene(kFrameMargin, kFrameMargin, std::move(Frame));
  DrawMomentMarks(Canvas, S, *S.Moment);
  return Scene;
}

}  // namespace ferrodyn
