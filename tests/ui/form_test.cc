/*
 * Checks the Qt window as its constructor leaves it: where the widgets stand, the values the state
 * starts from, and images still white at two opposite corners. Each test builds its own form, so
 * nothing carries over. Qt needs a QApplication alive before a form is built.
 */
#include <gtest/gtest.h>

#include <QRect>
#include <QTest>

#include "ui/ferrodyna.h"

namespace ferrodyn {
namespace {

TEST(TForm1, ComponentsStandAtTheirPlaces) {
  TForm1 Form;
  EXPECT_EQ(Form.windowTitle(), QStringLiteral("Ferrodyn"));
  EXPECT_EQ(Form.size(), QSize(620, 406));
  EXPECT_EQ(Form.Image1->geometry(), QRect(24, 0, 300, 300));
  EXPECT_EQ(Form.Image2->geometry(), QRect(352, 0, 250, 300));
  // Image2 ends at 300, so a gap of 4 gives 304; the bottom edge, 404, stays inside the window's
  // 406.
  EXPECT_EQ(Form.Image3->geometry(), QRect(352, 304, 250, 100));
  EXPECT_EQ(Form.TrackBar1->geometry(), QRect(24, 336, 150, 45));
  EXPECT_EQ(Form.StartRotation->geometry(), QRect(216, 336, 75, 25));
  EXPECT_EQ(Form.StartRotation->text(), QStringLiteral("Start Rotation"));
  EXPECT_EQ(Form.TrackBar1->Min(), -200);
  EXPECT_EQ(Form.TrackBar1->Max(), 100);
  EXPECT_EQ(Form.TrackBar1->singleStep(), 1);
  EXPECT_EQ(Form.TrackBar1->pageStep(), 2);
  EXPECT_EQ(Form.TrackBar1->tickInterval(), 1);
  EXPECT_EQ(Form.TrackBar1->tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(Form.Timer1->Interval(), 10);
  // The button's caption fits inside it, with room for the frame, in the window's font.
  const QFontMetrics Metrics(Form.StartRotation->font());
  // pixelSize() is -1 for a font sized in points, so this also holds the font to a size in pixels.
  EXPECT_EQ(Form.StartRotation->font().pixelSize(), 11);
  // Four pixels are kept free on each side, which leaves 67 for the text.
  EXPECT_LE(Metrics.horizontalAdvance(Form.StartRotation->text()), 75 - 2 * 4);
}

TEST(TForm1, StartUpState) {
  TForm1 Form;
  EXPECT_EQ(Form.TrackBar1->Position(), 0);
  EXPECT_FALSE(Form.Timer1->Enabled());
  EXPECT_TRUE(Form.StartRotation->Enabled());
  EXPECT_EQ(Form.FSlip, 0.0f);
  EXPECT_EQ(Form.FFrameCounter, 0);
  // The f suffix matters: the double 0.2 is not equal to the nearest float.
  EXPECT_EQ(Form.FBreakdownSlip, 0.2f);
  EXPECT_EQ(Form.FMagnetizingReactance, 2.0f);
  EXPECT_EQ(Form.FLeakageReactance, 0.2f);
  EXPECT_EQ(Form.FVoltage.Re.Value(), 2.0L);
  EXPECT_EQ(Form.FVoltage.Im.Value(), 0.0L);
  EXPECT_EQ(Form.FCurrentScale, 13.0f);
  EXPECT_EQ(Form.FTorqueScale, 48);
  EXPECT_EQ(Form.FStatorCurrent.Re.Value(), 0.0L);
  EXPECT_EQ(Form.FStatorCurrent.Im.Value(), -1.0L);
  EXPECT_EQ(Form.FRotorCurrent.Re.Value(), 0.0L);
  EXPECT_EQ(Form.FRotorCurrent.Im.Value(), 0.0L);
  EXPECT_EQ(Form.FColorRotorIron, 0x8C9B8Cu);
  EXPECT_EQ(Form.FColorStatorIron, 0x8C8C9Bu);
  EXPECT_EQ(Form.FColorRotorMark, 0x5A6E5Au);
  EXPECT_EQ(Form.FColorRotorCurrent, 0x509150u);
  EXPECT_EQ(Form.FColorStatorCurrent, 0x505091u);
}

TEST(TForm1, ImagesAreWhiteAndTheTimerNeverTicksBeforeAClick) {
  TForm1 Form;
  int Ticks = 0;
  // Replaces the form's own handler, so a tick would only be counted and would draw nothing.
  Form.Timer1->OnTimer = [&] { ++Ticks; };
  Form.show();
  // Runs the event loop for five intervals of 10 ms, long enough for an enabled timer to fire.
  QTest::qWait(50);
  EXPECT_EQ(Ticks, 0);
  for (TImage* Image : {Form.Image1, Form.Image2, Form.Image3}) {
    const QImage Shown = Image->grab().toImage();
    EXPECT_EQ(Shown.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(Shown.pixelColor(Shown.width() - 1, Shown.height() - 1), QColor(Qt::white));
  }
}

}  // namespace
}  // namespace ferrodyn
