// Time in the animation and the rotor's view, driven through the window's handlers: a paused,
// stepped, resumed or slowed animation shows at tick N the picture the running one shows; the
// rotor's view holds the rotor mark still and changes nothing but the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "draw/arrow.h"
#include "field/fieldlinedrawing.h"
#include "tests/support/userinput.h"
#include "window/animation.h"
#include "window/dispatch.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

// The pictures of ticks 0 .. Count-1 of an uninterrupted animation at Position in View.
std::vector<TPixels> Uninterrupted(int Position, TAnimationView View, int Count) {
  TForm1 Form;
  MoveSlider(Form, Position);
  Form.ViewChange(View);
  Form.StartRotationClick();
  std::vector<TPixels> Pictures;
  for (int N = 0; N < Count; ++N) {
    Form.Timer1->Tick();
    Pictures.push_back(Shown(*Form.Image1));
  }
  return Pictures;
}

struct TViewCase {
  int Position;
  TAnimationView View;
};

class TimeControls : public testing::TestWithParam<TViewCase> {};

// Pause, steps back and forth, a speed change, then resume: each picture is the uninterrupted
// animation's at the tick shown, and the clock goes on from there.
TEST_P(TimeControls, PausedSteppedAndResumedTicksShowTheUninterruptedPictures) {
  const TViewCase C = GetParam();
  const std::vector<TPixels> Reference = Uninterrupted(C.Position, C.View, 40);
  TForm1 Form;
  MoveSlider(Form, C.Position);
  Form.ViewChange(C.View);
  Form.StartRotationClick();
  for (int N = 0; N < 10; ++N) Form.Timer1->Tick();
  Form.PauseClick();
  EXPECT_FALSE(Form.Timer1->Enabled());
  EXPECT_FALSE(Form.StartRotation->Enabled());
  Form.Timer1->Tick();  // a paused clock does not tick
  EXPECT_EQ(Form.State().FFrameCounter, 10);
  EXPECT_EQ(Shown(*Form.Image1), Reference[9]);
  // (step, tick shown after it): +1 forward, -1 back.
  const std::pair<int, int> Steps[] = {{-1, 8},  {-1, 7},  {+1, 8}, {+1, 9},
                                       {+1, 10}, {+1, 11}, {-1, 10}};
  for (const auto& [Step, Tick] : Steps) {
    SCOPED_TRACE(Tick);
    Step > 0 ? Form.StepForwardClick() : Form.StepBackClick();
    EXPECT_EQ(Form.State().FFrameCounter, Tick + 1);
    EXPECT_EQ(Shown(*Form.Image1), Reference[static_cast<std::size_t>(Tick)]);
  }
  Form.SpeedChange(3);
  Form.PauseClick();  // resume
  EXPECT_TRUE(Form.Timer1->Enabled());
  EXPECT_EQ(Form.Timer1->Interval(), 100);
  for (int N = 11; N < 40; ++N) {
    Form.Timer1->Tick();
    ASSERT_EQ(Shown(*Form.Image1), Reference[static_cast<std::size_t>(N)]) << "tick " << N;
  }
}

INSTANTIATE_TEST_SUITE_P(Views, TimeControls,
                         testing::Values(TViewCase{-20, TAnimationView::Stator},
                                         TViewCase{-20, TAnimationView::Rotor},
                                         TViewCase{0, TAnimationView::Rotor},
                                         TViewCase{-200, TAnimationView::Rotor}));

TEST(TimeControls, PauseAndResumeDrawNothingAStepDrawsOneTick) {
  TForm1 Form;
  MoveSlider(Form, -20);
  Form.StartRotationClick();
  Form.Timer1->Tick();
  int Repaints = 0;
  Form.Image1->OnUpdate = [&Repaints] { ++Repaints; };
  Form.PauseClick();
  EXPECT_EQ(Repaints, 0);
  Form.StepForwardClick();
  EXPECT_EQ(Repaints, 1);
  Form.StepBackClick();
  EXPECT_EQ(Repaints, 2);
  Form.PauseClick();
  EXPECT_EQ(Repaints, 2);
}

