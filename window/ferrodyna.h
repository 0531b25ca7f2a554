// TForm1: the one window of the program. It holds all state (the machine's settings and
// constants, the present operating point, the field model, the views' backgrounds, the animation
// frames, the load, the run-up and the time controls) and the handlers that change it: start-up,
// the slip change, the button's click and the timer's tick, and those of the settings, the load
// and the time controls. No toolkit: a shell shows its components and raises their events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "field/fieldrecords.h"
#include "machine/load.h"
#include "machine/runup.h"
#include "machine/settings.h"
#include "machine/torque.h"
#include "model/complexs.h"
#include "model/operatingpoint.h"
#include "raster/bitmap.h"
#include "raster/canvas.h"
#include "scene/scene.h"
#include "window/animation.h"
#include "window/chartpicture.h"
#include "window/components.h"
#include "window/phasorpicture.h"
#include "window/pictures.h"
#include "window/sectionpicture.h"
#include "window/snapshot.h"
#include "window/viewgeometry.h"

namespace ferrodyn {

// The window's state. Only TForm1's handlers write it; a shell, a tool or a test reads it
// through TForm1::State().
struct TForm1State {
  std::int32_t FSectionCX = 0;
  std::int32_t FSectionCY = 0;
  std::int32_t FPhasorCX = 0;
  std::int32_t FPhasorCY = 0;
  std::int32_t FChartX0 = 0;
  std::int32_t FChartY0 = 0;
  std::unique_ptr<TBitmap> FSectionBack;
  std::unique_ptr<TBitmap> FPhasorBack;
  std::unique_ptr<TBitmap> FChartBack;
  TSheetSolution FSheets;
  TFieldLineSettings FLineSettings;
  TFieldSolution FField;
  TFieldLineSet FLines;
  TVector FStatorVector;
  TVector FRotorVector;
  float FSlip = 0;
  // The settings in effect: what the machine's constants were last set from.
  TMachineSettings FSettings;
  float FBreakdownSlip = 0;
  float FMagnetizingReactance = 0;
  float FLeakageReactance = 0;
  TComplex FStatorCurrent;
  TComplex FRotorCurrent;
  TComplex FVoltage;
  float FCurrentScale = 0;
  std::int32_t FTorqueScale = 0;
  std::vector<std::unique_ptr<TBitmap>> FFrames;
  // Ticks since the animation started; 64 bits so it never wraps in practice.
  std::int64_t FFrameCounter = 0;
  TColor FColorRotorIron = 0;
  TColor FColorStatorIron = 0;
  TColor FColorRotorMark = 0;
  TColor FColorRotorCurrent = 0;
  TColor FColorStatorCurrent = 0;
  TColor FColorLoad = 0;  // the load's characteristic and its crossings in the chart
  // The load in effect (empty: none) and its crossings with the present torque curve, kept
  // up to date by LoadChange and the settings' handlers; the run-up since the last slip change.
  std::optional<TLoad> FLoad;
  TLoadCrossings FCrossings;
  TRunUp FRunUp;
  // The time controls (window/animation.h).
  bool FPaused = false;
  int FSpeed = 0;  // index into kAnimationSpeeds
  TAnimationView FView = TAnimationView::Stator;
  // What the cross-section shows: a moment of the turning field (a tick, a run-up's moment), or,
  // empty, the operating point at rest; and whether the phasor diagram shows the rotor current.
  std::optional<TSectionMoment> FSectionMoment;
  bool FPhasorShowsRotor = false;
  // R1, from the settings like the other constants.
  float FStatorResistance = 0;
  // Whether the phasor diagram shows the circle diagram's construction (CircleDiagram()).
  bool FCircleDiagram = false;
  // The machines kept for comparison, at most kMaxPins, in the order they were pinned.
  std::vector<TPin> FPins;
};

class TForm1 : private TForm1State {
 public:
  // The window's caption, and its client area in pixels, where the components stand.
  static constexpr const char* kCaption = "Ferrodyn";
  static constexpr int kClientWidth = 620;
  static constexpr int kClientHeight = 406;
  // The pictures' colours and the stator's outer radius in the cross-section, pixels about
  // (FSectionCX, FSectionCY), as the pictures draw them (window/phasorpicture.h,
  // window/chartpicture.h, window/snapshot.h, window/sectionpicture.h).
  static constexpr TColor kVoltageColor = ferrodyn::kVoltageColor;
  static constexpr TColor kDotColor = ferrodyn::kDotColor;
  static constexpr TColor kPowerLineColor = ferrodyn::kPowerLineColor;
  static constexpr TColor kTorqueLineColor = ferrodyn::kTorqueLineColor;
  static constexpr TColor kSegmentColor = ferrodyn::kSegmentColor;
  static constexpr TColor kPinColor = ferrodyn::kPinColor;
  static constexpr float kStatorOuterRadius = ferrodyn::kStatorOuterRadius;
  // The animation: kFrameCount frames of 2 degrees cover half a turn; the field turns
  // pi / kFrameCount a tick.
  static constexpr int kFrameCount = 90;

