// The window driven through its handlers as a shell drives it: start-up, slider moves, the
// button and timer ticks, and what the window does when a bitmap cannot be allocated.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "field/fieldlinedrawing.h"
#include "model/operatingpoint.h"
#include "window/dispatch.h"
#include "tests/support/formaccess.h"
#include "tests/support/userinput.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

constexpr TColor kRed = 0x0000FF;

// Black pixels in the air gap just outside the rotor surface, where the rotor's band lies.
int BlackInRotorBand(const TBitmap& Picture) {
  int Count = 0;
  for (int Y = 95; Y <= 205; ++Y)
    for (int X = 95; X <= 205; ++X) {
      const double R = std::hypot(X - 150.0, Y - 150.0);
      if (R > 50.5 && R < 52.5 && Picture.Pixel(X, Y) == clBlack) ++Count;
    }
  return Count;
}

// Collects error reports instead of showing message boxes.
class ReportCollector {
 public:
  ReportCollector()
      : FOld(SetErrorReporter([this](const std::string& M) { Reports.push_back(M); })) {}
  ~ReportCollector() { SetErrorReporter(FOld); }
  std::vector<std::string> Reports;

 private:
  TErrorReporter FOld;
};

TEST(Window, StartUpShowsSlipZero) {
  TForm1 Form;
  EXPECT_EQ(Form.State().FSlip, 0.0f);
  EXPECT_EQ(Form.State().FStatorCurrent.Im.Value(), -1.0L);
  EXPECT_EQ(Form.State().FRotorCurrent.Re.Value(), 0.0L);
  EXPECT_EQ(Form.State().FRotorCurrent.Im.Value(), 0.0L);
  EXPECT_EQ(Form.State().FStatorVector.X, 0.0f);
  EXPECT_EQ(Form.State().FStatorVector.Y, -1.0f);
  EXPECT_EQ(Form.State().FRotorVector.X, 0.0f);
  EXPECT_EQ(Form.State().FRotorVector.Y, 0.0f);
  EXPECT_EQ(Form.State().FFrameCounter, 0);
  EXPECT_EQ(Form.State().FFrames.size(), 90u);
  EXPECT_GT(Form.State().FLines.Count, 0);
  EXPECT_EQ((std::vector<int>{Form.State().FSectionCX, Form.State().FSectionCY, Form.State().FPhasorCX, Form.State().FPhasorCY,
                              Form.State().FChartX0, Form.State().FChartY0}),
            (std::vector<int>{150, 150, 125, 150, 150, 50}));
  // The chart's dot at synchronous speed and zero torque.
  EXPECT_EQ(Form.Image3->Picture().Pixel(150, 50), kRed);
  // Only the stator phasor: its head at (125, 163); no rotor arrow anywhere.
  const TBitmap& Phasor = Form.Image2->Picture();
  EXPECT_EQ(Phasor.Pixel(125, 162), Form.State().FColorStatorCurrent);
  int RotorPixels = 0;
  for (int Y = 0; Y < Phasor.Height(); ++Y)
    for (int X = 0; X < Phasor.Width(); ++X)
      RotorPixels += Phasor.Pixel(X, Y) == Form.State().FColorRotorCurrent;
  EXPECT_EQ(RotorPixels, 0);
  // Backgrounds: the iron with a white air gap and corners; the locus and the voltage arrow.
  EXPECT_EQ(Form.State().FSectionBack->Pixel(150, 150), Form.State().FColorRotorIron);
  EXPECT_EQ(Form.State().FSectionBack->Pixel(150, 70), Form.State().FColorStatorIron);
  EXPECT_EQ(Form.State().FSectionBack->Pixel(150, 95), clWhite);
  EXPECT_EQ(Form.State().FSectionBack->Pixel(2, 2), clWhite);
  for (const TPoint P : {TPoint{120, 293}, TPoint{60, 228}, TPoint{190, 228}, TPoint{138, 292}})
    EXPECT_EQ(Form.State().FPhasorBack->Pixel(P.X, P.Y), clBlack) << P.X << "," << P.Y;
  EXPECT_EQ(Form.State().FPhasorBack->Pixel(200, 150), 0xFF0000u);
  EXPECT_EQ(Form.State().FChartBack->Pixel(50, 40), clBlack);
  EXPECT_EQ(Form.State().FChartBack->Pixel(140, 2), clBlack);
  EXPECT_EQ(Form.State().FChartBack->Pixel(100, 98), clBlack);
}