TEST(TimeControls, StepBackFromTickZeroAndStepsWhileRunningDoNothing) {
  TForm1 Form;
  MoveSlider(Form, -20);
  const TPixels Still = Shown(*Form.Image1);
  Form.StartRotationClick();
  Form.PauseClick();  // before the first tick: the still picture
  EXPECT_FALSE(TimeControlsOf(Form).CanStepBack);
  Form.StepBackClick();
  EXPECT_EQ(Form.State().FFrameCounter, 0);
  EXPECT_EQ(Shown(*Form.Image1), Still);
  Form.StepForwardClick();  // tick 0
  EXPECT_EQ(Form.State().FFrameCounter, 1);
  const TPixels Tick0 = Shown(*Form.Image1);
  EXPECT_FALSE(TimeControlsOf(Form).CanStepBack);
  Form.StepBackClick();
  EXPECT_EQ(Form.State().FFrameCounter, 1);
  EXPECT_EQ(Shown(*Form.Image1), Tick0);
  Form.PauseClick();  // running: steps are not taken
  Form.StepForwardClick();
  Form.StepBackClick();
  EXPECT_EQ(Form.State().FFrameCounter, 1);
}

TEST(TimeControls, WhatTheControlsShow) {
  TForm1 Form;
  int Updates = 0;
  Form.OnTimeControlsUpdate = [&Updates] { ++Updates; };
  EXPECT_FALSE(TimeControlsOf(Form).CanPause);
  Form.PauseClick();  // still: nothing to pause
  EXPECT_FALSE(Form.State().FPaused);
  EXPECT_FALSE(Form.Timer1->Enabled());
  Form.StartRotationClick();
  EXPECT_GT(Updates, 0);
  TTimeControls C = TimeControlsOf(Form);
  EXPECT_TRUE(C.CanPause);
  EXPECT_FALSE(C.Paused);
  EXPECT_FALSE(C.CanStepForward);
  Form.Timer1->Tick();
  Form.Timer1->Tick();
  Form.PauseClick();
  C = TimeControlsOf(Form);
  EXPECT_TRUE(C.CanPause && C.Paused && C.CanStepForward && C.CanStepBack);
}

// A click that fails in a later pass leaves the timer on (the frames rendered so far animate):
// the controls have been told, and the animation can be paused.
TEST(TimeControls, AClickFailingInALaterPassCanBePaused) {
  TForm1 Form;
  int Updates = 0;
  Form.OnTimeControlsUpdate = [&Updates] { ++Updates; };
  std::vector<std::string> Reports;
  const TErrorReporter Old =
      SetErrorReporter([&Reports](const std::string& M) { Reports.push_back(M); });
  TBitmap::FailNthAllocation(3);
  Form.StartRotation->Click();
  TBitmap::FailNthAllocation(0);
  SetErrorReporter(Old);
  EXPECT_EQ(Reports.size(), 1u);
  EXPECT_TRUE(Form.Timer1->Enabled());
  EXPECT_EQ(Updates, 1);
  EXPECT_TRUE(TimeControlsOf(Form).CanPause);
  Form.PauseClick();
  EXPECT_FALSE(Form.Timer1->Enabled());
}

TEST(TimeControls, EachSpeedSetsTheTimersInterval) {
  TForm1 Form;
  const int Intervals[] = {10, 20, 40, 100};
  for (int I = 0; I < 4; ++I) {
    Form.SpeedChange(I);
    EXPECT_EQ(Form.State().FSpeed, I);
    EXPECT_EQ(Form.Timer1->Interval(), Intervals[I]);
    EXPECT_EQ(kAnimationSpeeds[static_cast<std::size_t>(I)].Interval, Intervals[I]);
  }
  Form.SpeedChange(4);
  Form.SpeedChange(-1);
  EXPECT_EQ(Form.State().FSpeed, 3);
  EXPECT_EQ(Form.Timer1->Interval(), 100);
}