  // Builds the components at their places, then runs FormCreate through Dispatch, as the
  // platform does before the window is first shown. An error in it is reported; Created() then
  // says the window has no pictures to show.
  TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  ~TForm1();
  [[nodiscard]] bool Created() const { return FCreated; }
  // The state, read-only.
  [[nodiscard]] const TForm1State& State() const noexcept { return *this; }
  // The next tick of the clock shows tick N, as if the clock had run the ticks before it: a
  // picture of the rotation depends on its tick's number alone. The exporter records from there.
  void SkipToTick(std::int64_t N) noexcept { FFrameCounter = N; }

  // The TImage that shows View.
  [[nodiscard]] TImage& ImageOf(TPictureView View) const;

  // Components, owned by the window.
  const std::unique_ptr<TImage> Image1;          // cross-section, 300 x 300
  const std::unique_ptr<TImage> Image2;          // phasor diagram, 250 x 300
  const std::unique_ptr<TImage> Image3;          // torque-slip chart, 250 x 100
  const std::unique_ptr<TTrackBar> TrackBar1;    // slip control, -200 .. 100
  const std::unique_ptr<TButton> StartRotation;  // starts the animation
  const std::unique_ptr<TTimer> Timer1;          // clock of the animation, 10 ms
  // The machine's settings, a slider each in the order of kSettings (machine/settings.h), outside
  // the client area: each shell places them in its own panel.
  const std::array<std::unique_ptr<TTrackBar>, kSettingCount> SettingBars;
  const std::unique_ptr<TButton> RatedMachine;  // the settings back to the rated machine's
  // The power flow of the operating point shown (window/powerpicture.h), 250 x 100, outside the
  // client area like the settings.
  const std::unique_ptr<TImage> PowerFlowImage;
  // The slider of Setting.
  [[nodiscard]] TTrackBar& SettingBar(const TSetting& Setting) const;

  // Handlers.
  void FormCreate();
  void TrackBar1Change();
  void StartRotationClick();
  void Timer1Timer();
  // A setting's slider moved: the machine's constants, the phasor and chart backgrounds and the
  // three views are made anew for the present slip, as if the window had started with the
  // settings and the slider had then been moved as it was. A running animation stops.
  void SettingChange();
  // Every setting back to the rated machine's.
  void RatedMachineClick();
  // The circle diagram's construction shown over the phasor diagram, or not: the phasor diagram
  // is drawn again; nothing else changes (a running animation and a run-up go on).
  void CircleDiagramChange(bool On);
  // The construction at the operating point shown (machine/circlediagram.h), whether it is shown
  // or not.
  [[nodiscard]] TCircleDiagram CircleDiagram() const;
  // Pins: the present machine (its settings and the slider's position) kept for comparison, while
  // fewer than kMaxPins are; all of them taken away; or the pins made Pins (the first kMaxPins).
  // The phasor diagram and the chart are drawn anew; nothing else changes (a running animation
  // and a run-up go on).
  void PinClick();
  void ClearPinsClick();
  void PinsChange(std::vector<TPin> Pins);
  // A pin's machine's constants; its operating point: its slip, from its position, and its
  // torque there.
  [[nodiscard]] static TMachineConstants PinConstants(const TPin& Pin);
  [[nodiscard]] static float PinSlip(const TPin& Pin);
  [[nodiscard]] static long double PinTorque(const TPin& Pin);

  // Where the rotor-position mark ends at rotor angle Angle (radians, counter-clockwise): 48
  // pixels from the centre, as singles.
  [[nodiscard]] TArrowTip RotorMarkTip(long double Angle) const;
  // The rotor angle at tick N, electrically: (1 - FSlip) * N * pi / 90, in extended precision;
  // off the rated frequency (1 - FSlip) * phi * N * pi / 90. The rotor mark's angle is that over
  // the pole pairs p (the rotor turns at (1 - s) n_s).
  [[nodiscard]] long double ElectricalRotorAngle(std::int64_t N) const;
  [[nodiscard]] long double RotorAngle(std::int64_t N) const;
  // The field angle at tick N, the electrical angle the current arrows turn by: N * (1/90) * pi
  // as a single; off the rated frequency N * (phi/90) * pi.
  [[nodiscard]] float FieldAngle(std::int64_t N) const;
  // An electrical angle as the machine's circle turns by it, over the pole pairs p, rounded
  // once to a single: the field lines' turn (Electrical itself with two poles).
  [[nodiscard]] float OnTheCircle(float Electrical) const;

