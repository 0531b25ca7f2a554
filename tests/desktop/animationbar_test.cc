// The desktop's time controls with real clicks and keys on Qt's offscreen platform: they drive
// the window's handlers, show its state, and the clock runs at the speed chosen.
#include "desktop/animationbar.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "desktop/formwindow.h"
#include "window/animation.h"

namespace ferrodyn {
namespace {

// A shown window at Position with its animation started.
struct TRunningWindow {
  explicit TRunningWindow(int Position) {
    Window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    Form.TrackBar1->Scrolled(Position);
    QTest::mouseClick(Window.StartRotationView, Qt::LeftButton);
  }
  TFormWindow Window;
  TForm1& Form = Window.Form();
  TAnimationBar& Bar = *Window.AnimationBar;
};

TEST(TAnimationBar, StandsInThePanelsAnimationGroupAndStartsIdle) {
  TFormWindow Window;
  const TAnimationBar& Bar = *Window.AnimationBar;
  EXPECT_TRUE(Window.Groups[2]->isAncestorOf(&Bar));
  EXPECT_EQ(Window.Groups[2]->title(), QStringLiteral("Animation"));
  EXPECT_EQ(Bar.PauseButton->text(), QStringLiteral("Pause"));
  EXPECT_FALSE(Bar.PauseButton->isEnabled());
  EXPECT_FALSE(Bar.StepBackButton->isEnabled());
  EXPECT_FALSE(Bar.StepForwardButton->isEnabled());
  EXPECT_EQ(Bar.SpeedBox->count(), 4);
  EXPECT_EQ(Bar.SpeedBox->currentIndex(), 0);
  EXPECT_FALSE(Bar.RotorViewBox->isChecked());
  EXPECT_TRUE(Bar.StepForwardButton->toolTip().contains(QStringLiteral(". key")));
  EXPECT_TRUE(Bar.StepBackButton->toolTip().contains(QStringLiteral(", key")));
  EXPECT_TRUE(Bar.PauseButton->toolTip().contains(QStringLiteral("Space")));
}

TEST(TAnimationBar, ClicksDriveTheWindow) {
  TRunningWindow W(-20);
  QTRY_VERIFY_WITH_TIMEOUT(W.Form.State().FFrameCounter >= 3, 5000);
  QTest::mouseClick(W.Bar.PauseButton, Qt::LeftButton);
  EXPECT_TRUE(W.Form.State().FPaused);
  EXPECT_FALSE(W.Form.Timer1->Enabled());
  EXPECT_EQ(W.Bar.PauseButton->text(), QStringLiteral("Resume"));
  EXPECT_TRUE(W.Bar.StepForwardButton->isEnabled());
  EXPECT_TRUE(W.Bar.StepBackButton->isEnabled());
  const std::int64_t Counter = W.Form.State().FFrameCounter;
  QTest::mouseClick(W.Bar.StepForwardButton, Qt::LeftButton);
  QTest::mouseClick(W.Bar.StepForwardButton, Qt::LeftButton);
  EXPECT_EQ(W.Form.State().FFrameCounter, Counter + 2);
  QTest::mouseClick(W.Bar.StepBackButton, Qt::LeftButton);
  EXPECT_EQ(W.Form.State().FFrameCounter, Counter + 1);
  QTest::mouseClick(W.Bar.RotorViewBox, Qt::LeftButton);
  EXPECT_EQ(W.Form.State().FView, TAnimationView::Rotor);
  W.Bar.SpeedBox->setCurrentIndex(2);  // as a choice from its list does
  EXPECT_EQ(W.Form.State().FSpeed, 2);
  EXPECT_EQ(W.Form.Timer1->Interval(), 40);
  QTest::mouseClick(W.Bar.PauseButton, Qt::LeftButton);
  EXPECT_FALSE(W.Form.State().FPaused);
  EXPECT_TRUE(W.Form.Timer1->Enabled());
  EXPECT_EQ(W.Bar.PauseButton->text(), QStringLiteral("Pause"));
  EXPECT_FALSE(W.Bar.StepForwardButton->isEnabled());
  // A slider move: the controls start again, the view is kept.
  W.Window.TrackBarView1->setFocus();
  QTest::keyClick(W.Window.TrackBarView1, Qt::Key_Left);
  EXPECT_FALSE(W.Bar.PauseButton->isEnabled());
  EXPECT_EQ(W.Bar.SpeedBox->currentIndex(), 0);
  EXPECT_EQ(W.Form.Timer1->Interval(), 10);
  EXPECT_TRUE(W.Bar.RotorViewBox->isChecked());
  EXPECT_EQ(W.Form.State().FView, TAnimationView::Rotor);
}

TEST(TAnimationBar, SpaceCommaAndPeriodWhereTheWindowHasTheFocus) {
  TRunningWindow W(-20);
  QTRY_VERIFY_WITH_TIMEOUT(W.Form.State().FFrameCounter >= 3, 5000);
  W.Window.TrackBarView1->setFocus();
  QTest::keyClick(W.Window.TrackBarView1, Qt::Key_Space);
  EXPECT_TRUE(W.Form.State().FPaused);
  const std::int64_t Counter = W.Form.State().FFrameCounter;
  QTest::keyClick(W.Window.TrackBarView1, Qt::Key_Period);
  EXPECT_EQ(W.Form.State().FFrameCounter, Counter + 1);
  QTest::keyClick(W.Window.TrackBarView1, Qt::Key_Comma);
  EXPECT_EQ(W.Form.State().FFrameCounter, Counter);
  EXPECT_EQ(W.Form.TrackBar1->Position(), -20);  // the slider did not take them
  W.Bar.PauseButton->setFocus();
  QTest::keyClick(W.Bar.PauseButton, Qt::Key_Space);
  EXPECT_FALSE(W.Form.State().FPaused);
  EXPECT_TRUE(W.Form.Timer1->Enabled());
}

// At each speed the clock ticks no faster than its interval allows, and it ticks.
TEST(TAnimationBar, AtEachSpeedTheClockRunsAtTheSlowerInterval) {
  TRunningWindow W(-20);
  for (int Index = 1; Index < 4; ++Index) {
    SCOPED_TRACE(Index);
    W.Bar.SpeedBox->setCurrentIndex(Index);
    const int Interval = kAnimationSpeeds[static_cast<std::size_t>(Index)].Interval;
    ASSERT_EQ(W.Form.Timer1->Interval(), Interval);
    QTest::qWait(Interval);  // the tick that was due at the old speed
    const std::int64_t Start = W.Form.State().FFrameCounter;
    QElapsedTimer Clock;
    Clock.start();
    QTest::qWait(4 * Interval + 20);
    const std::int64_t Ticks = W.Form.State().FFrameCounter - Start;
    EXPECT_LE(Ticks, Clock.elapsed() / Interval + 1);
    EXPECT_GE(Ticks, 1);
  }
}

}  // namespace
}  // namespace ferrodyn
