#include "window/ferrodyna.h"

#include <algorithm>
#include <cmath>

#include "draw/colors.h"
#include "draw/conductors.h"
#include "field/sheetsolution.h"
#include "field/superposition.h"
#include "field/tracer.h"
#include "model/extended.h"
#include "model/operatingpoint.h"
#include "window/dispatch.h"
#include "window/powerflow.h"
#include "window/powerpicture.h"
#include "words/captions.h"

namespace ferrodyn {

namespace {

constexpr float kIronPermeability = 1000;

// Torque chart.
constexpr int kChartX0 = 150;

// Image's bounds with its top left corner at (Left, Top): its picture's size.
TBounds BoundsOf(TPictureView View, int Left, int Top) {
  return TBounds{Left, Top, PictureOf(View).Width, PictureOf(View).Height};
}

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

// Angle of frame i, i * 2 degrees, as a single; with p pole pairs the field lines turn by a pth
// of that (a division by 1 changes nothing).
float FrameAngle(int Index, int PolePairs) {
  return static_cast<float>(Index * kPi / TForm1::kFrameCount / PolePairs);
}

}  // namespace

TForm1::TForm1()
    : Image1(std::make_unique<TImage>(BoundsOf(TPictureView::Section, 24, 0))),
      Image2(std::make_unique<TImage>(BoundsOf(TPictureView::Phasor, 352, 0))),
      Image3(std::make_unique<TImage>(BoundsOf(TPictureView::Chart, 352, 304))),
      TrackBar1(std::make_unique<TTrackBar>(TBounds{24, 336, 150, 45})),
      StartRotation(
          std::make_unique<TButton>(TBounds{216, 336, 75, 25}, std::string(kStartRotationCaption))),
      Timer1(std::make_unique<TTimer>()),
      SettingBars(NewSettingBars()),
      RatedMachine(std::make_unique<TButton>(TBounds{}, std::string(kRatedMachineCaption))),
      PowerFlowImage(std::make_unique<TImage>(BoundsOf(TPictureView::Power, 0, 0))) {
  TrackBar1->SetRange(kMinPosition, kMaxPosition);
  TrackBar1->SetPosition(-100);
  Timer1->SetInterval(10);
  RatedMachine->Hint = WordsOf("rated-machine").Hint;
  for (const TPictureEntry& Picture : kPictures)
    ImageOf(Picture.View).Hint = WordsOf(Picture.Id).Hint;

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
  DrawForeground(Image2->Canvas(), PhasorSnapshot());  // 11. the stator current alone
  BuildChartBackground();                         // 12
  DrawConductorOut(Image3->Canvas(), kDotColor, static_cast<float>(FChartX0),  // 13. the dot of
                   static_cast<float>(FChartY0), kDotRadius);           // slip 0, no torque formed
  ShowSectionAtRest(Image1->Canvas());            // 14. traces FLines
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
  SolveSheets();
  FLineSettings.MaxRadius = 150.0f;
  FLineSettings.LevelStep = 6.283185e-5f;
  FLineSettings.RadialStep = 3.0f;
  FLineSettings.MaxLines = 35;
  FLineSettings.MaxPoints = 120;
}

// The sheets' field for the machine's pole pairs.
void TForm1::SolveSheets() {
  SolveSheetFields(FSheets, kRotorRadius, kBoreRadius, kStatorOuterRadius, kIronPermeability,
                   PolePairs(FSettings));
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
  if (FSheets.PolePairs != PolePairs(FSettings)) SolveSheets();
}

void TForm1::SetScales() {
  FCurrentScale = 13.0f;
  FTorqueScale = 48;
}

void TForm1::RenderFrames() {
  FFrames.clear();
  FFrames.reserve(kFrameCount);
  const TSectionSnapshot Section = SectionSnapshot(std::nullopt);
  for (int I = 0; I < kFrameCount; ++I)
    FFrames.push_back(SectionLines(Section, FrameAngle(I, PolePairs(FSettings))));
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
              [this](TCanvas& Canvas) { ShowSectionAtRest(Canvas); });
  FPhasorShowsRotor = FSlip != 0;
  ComposePhasor(*Temporaries.Phasor);
  ComposeChart(*Temporaries.Chart);
  ShowPowerFlow();
}

void TForm1::ShowPowerFlow() {
  const std::unique_ptr<TBitmap> Picture = PowerPicture(PowerFlowOf(*this));
  PowerFlowImage->Canvas().Draw(0, 0, *Picture);
  PowerFlowImage->Repaint();
}

