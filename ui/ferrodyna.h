// TForm1: the one window of the program. It holds all state (machine constants, the present
// operating point, the field model, the views' backgrounds and the animation frames) and the
// four handlers: start-up, slip change, button click and timer tick.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "field/fieldrecords.h"
#include "model/complexs.h"
#include "platform/canvas.h"
#include "platform/qt/bitmap.h"
#include "platform/qt/controls.h"

namespace ferrodyn {

// A current phasor as drawn: real and imaginary part as singles.
struct TVector {
  float X = 0;
  float Y = 0;
};

class TForm1 : public QWidget {
 public:
  // Builds the components at their places, then runs FormCreate (errors in it are reported and
  // the window still comes up).
  explicit TForm1(QWidget* Parent = nullptr);
  ~TForm1() override;

  // Components, owned by the window.
  TImage* Image1;          // cross-section, 300 x 300
  TImage* Image2;          // phasor diagram, 250 x 300
  TImage* Image3;          // torque-slip chart, 250 x 100
  TTrackBar* TrackBar1;    // slip control, -200 .. 100
  TButton* StartRotation;  // starts the animation
  TTimer* Timer1;          // clock of the animation, 10 ms

  // Handlers.
  void FormCreate();
  void TrackBar1Change();
  void StartRotationClick();
  void Timer1Timer();

  // Sets FRotorCurrent, then FStatorCurrent, for the given slip.
  void ComputeOperatingPoint(Real48 Slip);
  // X + jY := (A + jB) turned by Angle radians counter-clockwise.
  void RotatePhasor(float A, float B, float Angle, float& X, float& Y) const;

  // State. Only the handlers write it; tests and tools read it.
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
};

}  // namespace ferrodyn
