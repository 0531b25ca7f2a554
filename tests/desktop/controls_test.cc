// The widgets that show the window's components: repaint at once, change events only for the
// user's input, clicks only when enabled, and a clock whose ticks never pile up.
#include "desktop/controls.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <stdexcept>
#include <thread>

#include "window/dispatch.h"

namespace ferrodyn {
namespace {

TEST(TImageView, ShowsThePictureAndRepaintShowsItAtOnce) {
  QWidget Window;
  TImage Image(TBounds{0, 0, 30, 20});
  auto* View = new TImageView(Image, &Window);
  Window.show();
  TCanvas& C = Image.Canvas();
  EXPECT_EQ(Image.Picture().Pixel(29, 19), clWhite);
  C.Pen.Color = 0x0000FF;
  C.MoveTo(0, 5);
  C.LineTo(29, 5);
  Image.Repaint();
  const QImage Shown = View->grab().toImage();
  EXPECT_EQ(Shown.pixelColor(10, 5), QColor(255, 0, 0));
  EXPECT_EQ(Shown.pixelColor(10, 15), QColor(255, 255, 255));
}

TEST(TTrackBarView, ChangeEventOnlyForUserInput) {
  QWidget Window;
  TTrackBar Bar(TBounds{0, 0, 150, 45});
  Bar.SetRange(-200, 100);
  auto* View = new TTrackBarView(Bar, &Window);
  std::vector<int> Seen;
  Bar.OnChange = [&] { Seen.push_back(Bar.Position()); };
  Window.show();

  Bar.SetPosition(0);
  Bar.SetPosition(-250);  // kept within Min .. Max
  EXPECT_EQ(Bar.Position(), -200);
  EXPECT_EQ(View->value(), -200);
  EXPECT_TRUE(Seen.empty());

  Bar.SetPosition(0);
  View->setFocus();
  QTest::keyClick(View, Qt::Key_Right);
  QTest::keyClick(View, Qt::Key_PageUp);
  EXPECT_EQ(Seen, (std::vector<int>{1, 3}));
}

TEST(TButtonView, ClickRunsTheHandlerOnlyWhenEnabled) {
  QWidget Window;
  TButton Button(TBounds{0, 0, 75, 25}, "Start Rotation");
  auto* View = new TButtonView(Button, &Window);
  int Clicks = 0;
  Button.OnClick = [&] { ++Clicks; };
  Window.show();
  QTest::mouseClick(View, Qt::LeftButton);
  EXPECT_EQ(Clicks, 1);
  Button.SetEnabled(false);
  EXPECT_FALSE(View->isEnabled());
  QTest::mouseClick(View, Qt::LeftButton);
  EXPECT_EQ(Clicks, 1);
}

TEST(TTimerClock, RunsWhileEnabled) {
  TTimer Timer;
  EXPECT_TRUE(Timer.Enabled());
  Timer.SetInterval(10);
  int Ticks = 0;
  Timer.OnTimer = [&] { ++Ticks; };
  Timer.SetEnabled(false);
  TTimerClock Clock(Timer, nullptr);
  QTest::qWait(60);
  EXPECT_EQ(Ticks, 0);
  Timer.SetEnabled(true);
  QTest::qWait(100);
  EXPECT_GT(Ticks, 0);
}

// A handler that takes 20 intervals is followed by one late tick, not by twenty.
TEST(TTimerClock, TicksDoNotPileUp) {
  TTimer Timer;
  Timer.SetInterval(10);
  int Ticks = 0;
  Timer.OnTimer = [&] {
    if (++Ticks == 1) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  };
  TTimerClock Clock(Timer, nullptr);
  QElapsedTimer Elapsed;
  Elapsed.start();
  while (Ticks == 0) QTest::qWait(1);
  const qint64 FirstDone = Elapsed.elapsed();
  // Process events briefly after the slow handler: a backlog would arrive at once.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_LE(Ticks, 2) << "after " << FirstDone << " ms";
  Timer.SetEnabled(false);
}

// A handler's error is reported once and the next event runs.
TEST(Dispatch, ReportsTheErrorAndGoesOn) {
  std::vector<std::string> Reports;
  const TErrorReporter Old = SetErrorReporter([&](const std::string& M) { Reports.push_back(M); });
  QWidget Window;
  TButton Button(TBounds{0, 0, 75, 25}, "Start Rotation");
  auto* View = new TButtonView(Button, &Window);
  int Clicks = 0;
  Button.OnClick = [&] {
    if (++Clicks == 1) throw std::runtime_error("Out of memory");
  };
  Window.show();
  QTest::mouseClick(View, Qt::LeftButton);
  QTest::mouseClick(View, Qt::LeftButton);
  SetErrorReporter(Old);
  EXPECT_EQ(Reports, (std::vector<std::string>{"Out of memory"}));
  EXPECT_EQ(Clicks, 2);
}

}  // namespace
}  // namespace ferrodyn
