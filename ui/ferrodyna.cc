/*
 * Builds a fixed-size window of three images, a slider, a button and a timer, and computes its
 * starting operating point. The constructor places the controls, runs FormCreate through Dispatch
 * and only then connects the handlers. FormCreate fills the colours, machine constants and scales;
 * ComputeOperatingPoint then reads the constants from the form's fields and leaves the rotor and
 * stator currents there.
 */
#include "ui/ferrodyna.h"

#include <QFont>

#include "model/operatingpoint.h"
#include "platform/qt/dispatch.h"

namespace ferrodyn {

namespace {

// The window's client area and the places of its components, in pixels.
constexpr int kClientWidth = 620;
constexpr int kClientHeight = 406;
constexpr int kFontPixels = 11;

// Red goes into the lowest byte: Rgb(155, 140, 140) gives 0x8C8C9B. Each part must lie in 0..255,
// since a larger one would spill into the next colour's bits.
constexpr TColor Rgb(int R, int G, int B) {
  return static_cast<TColor>(R) | (static_cast<TColor>(G) << 8) | (static_cast<TColor>(B) << 16);
}

}  // namespace

TForm1::TForm1(QWidget* Parent)
    : QWidget(Parent),
      Image1(new TImage(this)),
      Image2(new TImage(this)),
      Image3(new TImage(this)),
      TrackBar1(new TTrackBar(this)),
      StartRotation(new TButton(QStringLiteral("Start Rotation"), this)),
      Timer1(new TTimer(this)) {
  setWindowTitle(QStringLiteral("Ferrodyn"));
  QFont Font(QStringLiteral("Liberation Sans"));
  Font.setStyleHint(QFont::SansSerif);
  Font.setPixelSize(kFontPixels);
  setFont(Font);
  // The controls have absolute places, so the size is fixed; the lowest, Image3, ends at 304 + 100
  // = 404 of 406 pixels.
  setFixedSize(kClientWidth, kClientHeight);
  move(5, 4);

  Image1->setGeometry(24, 0, 300, 300);
  Image2->setGeometry(352, 0, 250, 300);
  Image3->setGeometry(352, 304, 250, 100);

  TrackBar1->setGeometry(24, 336, 150, 45);
  // The range comes before the position, because a Qt slider starts at 0..99 and would clamp -100
  // to 0.
  TrackBar1->SetRange(-200, 100);
  TrackBar1->SetPosition(-100);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setTickInterval(1);
  TrackBar1->setSingleStep(1);
  TrackBar1->setPageStep(2);
  TrackBar1->setFocusPolicy(Qt::StrongFocus);

  StartRotation->setGeometry(216, 336, 75, 25);

  Timer1->SetInterval(10);

  Dispatch([this] { FormCreate(); });

  TrackBar1->OnChange = [this] { TrackBar1Change(); };
  StartRotation->OnClick = [this] { StartRotationClick(); };
  Timer1->OnTimer = [this] { Timer1Timer(); };
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  // 1. Colours.
  FColorRotorIron = Rgb(140, 155, 140);
  FColorRotorCurrent = Rgb(80, 145, 80);
  FColorRotorMark = Rgb(90, 110, 90);
  FColorStatorIron = Rgb(155, 140, 140);
  FColorStatorCurrent = Rgb(145, 80, 80);
  // 2. No tick before the user starts the animation.
  Timer1->SetEnabled(false);
  // 5. Machine constants.
  FBreakdownSlip = 0.2f;
  // These fields must be set before the ComputeOperatingPoint call below, which reads them.
  FMagnetizingReactance = 2.0f;
  FLeakageReactance = 0.2f;
  FVoltage.Re = 2.0L;
  FVoltage.Im = 0.0L;
  // 6. The slider at synchronous speed; a write from the program runs no handler.
  TrackBar1->SetPosition(0);
  // 7. Scales.
  FCurrentScale = 13.0f;
  FTorqueScale = 48;
  // 10. Start-up operating point: slip exactly 0.
  ComputeOperatingPoint(Real48(0.0L));
  // 16.
  FSlip = 0;
}

void TForm1::TrackBar1Change() {}

void TForm1::StartRotationClick() {}

void TForm1::Timer1Timer() {}

void TForm1::ComputeOperatingPoint(Real48 Slip) {
  const TMachineConstants Machine{FVoltage, FMagnetizingReactance, FLeakageReactance,
                                  FBreakdownSlip};
  // Qualified, because the bare name would find this member and not the model's function.
  const TOperatingPoint Point = ferrodyn::ComputeOperatingPoint(Machine, Slip);
  FRotorCurrent = Point.RotorCurrent;
  FStatorCurrent = Point.StatorCurrent;
}

void TForm1::RotatePhasor(float A, float B, float Angle, float& X, float& Y) const {
  ferrodyn::RotatePhasor(A, B, Angle, X, Y);
}

}  // namespace ferrodyn
