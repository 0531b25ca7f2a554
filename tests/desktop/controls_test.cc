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

// A slider's description shown: its range and steps, and its position without an event; the
// user's keys move it by those steps and raise OnScrolled.
TEST(TTrackBarView, ScrolledOnlyForUserInput) {
  QWidget Window;
  auto* View = new TTrackBarView(&Window);
  std::vector<int> Seen;
  View->OnScrolled = [&](int Position) { Seen.push_back(Position); };
  Window.show();

  TControlDescription C;
  C.Min = -200;
  C.Max = 100;
  C.LineStep = 1;
  C.PageStep = 2;
  C.Value = -200;
  C.Caption = "Slip";
  C.Spoken = "slip 2.00";
  View->Show(C);
  EXPECT_EQ(View->value(), -200);
  EXPECT_EQ(View->accessibleName(), QStringLiteral("Slip"));
  EXPECT_EQ(View->SpokenValue(), QStringLiteral("slip 2.00"));
  EXPECT_TRUE(Seen.empty());

  C.Value = 0;
  View->Show(C);
  View->setFocus();
  QTest::keyClick(View, Qt::Key_Right);
  QTest::keyClick(View, Qt::Key_PageUp);
  EXPECT_EQ(Seen, (std::vector<int>{1, 3}));
}

TEST(TButtonView, ShowsItsDescriptionAndIsClickedOnlyWhenEnabled) {
  QWidget Window;
  auto* View = new TButtonView(&Window);
  int Clicks = 0;
  QObject::connect(View, &QPushButton::clicked, [&] { ++Clicks; });
  Window.show();
  TControlDescription C;
  C.Caption = "Start Rotation";
  C.Hint = "Turn the field";
  View->Show(C);
  EXPECT_EQ(View->text(), QStringLiteral("Start Rotation"));
  EXPECT_EQ(View->toolTip(), QStringLiteral("Turn the field"));
  QTest::mouseClick(View, Qt::LeftButton);
  EXPECT_EQ(Clicks, 1);
  C.Enabled = false;
  View->Show(C);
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
  auto* View = new TButtonView(&Window);
  QObject::connect(View, &QPushButton::clicked, [&] { Button.Click(); });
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