TEST(Window, SlipChangeRedrawsAllThreeViews) {
  TForm1 Form;
  struct Case {
    int Position;
    float Slip;
    TPoint Dot, RotorTip, StatorTip;
  };
  const Case Cases[] = {
      {-100, 1.0f, {100, 32}, {100, 25}, {150, 288}},
      {-20, 0.2f, {140, 2}, {60, 85}, {190, 228}},
      {20, -0.2f, {160, 98}, {190, 85}, {60, 228}},
      {-3, 0.03f, {149, 36}, {}, {}},
      {-5, 0.05f, {147, 27}, {}, {}},
      {-25, 0.25f, {138, 3}, {}, {}},
      {25, -0.25f, {162, 97}, {}, {}},
      {-75, 0.75f, {112, 26}, {}, {}},
      {-200, 2.0f, {50, 40}, {}, {}},
      {100, -1.0f, {200, 68}, {}, {}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Position);
    MoveSlider(Form, C.Position);
    EXPECT_EQ(Form.State().FSlip, C.Slip);
    EXPECT_TRUE(Form.StartRotation->Enabled());
    EXPECT_FALSE(Form.Timer1->Enabled());
    EXPECT_EQ(Form.Image3->Picture().Pixel(C.Dot.X, C.Dot.Y), kRed);
    // The old dot is gone: the chart is drawn on a fresh copy of its background.
    if (C.Dot.X != 150) {
      EXPECT_NE(Form.Image3->Picture().Pixel(150, 50), kRed);
    }
    if (C.RotorTip.X != 0) {
      EXPECT_EQ(Form.Image2->Picture().Pixel(C.RotorTip.X, C.RotorTip.Y), Form.State().FColorRotorCurrent);
      EXPECT_EQ(Form.Image2->Picture().Pixel(C.StatorTip.X, C.StatorTip.Y),
                Form.State().FColorStatorCurrent);
    }
    // The drawn vectors are the present currents, unturned.
    EXPECT_EQ(Form.State().FStatorVector.X, static_cast<float>(Form.State().FStatorCurrent.Re.Value()));
    EXPECT_EQ(Form.State().FStatorVector.Y, static_cast<float>(Form.State().FStatorCurrent.Im.Value()));
    EXPECT_EQ(Form.State().FRotorVector.X, static_cast<float>(Form.State().FRotorCurrent.Re.Value()));
    EXPECT_EQ(Form.State().FRotorVector.Y, static_cast<float>(Form.State().FRotorCurrent.Im.Value()));
  }
}

TEST(Window, RepeatedPositionGivesTheSamePicturesAndState) {
  TForm1 Form;
  MoveSlider(Form, -37);
  const TPixels Section = Shown(*Form.Image1), Phasor = Shown(*Form.Image2),
                Chart = Shown(*Form.Image3);
  const TFieldLineSet Lines = Form.State().FLines;
  MoveSlider(Form, -37);
  MoveSlider(Form, -37);
  EXPECT_EQ(Shown(*Form.Image1), Section);
  EXPECT_EQ(Shown(*Form.Image2), Phasor);
  EXPECT_EQ(Shown(*Form.Image3), Chart);
  EXPECT_EQ(Form.State().FLines.Count, Lines.Count);
  for (int L = 0; L < Lines.Count; ++L) {
    EXPECT_EQ(Form.State().FLines.Lines[L].Count, Lines.Lines[L].Count);
    EXPECT_EQ(Form.State().FLines.Lines[L].Angle1, Lines.Lines[L].Angle1);
  }
}

TEST(Window, SliderAtZeroShowsTheTinyRotorCurrentUnlikeStartUp) {
  TForm1 Form;
  const int AtStartUp = BlackInRotorBand(Form.Image1->Picture());
  MoveSlider(Form, 0);
  EXPECT_EQ(Form.State().FSlip, 0.00001f);
  EXPECT_NE(Form.State().FRotorCurrent.Re.Value(), 0.0L);
  EXPECT_EQ(Form.Image3->Picture().Pixel(150, 50), kRed);
  // The rotor's band appears, black since its current density rounds to level 0.
  EXPECT_GT(BlackInRotorBand(Form.Image1->Picture()), AtStartUp + 100);
}