TEST(TimeControls, SliderMoveReturnsThemToTheStartKeepingTheView) {
  TForm1 Form;
  MoveSlider(Form, -20);
  Form.StartRotationClick();
  Form.Timer1->Tick();
  Form.PauseClick();
  Form.SpeedChange(2);
  Form.ViewChange(TAnimationView::Rotor);
  MoveSlider(Form, -30);
  EXPECT_FALSE(Form.State().FPaused);
  EXPECT_EQ(Form.State().FSpeed, 0);
  EXPECT_EQ(Form.Timer1->Interval(), 10);
  EXPECT_FALSE(Form.Timer1->Enabled());
  EXPECT_TRUE(Form.StartRotation->Enabled());
  EXPECT_EQ(Form.State().FView, TAnimationView::Rotor);
  EXPECT_FALSE(TimeControlsOf(Form).CanPause);
  // The still picture is the same in both views.
  TForm1 Other;
  MoveSlider(Other, -30);
  EXPECT_EQ(Shown(*Form.Image1), Shown(*Other.Image1));
}

TEST(RotorView, AtStandstillEqualsTheStatorView) {
  const std::vector<TPixels> Stator = Uninterrupted(-100, TAnimationView::Stator, 200);
  const std::vector<TPixels> Rotor = Uninterrupted(-100, TAnimationView::Rotor, 200);
  for (std::size_t N = 0; N < Stator.size(); ++N) ASSERT_EQ(Rotor[N], Stator[N]) << "tick " << N;
}

// The pixels in the rotor mark's colour.
std::set<std::pair<int, int>> MarkPixels(const TForm1& Form) {
  std::set<std::pair<int, int>> Pixels;
  const TBitmap& Picture = Form.Image1->Picture();
  for (int Y = 0; Y < Picture.Height(); ++Y)
    for (int X = 0; X < Picture.Width(); ++X)
      if (Picture.Pixel(X, Y) == Form.State().FColorRotorMark) Pixels.insert({X, Y});
  return Pixels;
}

// At every tick the pixels in the mark's colour are among the mark's at angle 0; the current
// arrows, drawn after it, cover some of them (up to half at some ticks). From the stator the
// mark moves away.
TEST(RotorView, TheMarkStandsStillOverHalfATurnOfTheArrows) {
  for (const auto View : {TAnimationView::Rotor, TAnimationView::Stator}) {
    for (const int Position : {-20, 0, -200, 100}) {
      SCOPED_TRACE(Position);
      TForm1 Form;
      MoveSlider(Form, Position);
      const auto Canvas = NewBitmap(300, 300);
      const TArrowTip Tip = Form.RotorMarkTip(0);
      DrawArrow(Canvas->Canvas(), 4, Form.State().FColorRotorMark, 150, 150, Tip.X, Tip.Y, 0);
      std::set<std::pair<int, int>> Mark;
      for (int Y = 0; Y < 300; ++Y)
        for (int X = 0; X < 300; ++X)
          if (Canvas->Pixel(X, Y) == Form.State().FColorRotorMark) Mark.insert({X, Y});
      Form.ViewChange(View);
      Form.StartRotationClick();
      bool Still = true;
      for (int N = 0; N < 180; ++N) {
        Form.Timer1->Tick();
        const auto Shown = MarkPixels(Form);
        bool Inside = true;
        for (const auto& P : Shown) Inside = Inside && Mark.contains(P);
        Still = Still && Inside && Shown.size() * 3 >= Mark.size();
      }
      EXPECT_EQ(Still, View == TAnimationView::Rotor);
    }
  }
}

// Seen from the rotor, tick N's field lines are FLines drawn at RotorViewAngle(N): every black
// pixel of those lines in the frame's square is black in the picture, but where the mark and
// the arrows are drawn over them.
TEST(RotorView, LinesAreTheTracedLinesTurnedByFieldLessRotorAngle) {
  TForm1 Form;
  MoveSlider(Form, -20);
  Form.ViewChange(TAnimationView::Rotor);
  Form.StartRotationClick();
  Form.Timer1->SetEnabled(false);
  for (const std::int64_t N : {1, 17, 45, 90, 133, 1000}) {
    SCOPED_TRACE(N);
    const long double Rho = (1.0L - Form.State().FSlip) * N * 3.14159265358979323846264338327950288L / 90;
    const float Expected =
        static_cast<float>(static_cast<long double>(Form.FieldAngle(N)) - Rho);
    ASSERT_EQ(Form.RotorViewAngle(N), Expected);
    Form.SkipToTick(N);
    Form.Timer1Timer();
    const auto Lines = NewBitmap(202, 202, /*Monochrome=*/true);
    DrawFieldLines(Lines->Canvas(), Form.State().FLines, clBlack, 101, 101, Expected);
    const TBitmap& Picture = Form.Image1->Picture();
    int Black = 0, Shown = 0;
    for (int Y = 0; Y < 202; ++Y)
      for (int X = 0; X < 202; ++X)
        if (Lines->Pixel(X, Y) == clBlack) {
          ++Black;
          Shown += Picture.Pixel(X + 49, Y + 49) == clBlack;
        }
    EXPECT_GT(Black, 500);
    EXPECT_GT(Shown, Black * 9 / 10);
  }
  // Near synchronous speed the field all but stands still in the rotor's view.
  EXPECT_LT(std::abs(Form.RotorViewAngle(1000)), 0.25f * 1000 * 3.1416f / 90);
}