void TForm1::ComposePhasor(TBitmap& Phasor) {
  ComposeView(*Image2, Phasor, *FPhasorBack,
              [this](TCanvas& Canvas) { DrawForeground(Canvas, PhasorSnapshot()); });
}

void TForm1::ComposeChart(TBitmap& Chart) {
  ComposeView(*Image3, Chart, *FChartBack,
              [this](TCanvas& Canvas) { DrawForeground(Canvas, ChartSnapshot()); });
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
  const TSectionMoment Moment{OnTheCircle(FromRotor ? Turn : Angle),
                              FromRotor ? 0 : FRunUp.RotorAngle / PolePairs(FSettings), Angle,
                              FromRotor ? std::optional<float>(Turn) : std::nullopt};
  const std::unique_ptr<TBitmap> Lines =
      SectionLines(SectionSnapshot(std::nullopt), Moment.LinesAngle);
  FSectionMoment = Moment;
  ComposeView(*Image1, *Temporaries.Section, *FSectionBack,
              [&](TCanvas& Canvas) { ShowSectionMoment(Canvas, *Lines, Moment); });
  FPhasorShowsRotor = true;
  ComposePhasor(*Temporaries.Phasor);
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
  DrawBackground(PhasorBack->Canvas(), PhasorSnapshot().Background);
  DrawBackground(ChartBack->Canvas(), ChartSnapshot().Background);
  FPhasorBack = std::move(PhasorBack);
  FChartBack = std::move(ChartBack);
  ShowOperatingPoint(Temporaries);
  StartRotation->SetEnabled(true);
  LoadUpdated();
}