  // The tip handed to DrawArrow for a current phasor in the phasor diagram.
  [[nodiscard]] TArrowTip PhasorTipOf(const TComplex& Current) const;
  // The factor of the torque at the present voltage: (Re U / 2)^2, 1 at the rated voltage.
  [[nodiscard]] long double TorqueFactor() const;
  // The torque curve of the present machine (machine/torque.h).
  [[nodiscard]] TTorqueCurve TorqueCurve() const;
  // The torque chart's pixels per rated breakdown torque: FTorqueScale, or with stator
  // resistance the whole pixels that keep the generator's larger breakdown torque (up to 1.44
  // at the rated voltage) and its mark within the picture: a step of the stator resistance
  // shrinks the curve a little, never by a jump. With pins, the least of theirs and the present
  // machine's, so that every curve is drawn at the same scale.
  [[nodiscard]] int ChartTorqueScale() const;

  // The centre of the torque chart's operating-point dot for FSlip. Slip 0 is only seen right
  // after start-up, whose dot stands at synchronous speed and zero torque (FChartX0, FChartY0).
  [[nodiscard]] TPoint ChartDot() const;

  // The machine's constants as the model takes them.
  [[nodiscard]] TMachineConstants Machine() const;
  // Sets FRotorCurrent, then FStatorCurrent, for the given slip.
  void ComputeOperatingPoint(Real48 Slip);
  // X + jY := (A + jB) turned by Angle radians counter-clockwise.
  void RotatePhasor(float A, float B, float Angle, float& X, float& Y) const;

  // --- A load on the shaft, and the run-up (window/load.cc) ---
  // Handlers, run through Dispatch by the shells like the others.
  // The load becomes Load (empty: none; a torque outside kMinLoad .. kMaxLoad is kept within
  // it): the chart's background is drawn anew with the load's characteristic and crossings, and
  // the chart shown again; the other views, the animation and a run-up go on as they were.
  void LoadChange(std::optional<TLoad> Load);
  // Moves the slider to the position nearest LoadPoint() and runs the slip change, as a user's
  // move; nothing when there is no load point.
  void GoToLoadPointClick();
  // Starts the machine from standstill under the load (none: unloaded); each tick of the clock
  // then advances it by kRunUpStep until it settles, stalls or runs away (machine/runup.h). A
  // running animation stops.
  void RunUpClick();
  // The stable crossing the machine runs at under the load: of FCrossings.Stable, the one
  // nearest the present slip. Empty without a load or without a stable crossing.
  [[nodiscard]] std::optional<double> LoadPoint() const;
  // Set by a shell: called when the load, its crossings or the run-up's state changed.
  TNotifyEvent OnLoadUpdate;

  // --- Time in the animation and the rotor's view (window/animation.cc) ---
  // Handlers, run through Dispatch by the shells like the others. None draws more than one
  // tick's picture; none renders the frames.
  // Running: stops the clock and keeps the picture. Paused: the clock goes on from the next tick.
  // Otherwise nothing.
  void PauseClick();
  // Paused: shows the next tick, as the clock would have.
  void StepForwardClick();
  // Paused: shows the tick before the one shown; nothing at tick 0 or before the first tick.
  void StepBackClick();
  // The clock's interval becomes kAnimationSpeeds[Index]'s; an index out of range is ignored.
  void SpeedChange(int Index);
  // The view of the ticks to come; paused, the tick shown is drawn again in it.
  void ViewChange(TAnimationView View);
  // The electrical angle the rotor's view turns the current arrows by at tick N (the field lines
  // by its pth): FieldAngle(N) - ElectricalRotorAngle(N), formed in extended precision and
  // rounded once to a single.
  [[nodiscard]] float RotorViewAngle(std::int64_t N) const;
  // Set by a shell: called when what TimeControlsOf gives may have changed.
  TNotifyEvent OnTimeControlsUpdate;

  // --- The pictures as scenes, for sharp pictures, SVG and PDF ---
  // How a shell draws sharp: after each handler that changed a view (its TImage changes with
  // it: Repaint), it takes SceneOf(View, Scale), Scale the view's device pixels per picture
  // pixel (0.5 .. 8, the layout's size times the device pixel ratio), and shows
  // Render(Scene, Scale) (scene/sharp.h): the same pixels in every shell. A tick of the rotation
  // (the stator's view or the rotor's, as FView says) and a run-up's moment change Image1 like
  // any handler, so SceneOf(Section) follows them; TickScene(N) gives tick N ahead of the clock.
  // The window's picture is WindowScene (state/windowpicture.h), an SVG Svg(Scene)
  // (scene/svg.h). With "exact pixels" a shell shows the TImages as now: these leave them and
  // the handlers' work alone, and replayed exactly (ExactPicture) a scene at resolution 1 is
  // its TImage's picture byte for byte.
  //
  // The scene of the picture View shows now. Resolution above 1 (at most 8) traces the field
  // lines again with the radial step divided by it, for a picture drawn at that scale: their
  // pixels are then no longer the exact picture's, their curves are smooth.
  // Words: the picture's words (axes, names, values) in the language of SetLanguage, which only
  // the sharp pictures, SVG and PDF draw; the "Labels" toggle takes them away.
  [[nodiscard]] TScene SceneOf(TPictureView View, double Resolution = 1, bool Words = true) const;
  // The cross-section at tick N of the rotation, in the present view (stator or rotor), as
  // the clock would show it.
  [[nodiscard]] TScene TickScene(std::int64_t N, double Resolution = 1) const;
  // The moment tick N shows.
  [[nodiscard]] TSectionMoment TickMoment(std::int64_t N) const;