TEST(RotorView, ChangesNothingButThePicture) {
  TForm1 Stator, Rotor;
  for (TForm1* Form : {&Stator, &Rotor}) {
    MoveSlider(*Form, -20);
    if (Form == &Rotor) Form->ViewChange(TAnimationView::Rotor);
    Form->StartRotationClick();
    for (int N = 0; N < 37; ++N) Form->Timer1->Tick();
  }
  EXPECT_NE(Shown(*Stator.Image1), Shown(*Rotor.Image1));
  EXPECT_EQ(Rotor.State().FFrameCounter, Stator.State().FFrameCounter);
  EXPECT_EQ(Rotor.State().FSlip, Stator.State().FSlip);
  EXPECT_EQ(Rotor.State().FStatorVector.X, Stator.State().FStatorVector.X);
  EXPECT_EQ(Rotor.State().FStatorVector.Y, Stator.State().FStatorVector.Y);
  EXPECT_EQ(Rotor.State().FRotorVector.X, Stator.State().FRotorVector.X);
  EXPECT_EQ(Rotor.State().FRotorVector.Y, Stator.State().FRotorVector.Y);
  EXPECT_EQ(Rotor.State().FStatorCurrent.Re.Value(), Stator.State().FStatorCurrent.Re.Value());
  EXPECT_EQ(Rotor.State().FStatorCurrent.Im.Value(), Stator.State().FStatorCurrent.Im.Value());
  EXPECT_EQ(Rotor.State().FRotorCurrent.Re.Value(), Stator.State().FRotorCurrent.Re.Value());
  EXPECT_EQ(Rotor.State().FRotorCurrent.Im.Value(), Stator.State().FRotorCurrent.Im.Value());
  EXPECT_EQ(Rotor.State().FLines.Count, Stator.State().FLines.Count);
  for (std::size_t I = 0; I < Stator.State().FFrames.size(); ++I) {
    const TBitmap& A = *Stator.State().FFrames[I];
    const TBitmap& B = *Rotor.State().FFrames[I];
    for (int Y = 0; Y < A.Height(); ++Y)
      for (int X = 0; X < A.Width(); ++X) ASSERT_EQ(A.Pixel(X, Y), B.Pixel(X, Y));
  }
  // Back in the stator's view, the next tick is the stator's.
  Rotor.ViewChange(TAnimationView::Stator);
  Stator.Timer1->Tick();
  Rotor.Timer1->Tick();
  EXPECT_EQ(Shown(*Rotor.Image1), Shown(*Stator.Image1));
}

// Paused, a change of view draws the tick shown again, in the new view.
TEST(RotorView, ChangedWhilePausedRedrawsTheTickShown) {
  const std::vector<TPixels> Rotor = Uninterrupted(-20, TAnimationView::Rotor, 12);
  const std::vector<TPixels> Stator = Uninterrupted(-20, TAnimationView::Stator, 12);
  TForm1 Form;
  MoveSlider(Form, -20);
  Form.StartRotationClick();
  for (int N = 0; N < 12; ++N) Form.Timer1->Tick();
  Form.PauseClick();
  Form.ViewChange(TAnimationView::Rotor);
  EXPECT_EQ(Shown(*Form.Image1), Rotor[11]);
  Form.ViewChange(TAnimationView::Stator);
  EXPECT_EQ(Shown(*Form.Image1), Stator[11]);
  EXPECT_EQ(Form.State().FFrameCounter, 12);
}

}  // namespace
}  // namespace ferrodyn