void TForm1::StartRotationClick() {
  StartRotation->SetEnabled(false);
  FFrameCounter = 0;
  const TSectionSnapshot Section = SectionSnapshot(std::nullopt);
  for (int I = 0; I < kFrameCount; ++I) {
    const std::unique_ptr<TBitmap> Temporary =
        SectionLines(Section, FrameAngle(I, PolePairs(FSettings)));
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
  ShowTick(N);
  FFrameCounter = N + 1;
}

// Seen from the rotor, the lines of a tick are drawn for it alone, at RotorViewAngle(N); where
// the rotor angle is 0 the two views are one, and the stator's picture is drawn, its lines a
// frame's.
// Off the rated frequency the field turns phi frames' angle a tick, and the stator's view draws
// the lines of a tick at its own angle too.
TSectionMoment TForm1::TickMoment(std::int64_t N) const {
  const bool FromRotor = FView == TAnimationView::Rotor && RotorAngle(N) != 0;
  const float Turn = FromRotor ? RotorViewAngle(N) : 0;
  const float Lines = FromRotor ? OnTheCircle(Turn)
                      : !AtRatedFrequency(FSettings)
                          ? OnTheCircle(FieldAngle(N))
                          : FrameAngle(static_cast<int>(N % kFrameCount), PolePairs(FSettings));
  return TSectionMoment{Lines, FromRotor ? 0 : RotorAngle(N), FieldAngle(N),
                        FromRotor ? std::optional<float>(Turn) : std::nullopt};
}

void TForm1::ShowTick(std::int64_t N) {
  const TSectionMoment Moment = TickMoment(N);
  auto Tick = std::make_unique<TBitmap>();
  const bool OwnLines = Moment.Turn || !AtRatedFrequency(FSettings);
  const std::unique_ptr<TBitmap> Lines =
      OwnLines ? SectionLines(SectionSnapshot(std::nullopt), Moment.LinesAngle) : nullptr;
  FSectionMoment = Moment;
  ComposeView(*Image1, *Tick, *FSectionBack, [&](TCanvas& Canvas) {
    ShowSectionMoment(Canvas, Lines ? *Lines : *FFrames[static_cast<std::size_t>(N % kFrameCount)],
                      Moment);
  });
}

void TForm1::ShowSectionMoment(TCanvas& Canvas, const TBitmap& Lines,
                               const TSectionMoment& Moment) {
  Canvas.CopyMode = TCopyMode::SrcAnd;
  Canvas.Draw(kFrameMargin, kFrameMargin, Lines);
  // The rotor's view draws the currents turned by Turn and leaves the vectors as the tick
  // sets them: it changes the picture only.
  FStatorVector = VectorOf(FStatorCurrent, Moment.Angle);
  FRotorVector = VectorOf(FRotorCurrent, Moment.Angle);
  DrawForeground(Canvas, SectionSnapshot(Moment));
}

template <class TForeground>
void TForm1::ComposeView(TImage& Image, TBitmap& Temporary, const TBitmap& Background,
                         TForeground Draw) {
  Temporary.SetHeight(Background.Height());
  Temporary.SetWidth(Background.Width());
  TCanvas& Canvas = Temporary.Canvas();
  Canvas.CopyMode = TCopyMode::SrcCopy;
  Canvas.Draw(0, 0, Background);
  Draw(Canvas);
  Image.Canvas().Draw(0, 0, Temporary);
  Image.Repaint();
}

// The rotor turns at (1 - s) times the field's speed, which is phi times the rated one (phi is
// exactly 1 at the rated frequency, so the product is the rated one to the bit there).
long double TForm1::ElectricalRotorAngle(std::int64_t N) const {
  return (1.0L - FSlip) * FrequencyRatio(FSettings) * N * kPi / kFrameCount;
}

long double TForm1::RotorAngle(std::int64_t N) const {
  return ElectricalRotorAngle(N) / PolePairs(FSettings);
}

float TForm1::OnTheCircle(float Electrical) const {
  return static_cast<float>(static_cast<long double>(Electrical) / PolePairs(FSettings));
}

float TForm1::FieldAngle(std::int64_t N) const {
  if (!AtRatedFrequency(FSettings))
    return static_cast<float>(N * ToExtended(FrequencyRatio(FSettings) / kFrameCount) * kPi);
  return static_cast<float>(N * (1.0L / kFrameCount) * kPi);
}

TMachineConstants TForm1::Machine() const {
  return TMachineConstants{FVoltage,       FMagnetizingReactance, FLeakageReactance,
                           FBreakdownSlip, FStatorResistance,     FSettings.Frequency};
}

void TForm1::ComputeOperatingPoint(Real48 Slip) {
  const TOperatingPoint Point = ferrodyn::ComputeOperatingPoint(Machine(), Slip);
  FRotorCurrent = Point.RotorCurrent;
  FStatorCurrent = Point.StatorCurrent;
}

void TForm1::RotatePhasor(float A, float B, float Angle, float& X, float& Y) const {
  ferrodyn::RotatePhasor(A, B, Angle, X, Y);
}

// --- The pictures' snapshots ---

TMachineConstants TForm1::PinConstants(const TPin& Pin) {
  return MachineConstantsOf(Pin.Settings);
}

std::vector<TPinnedMachine> TForm1::PinnedMachines() const {
  std::vector<TPinnedMachine> Pins;
  Pins.reserve(FPins.size());
  for (const TPin& Pin : FPins)
    Pins.push_back(TPinnedMachine{PinConstants(Pin), PinSlip(Pin), PolePairs(Pin.Settings)});
  return Pins;
}

TSectionSnapshot TForm1::SectionSnapshot(const std::optional<TSectionMoment>& Moment) const {
  return TSectionSnapshot{FSectionCX,
                          FSectionCY,
                          FCurrentScale,
                          FColorStatorIron,
                          FColorRotorIron,
                          FColorRotorMark,
                          FColorStatorCurrent,
                          FColorRotorCurrent,
                          FStatorCurrent,
                          FRotorCurrent,
                          Moment,
                          FField,
                          FLineSettings,
                          FLines,
                          PolePairs(FSettings)};
}

TPhasorSnapshot TForm1::PhasorSnapshot() const {
  return TPhasorSnapshot{
      TPhasorBackground{FPhasorCX, FPhasorCY, FCurrentScale, Machine(), PinnedMachines()},
      FSlip,
      FStatorCurrent,
      FRotorCurrent,
      FColorStatorCurrent,
      FColorRotorCurrent,
      FPhasorShowsRotor,
      FCircleDiagram};
}

// The settings the chart is drawn with are derived here: the scale every curve is drawn at
// (ChartTorqueScale) and, in the machine's constants, whether there is stator resistance.
TChartSnapshot TForm1::ChartSnapshot() const {
  return TChartSnapshot{TChartBackground{FChartX0, FChartY0, FTorqueScale, ChartTorqueScale(),
                                         Machine(), PinnedMachines(), FLoad, FCrossings, FColorLoad,
                                         RatedSynchronousRpm(FSettings), PolePairs(FSettings)},
                        FSlip};
}

TImage& TForm1::ImageOf(TPictureView View) const {
  switch (View) {
    case TPictureView::Section:
      break;
    case TPictureView::Phasor:
      return *Image2;
    case TPictureView::Chart:
      return *Image3;
    case TPictureView::Power:
      return *PowerFlowImage;
  }
  return *Image1;
}

// --- Cross-section ---

void TForm1::BuildSectionBackground() {
  FSectionBack = NewBitmap(Image1->Width(), Image1->Height());
  FSectionCX = FSectionBack->Width() / 2;
  FSectionCY = FSectionBack->Height() / 2;
  DrawBackground(FSectionBack->Canvas(), SectionSnapshot(std::nullopt));
  Image1->Canvas().Draw(0, 0, *FSectionBack);
}

TArrowTip TForm1::RotorMarkTip(long double Angle) const {
  return ferrodyn::RotorMarkTip(FSectionCX, FSectionCY, Angle);
}

// The field is traced before the marks are drawn: they read only the currents.
void TForm1::ShowSectionAtRest(TCanvas& Canvas) {
  TraceOperatingPoint();
  DrawForeground(Canvas, SectionSnapshot(std::nullopt));
}

bool TForm1::TraceOperatingPoint() {
  if (!HasField(FStatorCurrent, FRotorCurrent)) return false;
  FStatorVector = VectorOf(FStatorCurrent, 0);
  FRotorVector = VectorOf(FRotorCurrent, 0);
  SuperposeFields(FField, FSheets, FStatorVector.X, FStatorVector.Y, FRotorVector.X,
                  FRotorVector.Y);
  TraceFieldLines(FLines, FField, FLineSettings);
  return true;
}

// --- Phasor diagram ---

void TForm1::BuildPhasorBackground() {
  FPhasorBack = NewBitmap(Image2->Width(), Image2->Height());
  FPhasorCX = FPhasorBack->Width() / 2;
  FPhasorCY = FPhasorBack->Height() / 2;
  DrawBackground(FPhasorBack->Canvas(), PhasorSnapshot().Background);
  Image2->Canvas().Draw(0, 0, *FPhasorBack);
}

TArrowTip TForm1::PhasorTipOf(const TComplex& Current) const {
  return PhasorTip(Current, FPhasorCX, FPhasorCY, FCurrentScale);
}

TCircleDiagram TForm1::CircleDiagram() const {
  return CircleDiagramOf(Machine(), FSlip);
}

void TForm1::CircleDiagramChange(bool On) {
  if (FCircleDiagram == On) return;
  auto Temporary = std::make_unique<TBitmap>();
  FCircleDiagram = On;
  ComposePhasor(*Temporary);
}

// --- Torque chart ---

void TForm1::BuildChartBackground() {
  FChartBack = NewBitmap(Image3->Width(), Image3->Height());
  FChartX0 = kChartX0;
  FChartY0 = FChartBack->Height() / 2;
  DrawBackground(FChartBack->Canvas(), ChartSnapshot().Background);
  Image3->Canvas().Draw(0, 0, *FChartBack);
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

long double TForm1::TorqueFactor() const {
  return ferrodyn::TorqueFactor(FVoltage);
}

TTorqueCurve TForm1::TorqueCurve() const {
  return TorqueCurveOf(Machine());
}

TPoint TForm1::ChartDot() const {
  return ChartDotOf(ChartSnapshot());
}

float TForm1::PinSlip(const TPin& Pin) {
  return SlipFromPosition(Pin.Position);
}

long double TForm1::PinTorque(const TPin& Pin) {
  return TorqueAt(TorqueCurveOf(PinConstants(Pin)), PinSlip(Pin));
}

void TForm1::PinClick() {
  if (FPins.size() >= static_cast<std::size_t>(kMaxPins)) return;
  std::vector<TPin> Pins = FPins;
  Pins.push_back(TPin{Effective(FSettings), TrackBar1->Position()});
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
  DrawBackground(PhasorBack->Canvas(), PhasorSnapshot().Background);
  DrawBackground(ChartBack->Canvas(), ChartSnapshot().Background);
  FPhasorBack = std::move(PhasorBack);
  FChartBack = std::move(ChartBack);
  ComposePhasor(*Phasor);
  ComposeChart(*Chart);
}

// --- Scenes ---

TScene TForm1::SceneOf(TPictureView View, double Resolution, bool Words) const {
  switch (View) {
    case TPictureView::Section:
      return SectionScene(SectionSnapshot(FSectionMoment), Resolution, Words);
    case TPictureView::Phasor:
      return PhasorScene(PhasorSnapshot(), Words);
    case TPictureView::Chart:
      return ChartScene(ChartSnapshot(), Words);
    case TPictureView::Power:
      return PowerScene(PowerFlowOf(*this), Words);
  }
  return {};
}

TScene TForm1::TickScene(std::int64_t N, double Resolution) const {
  return SectionScene(SectionSnapshot(TickMoment(N)), Resolution);
}

}  // namespace ferrodyn
