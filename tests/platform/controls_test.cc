/*
 * Checks the Qt picture, slider, button and timer, and how Dispatch deals with a handler that
 * throws. Slider and button get simulated key presses and clicks, and handlers set by the tests
 * record what arrives. The timer tests have to let Qt process events, because no tick is delivered
 * otherwise.
 */
#include "platform/qt/controls.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <stdexcept>
#include <thread>

#include "platform/qt/dispatch.h"

namespace ferrodyn {
namespace {

TEST(TImage, CanvasIsAWhitePictureOfItsSizeAndRepaintShowsIt) {
  QWidget Window;
  auto* Image = new TImage(&Window);
  Image->setGeometry(0, 0, 30, 20);
  Window.show();
  TCanvas& C = Image->Canvas();
  EXPECT_EQ(Image->Picture().Width(), 30);
  EXPECT_EQ(Image->Picture().Height(), 20);
  EXPECT_EQ(Image->Picture().Pixel(29, 19), clWhite);
  // A TColor has red in its lowest byte, so 0x0000FF is the QColor(255, 0, 0) expected below.
  C.Pen.Color = 0x0000FF;
  C.MoveTo(0, 5);
  C.LineTo(29, 5);
  Image->Repaint();
  const QImage Shown = Image->grab().toImage();
  EXPECT_EQ(Shown.pixelColor(10, 5), QColor(255, 0, 0));
  EXPECT_EQ(Shown.pixelColor(10, 15), QColor(255, 255, 255));
}

TEST(TTrackBar, ChangeEventOnlyForUserInput) {
  QWidget Window;
  auto* Bar = new TTrackBar(&Window);
  Bar->setGeometry(0, 0, 150, 45);
  Bar->SetRange(-200, 100);
  Bar->setSingleStep(1);
  Bar->setPageStep(2);
  std::vector<int> Seen;
  Bar->OnChange = [&] { Seen.push_back(Bar->Position()); };
  Window.show();

  Bar->SetPosition(0);
  // Setting the position from code brings -250 to the lower end, -200, and stays silent: Seen is
  // still empty.
  Bar->SetPosition(-250);  // kept within Min .. Max
  EXPECT_EQ(Bar->Position(), -200);
  EXPECT_TRUE(Seen.empty());

  Bar->SetPosition(0);
  Bar->setFocus();
  QTest::keyClick(Bar, Qt::Key_Right);
  QTest::keyClick(Bar, Qt::Key_PageUp);
  // From 0, the right arrow adds the single step of 1, then Page Up adds the page step of 2,
  // giving 1 and 3.
  EXPECT_EQ(Seen, (std::vector<int>{1, 3}));
}

TEST(TButton, ClickRunsTheHandlerOnlyWhenEnabled) {
  QWidget Window;
  auto* Button = new TButton(QStringLiteral("Start Rotation"), &Window);
  Button->setGeometry(0, 0, 75, 25);
  int Clicks = 0;
  Button->OnClick = [&] { ++Clicks; };
  Window.show();
  QTest::mouseClick(Button, Qt::LeftButton);
  EXPECT_EQ(Clicks, 1);
  Button->SetEnabled(false);
  EXPECT_FALSE(Button->Enabled());
  QTest::mouseClick(Button, Qt::LeftButton);
  EXPECT_EQ(Clicks, 1);
}

TEST(TTimer, EnabledAsCreatedAndStopsWhenDisabled) {
  TTimer Timer(nullptr);
  EXPECT_TRUE(Timer.Enabled());
  Timer.SetInterval(10);
  EXPECT_EQ(Timer.Interval(), 10);
  int Ticks = 0;
  Timer.OnTimer = [&] { ++Ticks; };
  // A new timer is already enabled, so it is stopped before the wait that expects no ticks.
  Timer.SetEnabled(false);
  QTest::qWait(60);
  EXPECT_EQ(Ticks, 0);
  Timer.SetEnabled(true);
  QTest::qWait(100);
  // About ten intervals fit into the wait, but one tick is enough, as timing varies with the load
  // on the computer.
  EXPECT_GT(Ticks, 0);
}

// A handler that takes 20 intervals is followed by one late tick, not by twenty.
TEST(TTimer, TicksDoNotPileUp) {
  TTimer Timer(nullptr);
  Timer.SetInterval(10);
  int Ticks = 0;
  Timer.OnTimer = [&] {
    // Only the first tick sleeps; later ones return at once.
    if (++Ticks == 1) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  };
  QElapsedTimer Clock;
  Clock.start();
  while (Ticks == 0) QTest::qWait(1);
  const qint64 FirstDone = Clock.elapsed();
  // Process events briefly after the slow handler: a backlog would arrive at once.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  // The slow tick and one late tick make two; a backlog would push the count higher.
  EXPECT_LE(Ticks, 2) << "after " << FirstDone << " ms";
  Timer.SetEnabled(false);
}

TEST(Dispatch, ReportsTheErrorAndGoesOn) {
  std::vector<std::string> Reports;
  // The reporter is shared, and this one refers to the local Reports, so the old one is put back
  // before the test ends.
  const TErrorReporter Old = SetErrorReporter([&](const std::string& M) { Reports.push_back(M); });
  // The exception must end inside Dispatch and reach the reporter as its message text.
  Dispatch([] { throw std::runtime_error("Out of memory"); });
  bool Ran = false;
  Dispatch([&] { Ran = true; });
  SetErrorReporter(Old);
  EXPECT_EQ(Reports, (std::vector<std::string>{"Out of memory"}));
  EXPECT_TRUE(Ran);
}

}  // namespace
}  // namespace ferrodyn
