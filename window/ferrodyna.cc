#include "window/ferrodyna.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "draw/arrow.h"
#include "draw/colors.h"
#include "draw/conductors.h"
#include "draw/sheetbands.h"
#include "field/fieldlinedrawing.h"
#include "field/sheetsolution.h"
#include "field/superposition.h"
#include "field/tracer.h"
#include "model/operatingpoint.h"
#include "window/dispatch.h"
#include "window/power.h"
#include "window/powerpicture.h"
#include "window/viewgeometry.h"
#include "words/captions.h"

namespace ferrodyn {

namespace {

// Cross-section geometry, pixels.
// The settings' sliders, each at its rated value, with its range, steps and hint.
std::array<std::unique_ptr<TTrackBar>, kSettingCount> NewSettingBars() {
  std::array<std::unique_ptr<TTrackBar>, kSettingCount> Bars;
  for (std::size_t I = 0; I < kSettingCount; ++I) {
    const TSetting& Setting = kSettings[I];
    Bars[I] = std::make_unique<TTrackBar>(TBounds{});
    Bars[I]->SetRange(Setting.Min, Setting.Max);
    Bars[I]->SetLineSize(Setting.Step);
    Bars[I]->SetPageSize(Setting.PageStep);
    Bars[I]->SetPosition(Setting.Rated);
    Bars[I]->Hint = WordsOf(Setting.Id).Hint;
  }
  return Bars;
}

constexpr float kRotorRadius = 50;
constexpr float kBoreRadius = 60;
constexpr int kRotorMarkLength = 48;
constexpr int kRotorMarkWidth = 4;
constexpr float kIronPermeability = 1000;

// Animation: a frame is the cross-section less a 49-pixel margin on each side.
constexpr int kFrameMargin = 49;

// Phasor diagram.
constexpr int kPhasorPenWidth = 2;
constexpr float kPhasorHead = 5;
constexpr long double kVoltageScale = 50;  // pixels per unit of voltage

// Torque chart.
constexpr int kChartX0 = 150;
constexpr float kDotRadius = 3;

// A current as the vector the cross-section draws: its parts rounded to singles.
TVector VectorOf(const TComplex& Current) {
  return TVector{static_cast<float>(Current.Re.Value()), static_cast<float>(Current.Im.Value())};
}

// The vector of Current turned by Angle radians counter-clockwise (RotatePhasor).
TVector VectorOf(const TComplex& Current, float Angle) {
  const TVector Parts = VectorOf(Current);
  TVector V;
  RotatePhasor(Parts.X, Parts.Y, Angle, V.X, V.Y);
  return V;
}

// A scene of Image's size: the background Kept holds, recorded anew by DrawBackground where
// Inputs are not those it was recorded for, with DrawForeground drawn on it as on a canvas that
// had drawn the background.
template <class TKept, class TInputs, class TBackground, class TForeground>
TScene SceneOver(TKept& Kept, TInputs Inputs, const TImage& Image, TBackground DrawBackground,
                 TForeground DrawForeground) {
  if (Kept.Inputs != Inputs) {
    Kept.Inputs.reset();
    Kept.Scene = NewScene(Image.Width(), Image.Height());
    TSceneCanvas Canvas(Kept.Scene);
    DrawBackground(Canvas);
    Kept.Canvas = Canvas.State();
    Kept.Inputs = std::move(Inputs);
  }
  TScene Scene = Kept.Scene;
  TSceneCanvas Canvas(Scene);
  Canvas.SetState(Kept.Canvas);
  DrawForeground(Canvas);
  return Scene;
}

// A single's bits (std::bit_cast is not in every standard library the program builds with).
std::uint32_t BitsOf(float X) {
  std::uint32_t Bits;
  std::memcpy(&Bits, &X, sizeof Bits);
  return Bits;
}

// The bits of a machine's constants as a background reads them: Xh, X2, sk and R1.
std::array<std::uint32_t, 4> MachineBits(const TMachineConstants& M) {
  return {BitsOf(M.MagnetizingReactance), BitsOf(M.LeakageReactance), BitsOf(M.BreakdownSlip),
          BitsOf(M.StatorResistance)};
}

std::vector<std::uint64_t> SlipBits(const TSlipList& Slips) {
  std::vector<std::uint64_t> Bits(Slips.size());
  if (!Slips.empty()) std::memcpy(Bits.data(), Slips.begin(), Slips.size() * sizeof(double));
  return Bits;
}

// Angle of frame i, i * 2 degrees, as a single.
float FrameAngle(int Index) {
  return static_cast<float>(Index * kPi / TForm1::kFrameCount);
}

}  // namespace

TForm1::TForm1()
    : Image1(std::make_unique<TImage>(TBounds{24, 0, 300, 300})),
      Image2(std::make_unique<TImage>(TBounds{352, 0, 250, 300})),
      Image3(std::make_unique<TImage>(TBounds{352, 304, 250, 100})),
      TrackBar1(std::make_unique<TTrackBar>(TBounds{24, 336, 150, 45})),
      StartRotation(
          std::make_unique<TButton>(TBounds{216, 336, 75, 25}, std::string(kStartRotationCaption))),
      Timer1(std::make_unique<TTimer>()),
      SettingBars(NewSettingBars()),
      RatedMachine(std::make_unique<TButton>(TBounds{}, std::string(kRatedMachineCaption))),
      Image4(std::make_unique<TImage>(TBounds{0, 0, kPowerPictureWidth, kPowerPictureHeight})) {
  TrackBar1->SetRange(kMinPosition, kMaxPosition);
  TrackBar1->SetPosition(-100);
  Timer1->SetInterval(10);
  RatedMachine->Hint = WordsOf("rated-machine").Hint;
  Image1->Hint = WordsOf("section").Hint;
  Image2->Hint = WordsOf("phasor").Hint;
  Image3->Hint = WordsOf("chart").Hint;
  Image4->Hint = WordsOf("power").Hint;

  FCreated = Dispatch([this] { FormCreate(); });

  TrackBar1->OnChange = [this] { TrackBar1Change(); };
  StartRotation->OnClick = [this] { StartRotationClick(); };
  Timer1->OnTimer = [this] { Timer1Timer(); };
  for (const auto& Bar : SettingBars) Bar->OnChange = [this] { SettingChange(); };
  RatedMachine->OnClick = [this] { RatedMachineClick(); };
}

TForm1::~TForm1() = default;

// Start-up is a sequence whose steps lean on each other: the scales and the machine constants
// come before the backgrounds that use them; the frames (15) are rendered from the lines that
// the foreground (14) traced.
void TForm1::FormCreate() {
  // The steps in a column.
  // clang-format off
  SetColours();                                   // 1
  Timer1->SetEnabled(false);                      // 2. no tick before the user starts the animation
  SetFieldModel();                                // 3, 4
  SetMachineConstants();                          // 5
  TrackBar1->SetPosition(0);                      // 6. a write from the program runs no handler
  SetScales();                                    // 7
  BuildSectionBackground();                       // 8. the iron
  BuildPhasorBackground();                        // 9
  ComputeOperatingPoint(Real48(0.0L));            // 10. slip exactly 0: only the stator current flows
  DrawPhasor(Image2->Canvas(), FStatorCurrent, FColorStatorCurrent);  // 11
  BuildChartBackground();                         // 12
  DrawConductorOut(Image3->Canvas(), kDotColor, static_cast<float>(FChartX0),  // 13. the dot of
                   static_cast<float>(FChartY0), kDotRadius);           // slip 0, no torque formed
  DrawSectionForeground(Image1->Canvas());        // 14. traces FLines
  Image1->Repaint();
  RenderFrames();                                 // 15. from FLines
  FSlip = 0;                                      // 16
  ShowPowerFlow();                                // none flows at slip 0
  // clang-format on
}

void TForm1::SetColours() {
  FColorRotorIron = ClampRGB(140, 155, 140);
  FColorRotorCurrent = ClampRGB(80, 145, 80);
  FColorRotorMark = ClampRGB(90, 110, 90);
  FColorStatorIron = ClampRGB(155, 140, 140);
  FColorStatorCurrent = ClampRGB(145, 80, 80);
  FColorLoad = ClampRGB(150, 60, 170);
}

// The field of each current sheet per unit of current, and the tracing limits.
void TForm1::SetFieldModel() {
  FSheets.RotorWeight = 1.0f;
  FSheets.StatorWeight = 0.8333333f;
  SolveSheetFields(FSheets, kRotorRadius, kBoreRadius, kStatorOuterRadius, kIronPermeability);
  FLineSettings.MaxRadius = 150.0f;
  FLineSettings.LevelStep = 6.283185e-5f;
  FLineSettings.RadialStep = 3.0f;
  FLineSettings.MaxLines = 35;
  FLineSettings.MaxPoints = 120;
}

TTrackBar& TForm1::SettingBar(const TSetting& Setting) const {
  return *SettingBars[static_cast<std::size_t>(&Setting - kSettings.data())];
}

// The settings reach the window's machine here and nowhere else, through MachineConstantsOf.
void TForm1::SetMachineConstants() {
  for (const TSetting& Setting : kSettings)
    SetValue(FSettings, Setting, SettingBar(Setting).Position());
  const TMachineConstants M = MachineConstantsOf(FSettings);
  FBreakdownSlip = M.BreakdownSlip;
  FMagnetizingReactance = M.MagnetizingReactance;
  FLeakageReactance = M.LeakageReactance;
  FVoltage = M.Voltage;
  FStatorResistance = M.StatorResistance;
}

void TForm1::SetScales() {
  FCurrentScale = 13.0f;
  FTorqueScale = 48;
}

void TForm1::RenderFrames() {
  FFrames.clear();
  FFrames.reserve(kFrameCount);
  for (int I = 0; I < kFrameCount; ++I) FFrames.push_back(RenderFrame(I));
}

void TForm1::TrackBar1Change() {
  StartRotation->SetEnabled(false);
  Timer1->SetEnabled(false);
  ResetTimeControls();
  TViewTemporaries Temporaries = NewViewTemporaries();

  FSlip = SlipFromPosition(TrackBar1->Position());
  ShowOperatingPoint(Temporaries);
  StartRotation->SetEnabled(true);
}

TForm1::TViewTemporaries TForm1::NewViewTemporaries() {
  TViewTemporaries Temporaries;
  Temporaries.Section = std::make_unique<TBitmap>();
  Temporaries.Phasor = std::make_unique<TBitmap>();
  Temporaries.Chart = std::make_unique<TBitmap>();
  return Temporaries;
}

void TForm1::ShowOperatingPoint(TViewTemporaries& Temporaries) {
  ComputeOperatingPoint(Real48(FSlip));
  // What the scenes show is set before each view is shown: a shell that draws sharp takes a
  // view's scene when its picture changes.
  FSectionMoment.reset();
  ComposeView(*Image1, *Temporaries.Section, *FSectionBack,
              [this](TCanvas& Canvas) { DrawSectionForeground(Canvas); });
  FPhasorShowsRotor = FSlip != 0;
  ComposeView(*Image2, *Temporaries.Phasor, *FPhasorBack,
              [this](TCanvas& Canvas) { DrawPhasorForeground(Canvas); });
  ComposeChart(*Temporaries.Chart);
  ShowPowerFlow();
}

void TForm1::ShowPowerFlow() {
  const std::unique_ptr<TBitmap> Picture = PowerPicture(PowerFlowOf(*this));
  Image4->Canvas().Draw(0, 0, *Picture);
  Image4->Repaint();
}

void TForm1::ComposeChart(TBitmap& Chart) {
  ComposeView(*Image3, Chart, *FChartBack, [this](TCanvas& Canvas) { DrawChartDot(Canvas); });
}

// A moment of the run-up: the operating point of FSlip and its field traced anew; the
// cross-section as a tick of the rotation shows it, with the field at FieldAngle(FRunUp.Tick)
// and the rotor mark where the run-up has turned it; the phasor diagram and the chart as a slip
// change shows them.
void TForm1::ShowRunUpMoment(TViewTemporaries& Temporaries) {
  ComputeOperatingPoint(Real48(FSlip));
  TraceOperatingPoint();
  const float Angle = FieldAngle(FRunUp.Tick);
  const bool FromRotor = FView == TAnimationView::Rotor;
  const float Turn =
      FromRotor ? static_cast<float>(static_cast<long double>(Angle) - FRunUp.RotorAngle) : 0;
  const TSectionMoment Moment{FromRotor ? Turn : Angle, FromRotor ? 0 : FRunUp.RotorAngle, Angle,
                              FromRotor ? std::optional<float>(Turn) : std::nullopt};
  const std::unique_ptr<TBitmap> Lines = RenderLines(Moment.LinesAngle);
  FSectionMoment = Moment;
  ComposeView(*Image1, *Temporaries.Section, *FSectionBack,
              [&](TCanvas& Canvas) { DrawMovingSection(Canvas, *Lines, Moment); });
  FPhasorShowsRotor = true;
  ComposeView(*Image2, *Temporaries.Phasor, *FPhasorBack,
              [this](TCanvas& Canvas) { DrawPhasorForeground(Canvas); });
  ComposeChart(*Temporaries.Chart);
  ShowPowerFlow();
}

void TForm1::RatedMachineClick() {
  for (const TSetting& Setting : kSettings) SettingBar(Setting).SetPosition(Setting.Rated);
  SettingChange();
}

// As a slip change, with the two backgrounds that depend on the machine made anew first. Every
// bitmap that can fail to be made is made before anything changes. At slip 0, before the slider
// has moved, the views are what start-up shows. The animation's frames are rendered at the next
// click, as after a slip change.
void TForm1::SettingChange() {
  StartRotation->SetEnabled(false);
  Timer1->SetEnabled(false);
  ResetTimeControls();
  auto PhasorBack = NewBitmap(Image2->Width(), Image2->Height());
  auto ChartBack = NewBitmap(Image3->Width(), Image3->Height());
  TViewTemporaries Temporaries = NewViewTemporaries();

  SetMachineConstants();
  UpdateCrossings();
  DrawPhasorBackground(PhasorBack->Canvas());
  DrawChartBackground(ChartBack->Canvas());
  FPhasorBack = std::move(PhasorBack);
  FChartBack = std::move(ChartBack);
  ShowOperatingPoint(Temporaries);
  StartRotation->SetEnabled(true);
  LoadUpdated();
}

void TForm1::StartRotationClick() {
  StartRotation->SetEnabled(false);
  FFrameCounter = 0;
  for (int I = 0; I < kFrameCount; ++I) {
    const std::unique_ptr<TBitmap> Temporary = RenderFrame(I);
    TCanvas& Frame = FFrames[static_cast<std::size_t>(I)]->Canvas();
    Frame.CopyMode = TCopyMode::SrcCopy;
    Frame.Draw(0, 0, *Temporary);
    // On from the first pass, so that a failure in a later pass leaves the frames rendered so
    // far animating; no tick comes before this handler returns, so none shows a frame that is
    // still to be rendered.
    Timer1->SetEnabled(true);
    if (I == 0) TimeControlsUpdated();  // the animation can be paused from here on
  }
}

void TForm1::Timer1Timer() {
  if (FRunUp.State == TRunUpState::Running) {
    RunUpTick();
    return;
  }
  const std::int64_t N = FFrameCounter;
  DrawTick(N);
  FFrameCounter = N + 1;
}

// Seen from the rotor, the lines of a tick are drawn for it alone, at RotorViewAngle(N); where
// the rotor angle is 0 the two views are one, and the stator's picture is drawn, its lines a
// frame's.
TSectionMoment TForm1::TickMoment(std::int64_t N) const {
  const bool FromRotor = FView == TAnimationView::Rotor && RotorAngle(N) != 0;
  const float Turn = FromRotor ? RotorViewAngle(N) : 0;
  return TSectionMoment{FromRotor ? Turn : FrameAngle(static_cast<int>(N % kFrameCount)),
                        FromRotor ? 0 : RotorAngle(N), FieldAngle(N),
                        FromRotor ? std::optional<float>(Turn) : std::nullopt};
}

void TForm1::DrawTick(std::int64_t N) {
  const TSectionMoment Moment = TickMoment(N);
  auto Tick = std::make_unique<TBitmap>();
  const std::unique_ptr<TBitmap> Lines = Moment.Turn ? RenderLines(*Moment.Turn) : nullptr;
  FSectionMoment = Moment;
  ComposeView(*Image1, *Tick, *FSectionBack, [&](TCanvas& Canvas) {
    DrawMovingSection(Canvas, Lines ? *Lines : *FFrames[static_cast<std::size_t>(N % kFrameCount)],
                      Moment);
  });
}

void TForm1::DrawMovingSection(TCanvas& Canvas, const TBitmap& Lines,
                               const TSectionMoment& Moment) {
  Canvas.CopyMode = TCopyMode::SrcAnd;
  Canvas.Draw(kFrameMargin, kFrameMargin, Lines);
  // The rotor's view draws the currents turned by Turn and leaves the vectors as the tick
  // sets them: it changes the picture only.
  FStatorVector = VectorOf(FStatorCurrent, Moment.Angle);
  FRotorVector = VectorOf(FRotorCurrent, Moment.Angle);
  DrawMomentMarks(Canvas, Moment);
}

void TForm1::DrawMomentMarks(TCanvas& Canvas, const TSectionMoment& Moment) const {
  DrawRotorMark(Canvas, Moment.MarkAngle);
  const float Turn = Moment.Turn ? *Moment.Turn : Moment.Angle;
  const TVector Stator = VectorOf(FStatorCurrent, Turn);
  const TVector Rotor = VectorOf(FRotorCurrent, Turn);
  DrawCurrentSheets(Canvas, /*DrawBands=*/false, /*DrawArrows=*/true,
                    static_cast<float>(FSectionCX), static_cast<float>(FSectionCY), kRotorRadius,
                    kBoreRadius, Stator.X, Stator.Y, Rotor.X, Rotor.Y, FColorStatorCurrent,
                    FColorRotorCurrent, FCurrentScale,
                    /*DrawSymbols=*/false);
}

template <class DrawForeground>
void TForm1::ComposeView(TImage& Image, TBitmap& Temporary, const TBitmap& Background,
                         DrawForeground Draw) {
  Temporary.SetHeight(Background.Height());
  Temporary.SetWidth(Background.Width());
  TCanvas& Canvas = Temporary.Canvas();
  Canvas.CopyMode = TCopyMode::SrcCopy;
  Canvas.Draw(0, 0, Background);
  Draw(Canvas);
  Image.Canvas().Draw(0, 0, Temporary);
  Image.Repaint();
}

// The rotor turns at (1 - s) times the field's speed.
long double TForm1::RotorAngle(std::int64_t N) const {
  return (1.0L - FSlip) * N * kPi / kFrameCount;
}

float TForm1::FieldAngle(std::int64_t N) {
  return static_cast<float>(N * (1.0L / kFrameCount) * kPi);
}

TMachineConstants TForm1::Machine() const {
  return TMachineConstants{FVoltage, FMagnetizingReactance, FLeakageReactance, FBreakdownSlip,
                           FStatorResistance};
}

void TForm1::ComputeOperatingPoint(Real48 Slip) {
  const TOperatingPoint Point = ferrodyn::ComputeOperatingPoint(Machine(), Slip);
  FRotorCurrent = Point.RotorCurrent;
  FStatorCurrent = Point.StatorCurrent;
}

void TForm1::RotatePhasor(float A, float B, float Angle, float& X, float& Y) const {
  ferrodyn::RotatePhasor(A, B, Angle, X, Y);
}

// --- Cross-section ---

void TForm1::BuildSectionBackground() {
  FSectionBack = NewBitmap(Image1->Width(), Image1->Height());
  FSectionCX = FSectionBack->Width() / 2;
  FSectionCY = FSectionBack->Height() / 2;
  DrawSectionBackground(FSectionBack->Canvas());
  Image1->Canvas().Draw(0, 0, *FSectionBack);
}

void TForm1::DrawSectionBackground(TCanvas& Canvas) const {
  DrawIronRings(Canvas, FColorStatorIron, FColorRotorIron, kRotorRadius, kBoreRadius,
                kStatorOuterRadius, static_cast<float>(FSectionCX), static_cast<float>(FSectionCY));
}

TArrowTip TForm1::RotorMarkTip(long double Angle) const {
  return TArrowTip{static_cast<float>(FSectionCX + kRotorMarkLength * std::cos(Angle)),
                   static_cast<float>(FSectionCY - kRotorMarkLength * std::sin(Angle))};
}

void TForm1::DrawRotorMark(TCanvas& Canvas, long double Angle) const {
  const TArrowTip Tip = RotorMarkTip(Angle);
  DrawArrow(Canvas, kRotorMarkWidth, FColorRotorMark, static_cast<float>(FSectionCX),
            static_cast<float>(FSectionCY), Tip.X, Tip.Y, 0);
}

void TForm1::DrawSectionForeground(TCanvas& Canvas) {
  DrawSectionMarks(Canvas);
  if (TraceOperatingPoint())
    DrawFieldLines(Canvas, FLines, clBlack, static_cast<float>(FSectionCX),
                   static_cast<float>(FSectionCY), 0);
}

void TForm1::DrawSectionMarks(TCanvas& Canvas) const {
  DrawRotorMark(Canvas, 0);
  const TVector Stator = VectorOf(FStatorCurrent);
  const TVector Rotor = VectorOf(FRotorCurrent);
  DrawCurrentSheets(Canvas, /*DrawBands=*/true, /*DrawArrows=*/true, static_cast<float>(FSectionCX),
                    static_cast<float>(FSectionCY), kRotorRadius, kBoreRadius, Stator.X, Stator.Y,
                    Rotor.X, Rotor.Y, FColorStatorCurrent, FColorRotorCurrent, FCurrentScale,
                    /*DrawSymbols=*/true);
}

bool TForm1::HasField() const {
  return ComplexAbs(FStatorCurrent) > 0 || ComplexAbs(FRotorCurrent) > 0;
}

bool TForm1::TraceOperatingPoint() {
  if (!HasField()) return false;
  FStatorVector = VectorOf(FStatorCurrent, 0);
  FRotorVector = VectorOf(FRotorCurrent, 0);
  SuperposeFields(FField, FSheets, FStatorVector.X, FStatorVector.Y, FRotorVector.X,
                  FRotorVector.Y);
  TraceFieldLines(FLines, FField, FLineSettings);
  return true;
}

std::unique_ptr<TBitmap> TForm1::RenderFrame(int Index) const {
  return RenderLines(FrameAngle(Index));
}

std::unique_ptr<TBitmap> TForm1::RenderLines(float Angle) const {
  auto Frame = NewBitmap(Image1->Width() - 2 * kFrameMargin, Image1->Height() - 2 * kFrameMargin,
                         /*Monochrome=*/true);
  DrawFrameLines(Frame->Canvas(), FLines, Angle);
  return Frame;
}

void TForm1::DrawFrameLines(TCanvas& Canvas, const TFieldLineSet& Lines, float Angle) const {
  DrawFieldLines(Canvas, Lines, clBlack, static_cast<float>(FSectionCX - kFrameMargin),
                 static_cast<float>(FSectionCY - kFrameMargin), Angle);
}

// --- Phasor diagram ---

void TForm1::BuildPhasorBackground() {
  FPhasorBack = NewBitmap(Image2->Width(), Image2->Height());
  FPhasorCX = FPhasorBack->Width() / 2;
  FPhasorCY = FPhasorBack->Height() / 2;
  DrawPhasorBackground(FPhasorBack->Canvas());
  Image2->Canvas().Draw(0, 0, *FPhasorBack);
}

void TForm1::DrawPhasorBackground(TCanvas& Canvas) const {
  if (!FPins.empty()) {
    const TPen Pen = Canvas.Pen;
    Canvas.Pen = TPen{kPinColor, 1};
    for (const TPin& Pin : FPins) {
      const TMachineConstants Constants = MachineConstantsOf(Pin.Settings);
      DrawLocus(Canvas, Constants);
      const TArrowTip Tip = PhasorTipOf(
          ferrodyn::ComputeOperatingPoint(Constants, Real48(PinSlip(Pin))).StatorCurrent);
      DrawConductorOut(Canvas, kPinColor, Tip.X, Tip.Y, kDotRadius);
    }
    Canvas.Pen = Pen;
  }
  DrawLocus(Canvas, Machine());
  // The voltage, drawn at its real part only.
  DrawArrow(Canvas, kPhasorPenWidth, kVoltageColor, static_cast<float>(FPhasorCX),
            static_cast<float>(FPhasorCY),
            static_cast<float>(FPhasorCX + FVoltage.Re.Value() * kVoltageScale),
            static_cast<float>(FPhasorCY), kPhasorHead);
}

TForm1::TPhasorBackgroundInputs TForm1::PhasorBackgroundInputs() const {
  const TMachineConstants M = Machine();
  return TPhasorBackgroundInputs{FPhasorCX,
                                 FPhasorCY,
                                 BitsOf(FCurrentScale),
                                 M.Voltage.Re.GetBytes(),
                                 M.Voltage.Im.GetBytes(),
                                 MachineBits(M),
                                 FPins};
}

// The stator-current locus from slip -5, then -2 to 2 in steps of 0.02.
void TForm1::DrawLocus(TCanvas& Canvas, const TMachineConstants& Constants) const {
  const auto LocusPoint = [&](Real48 Slip) {
    const TComplex Current = ferrodyn::ComputeOperatingPoint(Constants, Slip).StatorCurrent;
    return TPlacedPoint{LocusPixel(Current, FPhasorCX, FPhasorCY, FCurrentScale),
                        LocusPosition(Current, FPhasorCX, FPhasorCY, FCurrentScale)};
  };
  const TPlacedPoint Start = LocusPoint(Real48(-5.0L));
  Canvas.MoveTo(Start.Pixel, Start.At);
  for (int N = -100; N <= 100; ++N) {
    const TPlacedPoint P = LocusPoint(LocusSlip(N));
    Canvas.LineTo(P.Pixel, P.At);
  }
}

TArrowTip TForm1::PhasorTipOf(const TComplex& Current) const {
  return PhasorTip(Current, FPhasorCX, FPhasorCY, FCurrentScale);
}

void TForm1::DrawPhasor(TCanvas& Canvas, const TComplex& Current, TColor Color) const {
  const TArrowTip Tip = PhasorTipOf(Current);
  DrawArrow(Canvas, kPhasorPenWidth, Color, static_cast<float>(FPhasorCX),
            static_cast<float>(FPhasorCY), Tip.X, Tip.Y, kPhasorHead);
}

void TForm1::DrawPhasorForeground(TCanvas& Canvas) const {
  if (FCircleDiagram) DrawCircleDiagram(Canvas);
  if (FPhasorShowsRotor) DrawPhasor(Canvas, FRotorCurrent, FColorRotorCurrent);
  DrawPhasor(Canvas, FStatorCurrent, FColorStatorCurrent);
}

TCircleDiagram TForm1::CircleDiagram() const {
  return CircleDiagramOf(Machine(), FSlip);
}

// The two lines across the picture, the segment from the operating point to the axis across U
// (and to the lines where they lie beyond it), and a diamond where the segment crosses each line,
// in the line's colour.
void TForm1::DrawCircleDiagram(TCanvas& Canvas) const {
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  const TCircleDiagram D = CircleDiagram();
  const auto Place = [this](const TCurrentParts& Current) {
    return PlacedCurrent(Current, FPhasorCX, FPhasorCY, FCurrentScale);
  };
  const auto Line = [&](const TConstructionLine& L, TColor Color) {
    const auto Ends =
        LineAcross(Place(L.From).At, Place(L.To).At, Image2->Width() - 1, Image2->Height() - 1);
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

void TForm1::CircleDiagramChange(bool On) {
  if (FCircleDiagram == On) return;
  auto Temporary = std::make_unique<TBitmap>();
  FCircleDiagram = On;
  ComposeView(*Image2, *Temporary, *FPhasorBack,
              [this](TCanvas& Canvas) { DrawPhasorForeground(Canvas); });
}

// --- Torque chart ---

void TForm1::BuildChartBackground() {
  FChartBack = NewBitmap(Image3->Width(), Image3->Height());
  FChartX0 = kChartX0;
  FChartY0 = FChartBack->Height() / 2;
  DrawChartBackground(FChartBack->Canvas());
  Image3->Canvas().Draw(0, 0, *FChartBack);
}

void TForm1::DrawChartBackground(TCanvas& Canvas) const {
  // Speed axis from slip 2 to slip -1; torque axis at standstill.
  Canvas.MoveTo(FChartX0 - 100, FChartY0);
  Canvas.LineTo(FChartX0 + 50, FChartY0);
  Canvas.MoveTo(FChartX0 - 50, FChartY0 - FTorqueScale);
  Canvas.LineTo(FChartX0 - 50, FChartY0 + FTorqueScale);
  const int Scale = ChartTorqueScale();
  if (!FPins.empty()) {
    const TPen Pen = Canvas.Pen;
    Canvas.Pen = TPen{kPinColor, 1};
    for (const TPin& Pin : FPins) {
      const TMachineConstants Constants = MachineConstantsOf(Pin.Settings);
      DrawTorqueCurve(Canvas, Constants, Scale);
      const TPoint Dot = ChartPoint(Constants, PinSlip(Pin), Scale);
      DrawConductorOut(Canvas, kPinColor, static_cast<float>(Dot.X), static_cast<float>(Dot.Y),
                       kDotRadius);
    }
    Canvas.Pen = Pen;
  }
  DrawTorqueCurve(Canvas, Machine(), Scale);
  if (FStatorResistance != 0) DrawBreakdownMarks(Canvas);
  if (FLoad) DrawLoadOnChart(Canvas);
}

TForm1::TChartBackgroundInputs TForm1::ChartBackgroundInputs() const {
  const TMachineConstants M = Machine();
  return TChartBackgroundInputs{FChartX0,
                                FChartY0,
                                FTorqueScale,
                                FSettings,
                                M.Voltage.Re.GetBytes(),
                                M.Voltage.Im.GetBytes(),
                                MachineBits(M),
                                FPins,
                                FLoad,
                                SlipBits(FCrossings.Stable),
                                SlipBits(FCrossings.Unstable),
                                FColorLoad};
}

// From slip 2 to slip -1: the Kloss curve, or with stator resistance the air-gap power's.
void TForm1::DrawTorqueCurve(TCanvas& Canvas, const TMachineConstants& Constants, int Scale) const {
  const long double Factor = ferrodyn::TorqueFactor(Constants.Voltage);
  const TTorqueCurve Curve = TorqueCurveOf(Constants);
  const float Sk = Constants.BreakdownSlip;
  const auto CurvePoint = [&](float Slip) {
    if (Constants.StatorResistance != 0) {
      const long double Torque = TorqueAt(Curve, Slip);
      return TPlacedPoint{{ChartX(Slip, FChartX0), TorqueRow(Torque, FChartY0, Scale)},
                          {ChartPosition(Slip, FChartX0, FChartY0, FTorqueScale, Sk).X,
                           TorqueRowPosition(Torque, FChartY0, Scale)}};
    }
    return TPlacedPoint{{ChartX(Slip, FChartX0), ChartY(Slip, FChartY0, Scale, Sk, Factor)},
                        ChartPosition(Slip, FChartX0, FChartY0, Scale, Sk, Factor)};
  };
  const TPlacedPoint Start = CurvePoint(2.0f);
  Canvas.MoveTo(Start.Pixel, Start.At);
  for (int N = 100; N >= -50; --N) {
    const TPlacedPoint P = CurvePoint(ChartRunningSlip(N));
    Canvas.LineTo(P.Pixel, P.At);
  }
}

TPoint TForm1::ChartPoint(const TMachineConstants& Constants, float Slip, int Scale) const {
  if (Constants.StatorResistance != 0)
    return TPoint{ChartX(Slip, FChartX0),
                  TorqueRow(TorqueAt(TorqueCurveOf(Constants), Slip), FChartY0, Scale)};
  return TPoint{ChartX(Slip, FChartX0), ChartY(Slip, FChartY0, Scale, Constants.BreakdownSlip,
                                               ferrodyn::TorqueFactor(Constants.Voltage))};
}

int TForm1::ChartTorqueScale() const {
  const auto ScaleFor = [this](const TMachineSettings& Settings) {
    if (!HasStatorLoss(Settings)) return FTorqueScale;
    const double Peak = GeneratorPeakTorque(Settings);
    // Its mark (a diamond of radius 3) whole within the picture's lower half.
    const double Room = FChartY0 - 1 - 3;
    return std::min(FTorqueScale, static_cast<std::int32_t>(std::floor(Room / Peak)));
  };
  int Scale = ScaleFor(FSettings);
  for (const TPin& Pin : FPins) Scale = std::min(Scale, ScaleFor(Pin.Settings));
  return Scale;
}

// Each a diamond of radius 3 about the point, outlined in the curve's black, filled white.
void TForm1::DrawBreakdownMarks(TCanvas& Canvas) const {
  const TPen Pen = Canvas.Pen;
  const TBrush Brush = Canvas.Brush;
  Canvas.Pen = TPen{clBlack, 1};
  Canvas.Brush = TBrush{clWhite};
  const TBreakdown Breakdown = BreakdownOf(TorqueCurve());
  for (const TBreakdownPoint& P : {Breakdown.Motor, Breakdown.Generator}) {
    const int X = ChartX(static_cast<float>(P.Slip), FChartX0);
    const int Y = TorqueRow(P.Torque, FChartY0, ChartTorqueScale());
    const std::array<TPoint, 4> Corners = {TPoint{X + 3, Y}, TPoint{X, Y - 3}, TPoint{X - 3, Y},
                                           TPoint{X, Y + 3}};
    Canvas.Polygon(Corners);
  }
  Canvas.Pen = Pen;
  Canvas.Brush = Brush;
}

long double TForm1::TorqueFactor() const {
  return ferrodyn::TorqueFactor(FVoltage);
}

TTorqueCurve TForm1::TorqueCurve() const {
  return TorqueCurveOf(Machine());
}

TPoint TForm1::ChartDot() const {
  if (FSlip == 0) return TPoint{FChartX0, FChartY0};
  return ChartPoint(Machine(), FSlip, ChartTorqueScale());
}

float TForm1::PinSlip(const TPin& Pin) {
  return SlipFromPosition(Pin.Position);
}

long double TForm1::PinTorque(const TPin& Pin) {
  return TorqueAt(TorqueCurveOf(MachineConstantsOf(Pin.Settings)), PinSlip(Pin));
}

void TForm1::PinClick() {
  if (FPins.size() >= static_cast<std::size_t>(kMaxPins)) return;
  std::vector<TPin> Pins = FPins;
  Pins.push_back(TPin{FSettings, TrackBar1->Position()});
  PinsChange(std::move(Pins));
}

void TForm1::ClearPinsClick() {
  PinsChange({});
}

void TForm1::PinsChange(std::vector<TPin> Pins) {
  if (Pins.size() > static_cast<std::size_t>(kMaxPins)) Pins.resize(kMaxPins);
  if (Pins == FPins) return;
  FPins = std::move(Pins);
  ShowPhasorAndChartAnew();
}

// As a setting's change draws them, without changing the machine: each bitmap made before
// anything is shown.
void TForm1::ShowPhasorAndChartAnew() {
  auto PhasorBack = NewBitmap(Image2->Width(), Image2->Height());
  auto ChartBack = NewBitmap(Image3->Width(), Image3->Height());
  auto Phasor = std::make_unique<TBitmap>();
  auto Chart = std::make_unique<TBitmap>();
  DrawPhasorBackground(PhasorBack->Canvas());
  DrawChartBackground(ChartBack->Canvas());
  FPhasorBack = std::move(PhasorBack);
  FChartBack = std::move(ChartBack);
  ComposeView(*Image2, *Phasor, *FPhasorBack,
              [this](TCanvas& Canvas) { DrawPhasorForeground(Canvas); });
  ComposeChart(*Chart);
}

void TForm1::DrawChartDot(TCanvas& Canvas) const {
  const TPoint Dot = ChartDot();
  DrawConductorOut(Canvas, kDotColor, static_cast<float>(Dot.X), static_cast<float>(Dot.Y),
                   kDotRadius);
}

// --- Scenes ---

TScene TForm1::SceneOf(TPictureView View, double Resolution) const {
  switch (View) {
    case TPictureView::Section:
      return SectionScene(FSectionMoment, Resolution);
    case TPictureView::Phasor:
      return SceneOver(
          FPhasorBackScene, PhasorBackgroundInputs(), *Image2,
          [this](TCanvas& Canvas) { DrawPhasorBackground(Canvas); },
          [this](TCanvas& Canvas) { DrawPhasorForeground(Canvas); });
    case TPictureView::Chart:
      return SceneOver(
          FChartBackScene, ChartBackgroundInputs(), *Image3,
          [this](TCanvas& Canvas) { DrawChartBackground(Canvas); },
          [this](TCanvas& Canvas) { DrawChartDot(Canvas); });
    case TPictureView::Power: {
      TScene Scene = NewScene(Image4->Width(), Image4->Height());
      TSceneCanvas Canvas(Scene);
      DrawPowerFlow(Canvas, PowerFlowOf(*this));
      return Scene;
    }
  }
  return {};
}

TScene TForm1::TickScene(std::int64_t N, double Resolution) const {
  return SectionScene(TickMoment(N), Resolution);
}

// At rest, the background and the foreground drawn over it; at a moment, the background, the
// frame of field lines ANDed in as a monochrome layer, and the marks over them.
TScene TForm1::SectionScene(const std::optional<TSectionMoment>& Moment, double Resolution) const {
  TScene Scene = NewScene(Image1->Width(), Image1->Height());
  TSceneCanvas Canvas(Scene);
  DrawSectionBackground(Canvas);
  // The operating point's lines, or the same traced with a step Resolution times finer, into a
  // set kept for the next scene (some 400 kB: made and cleared once, not at each), and traced
  // again only for another field or step (the rotation's ticks turn the same lines).
  const TFineFieldLineSet* Fine = nullptr;
  if (Resolution > 1) {
    const double Factor = std::min(Resolution, 8.0);
    TFieldLineSettings Settings = FLineSettings;
    Settings.RadialStep = static_cast<float>(FLineSettings.RadialStep / Factor);
    Settings.MaxPoints = std::min(kFineFieldLinePoints,
                                  static_cast<int>(std::ceil(FLineSettings.MaxPoints * Factor)));
    struct TFineLines {
      bool Traced = false;
      TFieldSolution Field;  // the lines' field and settings, bit for bit
      TFieldLineSettings Settings;
      TFineFieldLineSet Lines;
    };
    thread_local const std::unique_ptr<TFineLines> Kept = std::make_unique<TFineLines>();
    if (!Kept->Traced || std::memcmp(&Kept->Field, &FField, sizeof FField) != 0 ||
        std::memcmp(&Kept->Settings, &Settings, sizeof Settings) != 0) {
      TraceFieldLines(Kept->Lines, FField, Settings);
      Kept->Traced = true;
      Kept->Field = FField;
      Kept->Settings = Settings;
    }
    Fine = &Kept->Lines;
  }
  const auto DrawLines = [&](TCanvas& On, float CX, float CY, float Angle) {
    if (Fine)
      DrawFieldLines(On, *Fine, clBlack, CX, CY, Angle);
    else
      DrawFieldLines(On, FLines, clBlack, CX, CY, Angle);
  };
  if (!Moment) {
    DrawSectionMarks(Canvas);
    if (HasField())
      DrawLines(Canvas, static_cast<float>(FSectionCX), static_cast<float>(FSectionCY), 0);
    return Scene;
  }
  TScene Frame = NewScene(Image1->Width() - 2 * kFrameMargin, Image1->Height() - 2 * kFrameMargin,
                          /*Monochrome=*/true);
  TSceneCanvas FrameCanvas(Frame);
  DrawLines(FrameCanvas, static_cast<float>(FSectionCX - kFrameMargin),
            static_cast<float>(FSectionCY - kFrameMargin), Moment->LinesAngle);
  Canvas.CopyMode = TCopyMode::SrcAnd;
  Canvas.DrawScene(kFrameMargin, kFrameMargin, std::move(Frame));
  DrawMomentMarks(Canvas, *Moment);
  return Scene;
}

}  // namespace ferrodyn