TEST(Window, ClickRendersFramesAndStartsTheTimer) {
  TForm1 Form;
  MoveSlider(Form, -20);
  Form.SkipToTick(17);
  Form.StartRotationClick();
  EXPECT_EQ(Form.State().FFrameCounter, 0);
  EXPECT_TRUE(Form.Timer1->Enabled());
  EXPECT_FALSE(Form.StartRotation->Enabled());
  // Frame i holds the present field lines turned by i * 2 degrees.
  for (int I : {0, 1, 45, 89}) {
    SCOPED_TRACE(I);
    const auto Expected = NewBitmap(202, 202, /*Monochrome=*/true);
    DrawFieldLines(Expected->Canvas(), Form.State().FLines, clBlack, 101, 101,
                   static_cast<float>(I * 3.14159265358979323846264338327950288L / 90));
    const TBitmap& Frame = *Form.State().FFrames[static_cast<std::size_t>(I)];
    EXPECT_TRUE(Frame.Monochrome());
    EXPECT_EQ(PixelsOf(Frame), PixelsOf(*Expected));
  }
}

TEST(Window, TicksTurnFieldArrowsAndRotorMark) {
  struct Case {
    int Position;
    double SpeedRatio;  // rotor angle / field angle = 1 - slip
  };
  for (const Case C : {Case{-100, 0.0}, Case{-200, -1.0}, Case{100, 2.0}}) {
    SCOPED_TRACE(C.Position);
    TForm1 Form;
    MoveSlider(Form, C.Position);
    Form.StartRotationClick();
    for (int N = 0; N < 200; ++N) {
      ASSERT_EQ(Form.State().FFrameCounter, N);
      Form.Timer1Timer();
      float X = 0, Y = 0;
      RotatePhasor(static_cast<float>(Form.State().FStatorCurrent.Re.Value()),
                   static_cast<float>(Form.State().FStatorCurrent.Im.Value()), Form.FieldAngle(N), X, Y);
      ASSERT_EQ(Form.State().FStatorVector.X, X);
      ASSERT_EQ(Form.State().FStatorVector.Y, Y);
      const long double Expected = C.SpeedRatio * N * 3.14159265358979323846L / 90;
      ASSERT_NEAR(static_cast<double>(Form.RotorAngle(N)), static_cast<double>(Expected), 1e-12);
    }
    EXPECT_EQ(Form.State().FFrameCounter, 200);
  }
  // At standstill the mark stands still, pointing right.
  TForm1 Form;
  MoveSlider(Form, -100);
  for (std::int64_t N : {0, 1, 57, 1000}) {
    const TArrowTip Tip = Form.RotorMarkTip(Form.RotorAngle(N));
    EXPECT_EQ(Tip.X, 198.0f);
    EXPECT_EQ(Tip.Y, 150.0f);
  }
}

// Right after start-up (slip 0) the mark turns with the field, and tick n shows frame n mod 90.
TEST(Window, TickPictureIsBackgroundFrameMarkAndArrows) {
  TForm1 Form;
  Form.StartRotationClick();
  EXPECT_EQ(Form.RotorAngle(30),
            static_cast<long double>(30) * 3.14159265358979323846264338327950288L / 90);
  Form.SkipToTick(93);
  Form.Timer1Timer();
  const TBitmap& Picture = Form.Image1->Picture();
  const TBitmap& Frame = *Form.State().FFrames[3];
  // Wherever the frame is black, the tick's picture is black, except under the arrows and mark.
  int Black = 0, BlackShown = 0;
  for (int Y = 0; Y < 202; ++Y)
    for (int X = 0; X < 202; ++X)
      if (Frame.Pixel(X, Y) == clBlack) {
        ++Black;
        const TColor C = Picture.Pixel(X + 49, Y + 49);
        BlackShown += C == clBlack;
      }
  EXPECT_GT(Black, 500);
  EXPECT_GT(BlackShown, Black * 9 / 10);
  // Outside the frame's square the background shows, no field line.
  EXPECT_EQ(Picture.Pixel(20, 150), clWhite);
  EXPECT_EQ(Form.State().FFrameCounter, 94);
  // During the animation no band is drawn: the air gap left of the rotor stays white but for lines.
  EXPECT_LT(BlackInRotorBand(Picture), BlackInRotorBand(*Form.State().FSectionBack) + 200);
}

