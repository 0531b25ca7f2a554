// The desktop window at any size and device pixel ratio: the client area is enlarged by the
// largest whole number of device pixels per picture pixel that fits, each picture pixel an
// exact square of device pixels; zoom keys change that number; the pictures can be copied and
// saved as the exporter saves them. Run once for each QT_SCALE_FACTOR ctest gives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

#include "desktop/formwindow.h"
#include "tools/export/pictures.h"

namespace ferrodyn {
namespace {

// How many of Image's pixels are not shown as Scale x Scale squares at Origin of Shown.
int DifferingPixels(const QImage& Shown, TImage& Image, QPoint Origin, int Scale) {
  const TBitmap& Picture = Image.Picture();
  int Differ = 0;
  for (int Y = 0; Y < Image.Height() * Scale; ++Y)
    for (int X = 0; X < Image.Width() * Scale; ++X) {
      const QRgb P = Shown.pixel(Origin.x() + X, Origin.y() + Y);
      const TColor C = static_cast<TColor>(qRed(P)) | (static_cast<TColor>(qGreen(P)) << 8) |
                       (static_cast<TColor>(qBlue(P)) << 16);
      Differ += C != Picture.Pixel(X / Scale, Y / Scale);
    }
  return Differ;
}

void ExpectCrispViews(TFormWindow& Window, const char* Name) {
  TForm1& Form = Window.Form();
  const QImage Shown = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal Ratio = Window.devicePixelRatioF();
  ASSERT_EQ(Shown.width(), static_cast<int>(std::floor(Window.width() * Ratio + 0.5))) << Name;
  const int Scale = Window.Scale();
  // The largest that fits: one more would not.
  const int Below = Window.BelowArea();
  const int DeviceHeight = static_cast<int>(std::floor((Window.height() - Below) * Ratio));
  EXPECT_LE(620 * Scale, Shown.width()) << Name;
  EXPECT_LE(406 * Scale, DeviceHeight) << Name;
  EXPECT_TRUE(620 * (Scale + 1) > Shown.width() || 406 * (Scale + 1) > DeviceHeight) << Name;
  for (TImage* Image : {Form.Image1.get(), Form.Image2.get(), Form.Image3.get()}) {
    const QPoint At = Window.AreaOrigin() + QPoint(Image->Left(), Image->Top()) * Scale;
    EXPECT_EQ(DifferingPixels(Shown, *Image, At, Scale), 0)
        << Name << ": the view at " << Image->Left() << ", " << Image->Top() << ", scale "
        << Scale << ", ratio " << Ratio;
  }
  // The power picture in the panel: whole squares too, at the ratio's whole part; the panel is
  // left out only where even one device pixel per picture pixel would not leave room for it.
  const TImageView& Power = *Window.ImageView4;
  if (Window.BelowArea() != TFormWindow::kBelowArea) {
    EXPECT_LT((Window.height() - TFormWindow::kBelowArea) * Ratio, 406) << Name;
    EXPECT_FALSE(Power.isVisible());
    return;
  }
  EXPECT_EQ(Power.Scale(), std::max(1, static_cast<int>(std::floor(Ratio + 1e-9)))) << Name;
  EXPECT_EQ(DifferingPixels(Shown, *Form.Image4, Power.DeviceRect().topLeft(), Power.Scale()), 0)
      << Name << ": the power picture, ratio " << Ratio;
}

TEST(WindowScaling, EveryPicturePixelIsAWholeSquareOfDevicePixels) {
  TFormWindow Window;
  Window.Form().TrackBar1->Scrolled(-20);
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  ExpectCrispViews(Window, "as it opens");
  for (const QSize Size : {QSize(700, 600), QSize(1300, 980), QSize(1900, 1400)}) {
    Window.resize(Size);
    QTest::qWait(20);
    ExpectCrispViews(Window, "resized");
  }
  // The slider and the button stay on the enlarged area, below the cross-section.
  EXPECT_GT(Window.TrackBarView1->geometry().top(), Window.ImageView1->geometry().bottom());
  EXPECT_TRUE(Window.TrackBarView1->isVisible());
}

// Zoom out and back to one device pixel a picture pixel; zoom in grows the window, or where
// the screen is too small for that, maximises it.
TEST(WindowScaling, ZoomKeysChangeTheScale) {
  TFormWindow Window;
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  Window.resize(2000, 1500);
  QTest::qWait(20);
  const int Large = Window.Scale();
  ASSERT_GE(Large, 2);
  QTest::keyClick(&Window, Qt::Key_Minus, Qt::ControlModifier);
  QTest::qWait(20);
  EXPECT_EQ(Window.Scale(), Large - 1);
  ExpectCrispViews(Window, "zoomed out");
  QTest::keyClick(&Window, Qt::Key_0, Qt::ControlModifier);
  QTest::qWait(20);
  EXPECT_EQ(Window.Scale(), 1);
  QTest::keyClick(&Window, Qt::Key_Plus, Qt::ControlModifier);
  QTest::qWait(20);
  if (Window.isMaximized())
    EXPECT_LE(Window.Scale(), 2);
  else
    EXPECT_EQ(Window.Scale(), 2);
  ExpectCrispViews(Window, "zoomed in");
}

TEST(WindowScaling, CopyPictureGivesTheWindowsPicture) {
  TFormWindow Window;
  Window.Form().TrackBar1->Scrolled(-20);
  Window.CopyPicture();
  const QImage Copied = QApplication::clipboard()->image();
  const std::unique_ptr<TBitmap> Expected = WindowPicture(Window.Form());
  ASSERT_EQ(Copied.size(), QSize(620, 406));
  int Differ = 0;
  for (int Y = 0; Y < 406; ++Y)
    for (int X = 0; X < 620; ++X) {
      const QRgb P = Copied.pixel(X, Y);
      Differ += (static_cast<TColor>(qRed(P)) | (static_cast<TColor>(qGreen(P)) << 8) |
                 (static_cast<TColor>(qBlue(P)) << 16)) != Expected->Pixel(X, Y);
    }
  EXPECT_EQ(Differ, 0);
}

// The same bytes as the exporter's png at the same state (the exporter writes them with the
// same function); a folder that cannot be written is said and nothing is left in it.
TEST(WindowScaling, SavePicturesWritesTheExportersFiles) {
  TFormWindow Window;
  Window.Form().TrackBar3->Scrolled(58);
  Window.Form().TrackBar1->Scrolled(-30);
  QTemporaryDir Saved, Expected;
  ASSERT_EQ(Window.SavePicturesTo(Saved.path()), QString());
  WritePictures(Window.Form(), Expected.path().toStdString());
  for (const char* Name : {"section.png", "phasor.png", "chart.png", "window.png"}) {
    QFile A(Saved.filePath(QString::fromUtf8(Name)));
    QFile B(Expected.filePath(QString::fromUtf8(Name)));
    ASSERT_TRUE(A.open(QIODevice::ReadOnly) && B.open(QIODevice::ReadOnly)) << Name;
    EXPECT_EQ(A.readAll(), B.readAll()) << Name;
  }
  EXPECT_TRUE(Window.SavePicturesTo(Saved.filePath(QStringLiteral("missing")))
                  .contains(QStringLiteral("does not exist")));
  if (::geteuid() != 0) {
    QTemporaryDir Locked;
    ::chmod(Locked.path().toLocal8Bit().constData(), 0500);
    EXPECT_TRUE(Window.SavePicturesTo(Locked.path()).contains(QStringLiteral("not writable")));
    EXPECT_TRUE(QDir(Locked.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    ::chmod(Locked.path().toLocal8Bit().constData(), 0700);
  }
}

}  // namespace
}  // namespace ferrodyn