 private:
  friend struct TForm1Access;  // tests/support/formaccess.h: tests that set a state directly

  // The picture of tick N into Image1; the current vectors turned by FieldAngle(N). The counter
  // is the caller's.
  void ShowTick(std::int64_t N);
  // A slip change: running at 1x, not paused; the view is kept. A run-up ends where it is.
  void ResetTimeControls();
  // The run-up's tick: one step of the mechanical equation, then the three views at the new
  // slip; ends the run-up where it settles.
  void RunUpTick();
  // The crossings of FLoad (none when off) with the present torque curve.
  void UpdateCrossings();
  void LoadUpdated() const;
  void TimeControlsUpdated() const;

  bool FCreated = false;  // FormCreate ran to its end

  // The steps of FormCreate that set constants.
  void SetColours();
  void SetFieldModel();
  void SolveSheets();
  void SetMachineConstants();
  void SetScales();
  // The 90 frames, made anew from FLines.
  void RenderFrames();
  // The temporaries a redraw of the three views goes through, made by each handler before it
  // changes anything; a failure making a later one frees those already made.
  struct TViewTemporaries {
    std::unique_ptr<TBitmap> Section;
    std::unique_ptr<TBitmap> Phasor;
    std::unique_ptr<TBitmap> Chart;
  };
  [[nodiscard]] static TViewTemporaries NewViewTemporaries();
  // The operating point of FSlip, computed and shown in the three views through the
  // temporaries. At FSlip 0 (start-up) no rotor phasor is drawn.
  void ShowOperatingPoint(TViewTemporaries& Temporaries);
  // PowerFlowImage drawn anew for the present operating point.
  void ShowPowerFlow();
  // The phasor diagram through its temporary: the foreground over FPhasorBack.
  void ComposePhasor(TBitmap& Phasor);
  // The chart of FSlip through its temporary: the dot over FChartBack.
  void ComposeChart(TBitmap& Chart);
  // The run-up's present moment in the three views, through the three temporaries.
  void ShowRunUpMoment(TViewTemporaries& Temporaries);
  // The operating point at rest onto Canvas, which holds the cross-section's iron: its field
  // traced (TraceOperatingPoint), then the marks and the field lines.
  void ShowSectionAtRest(TCanvas& Canvas);
  // A moment of the turning field onto Canvas, which holds the cross-section's iron: Lines (a
  // monochrome picture of a frame's size) ANDed in, the vectors set to the currents turned by
  // Angle, and the moment's marks.
  void ShowSectionMoment(TCanvas& Canvas, const TBitmap& Lines, const TSectionMoment& Moment);
  // FStatorVector and FRotorVector from the present currents, and FField and FLines traced for
  // them; nothing while both currents are 0, and then false.
  bool TraceOperatingPoint();

  // One redraw of a view: Temporary takes Background's size and picture, Draw(canvas) paints the
  // changing parts over it, and the finished picture goes onto Image in one copy and is shown.
  template <class TForeground>
  void ComposeView(TImage& Image, TBitmap& Temporary, const TBitmap& Background, TForeground Draw);

  // The backgrounds, drawn once at start-up (the phasor diagram's and the chart's again when
  // what they are drawn from changes); each view's geometry is set from its background's size.
  void BuildSectionBackground();
  void BuildPhasorBackground();
  void BuildChartBackground();
  // The phasor diagram and the chart drawn anew, with their backgrounds, as they are now.
  void ShowPhasorAndChartAnew();

  // What the pictures are drawn from (window/snapshot.h), as the state holds it now: the
  // cross-section at Moment (empty: at rest), with the field lines last traced; the phasor
  // diagram; the chart, with the settings it is drawn with derived here; the pins' machines.
  [[nodiscard]] TSectionSnapshot SectionSnapshot(const std::optional<TSectionMoment>& Moment) const;
  [[nodiscard]] TPhasorSnapshot PhasorSnapshot() const;
  [[nodiscard]] TChartSnapshot ChartSnapshot() const;
  [[nodiscard]] std::vector<TPinnedMachine> PinnedMachines() const;
};

}  // namespace ferrodyn