TEST(Window, SliderChangeStopsTheAnimationAndKeepsTheCounter) {
  TForm1 Form;
  Form.StartRotationClick();
  for (int I = 0; I < 5; ++I) Form.Timer1Timer();
  MoveSlider(Form, -50);
  EXPECT_FALSE(Form.Timer1->Enabled());
  EXPECT_TRUE(Form.StartRotation->Enabled());
  EXPECT_EQ(Form.State().FFrameCounter, 5);
  // The still picture again, with the mark and arrows at angle 0.
  TForm1 Other;
  MoveSlider(Other, -50);
  EXPECT_EQ(Shown(*Form.Image1), Shown(*Other.Image1));
}

TEST(Window, CounterBeyondThirtyTwoBits) {
  TForm1 Form;
  MoveSlider(Form, -100);
  Form.StartRotationClick();
  Form.SkipToTick((std::int64_t{1} << 31) + 7);
  Form.Timer1Timer();
  EXPECT_EQ(Form.State().FFrameCounter, (std::int64_t{1} << 31) + 8);
  EXPECT_EQ(Form.RotorMarkTip(Form.RotorAngle(Form.State().FFrameCounter)).X, 198.0f);
}

// --- Failures: a bitmap that cannot be allocated ---

class WindowFailure : public testing::Test {
 protected:
  void TearDown() override { TBitmap::FailNthAllocation(0); }
  ReportCollector Collector;
};

TEST_F(WindowFailure, SlipChangeWithoutMemoryForATemporary) {
  for (int Nth : {1, 2, 3}) {
    SCOPED_TRACE(Nth);
    TForm1 Form;
    MoveSlider(Form, -20);
    Form.StartRotationClick();
    const int Live = TBitmap::LiveCount();
    const TPixels Section = Shown(*Form.Image1);
    Collector.Reports.clear();
    TBitmap::FailNthAllocation(Nth);
    Form.TrackBar1->SetPosition(-60);
    Dispatch([&] { Form.TrackBar1Change(); });
    EXPECT_EQ(Collector.Reports, std::vector<std::string>{"Out of memory"});
    EXPECT_EQ(TBitmap::LiveCount(), Live);  // the temporaries already made are freed
    EXPECT_FALSE(Form.Timer1->Enabled());
    EXPECT_FALSE(Form.StartRotation->Enabled());
    EXPECT_EQ(Form.State().FSlip, 0.2f);  // nothing drawn, nothing computed
    EXPECT_EQ(Shown(*Form.Image1), Section);
    // The next change runs the whole handler and enables the button.
    MoveSlider(Form, -60);
    EXPECT_EQ(Form.State().FSlip, 0.6f);
    EXPECT_TRUE(Form.StartRotation->Enabled());
  }
}

TEST_F(WindowFailure, ClickFailingInPassKLeavesAMixOfFrames) {
  TForm1 Form;
  MoveSlider(Form, -20);
  std::vector<TPixels> Old;
  for (const auto& Frame : Form.State().FFrames) Old.push_back(PixelsOf(*Frame));
  const int Live = TBitmap::LiveCount();
  TBitmap::FailNthAllocation(11);  // the temporary of pass 10
  Dispatch([&] { Form.StartRotationClick(); });
  EXPECT_EQ(Collector.Reports, std::vector<std::string>{"Out of memory"});
  EXPECT_EQ(TBitmap::LiveCount(), Live);  // the temporary is freed on the failure too
  EXPECT_TRUE(Form.Timer1->Enabled());
  EXPECT_FALSE(Form.StartRotation->Enabled());
  EXPECT_EQ(Form.State().FFrameCounter, 0);
  EXPECT_NE(PixelsOf(*Form.State().FFrames[0]), Old[0]);
  EXPECT_NE(PixelsOf(*Form.State().FFrames[9]), Old[9]);
  EXPECT_EQ(PixelsOf(*Form.State().FFrames[10]), Old[10]);
  EXPECT_EQ(PixelsOf(*Form.State().FFrames[89]), Old[89]);
}

TEST_F(WindowFailure, ClickFailingInTheFirstPassLeavesTheTimerOff) {
  TForm1 Form;
  TBitmap::FailNthAllocation(1);
  Dispatch([&] { Form.StartRotationClick(); });
  EXPECT_FALSE(Form.Timer1->Enabled());
  EXPECT_FALSE(Form.StartRotation->Enabled());
}

TEST_F(WindowFailure, TickWithoutMemoryKeepsTheCounterAndTheNextTickGoesOn) {
  TForm1 Form;
  Form.StartRotationClick();
  Form.Timer1Timer();
  const int Live = TBitmap::LiveCount();
  TBitmap::FailNthAllocation(1);
  Dispatch([&] { Form.Timer1Timer(); });
  EXPECT_EQ(Collector.Reports.size(), 1u);
  EXPECT_EQ(Form.State().FFrameCounter, 1);
  EXPECT_EQ(TBitmap::LiveCount(), Live);
  Dispatch([&] { Form.Timer1Timer(); });
  EXPECT_EQ(Form.State().FFrameCounter, 2);
}

TEST_F(WindowFailure, StartUpWithoutMemoryIsReportedAndLeavesNoWindowToShow) {
  TBitmap::FailNthAllocation(1);
  TForm1 Form;
  EXPECT_FALSE(Form.Created());
  EXPECT_EQ(Collector.Reports, std::vector<std::string>{"Out of memory"});
  TBitmap::FailNthAllocation(0);
  TForm1 Fine;
  EXPECT_TRUE(Fine.Created());
}

// --- Components as shells drive them ---

// Program writes move the slider without an event; a shell's scroll raises one, also for the
// position it already holds, and is kept within the range.
TEST(WindowComponents, OnlyAScrollRaisesTheChangeEvent) {
  TForm1 Form;
  std::vector<int> Updates;
  Form.TrackBar1->OnUpdate = [&] { Updates.push_back(Form.TrackBar1->Position()); };
  Form.TrackBar1->SetPosition(-150);
  Form.TrackBar1->SetPosition(-250);
  EXPECT_EQ(Form.TrackBar1->Position(), -200);
  EXPECT_EQ(Form.State().FSlip, 0.0f);
  EXPECT_EQ(Updates, (std::vector<int>{-150, -200}));
  Form.TrackBar1->Scrolled(-20);
  EXPECT_EQ(Form.State().FSlip, 0.2f);
  TForm1Access::State(Form).FSlip = 0;
  Form.TrackBar1->Scrolled(-20);
  EXPECT_EQ(Form.State().FSlip, 0.2f);
  Form.TrackBar1->Scrolled(500);
  EXPECT_EQ(Form.TrackBar1->Position(), 100);
  EXPECT_EQ(Form.State().FSlip, -1.0f);
}

// A click runs only on an enabled button; a tick only on an enabled timer. The shell learns of
// each change the handlers make.
TEST(WindowComponents, ClicksAndTicksFollowEnabled) {
  TForm1 Form;
  int ButtonUpdates = 0, TimerUpdates = 0;
  Form.StartRotation->OnUpdate = [&] { ++ButtonUpdates; };
  Form.Timer1->OnUpdate = [&] { ++TimerUpdates; };
  Form.Timer1->Tick();
  EXPECT_EQ(Form.State().FFrameCounter, 0);
  Form.StartRotation->Click();
  EXPECT_FALSE(Form.StartRotation->Enabled());
  EXPECT_TRUE(Form.Timer1->Enabled());
  EXPECT_EQ(ButtonUpdates, 1);
  EXPECT_EQ(TimerUpdates, 1);
  Form.Timer1->Tick();
  Form.Timer1->Tick();
  EXPECT_EQ(Form.State().FFrameCounter, 2);
  Form.StartRotation->Click();  // disabled: nothing happens
  EXPECT_EQ(Form.State().FFrameCounter, 2);
  int Repaints = 0;
  Form.Image1->OnUpdate = [&] { ++Repaints; };
  Form.Timer1->Tick();
  EXPECT_EQ(Repaints, 1);
}

}  // namespace
}  // namespace ferrodyn
