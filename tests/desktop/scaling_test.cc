// The desktop window at any size and device pixel ratio. Sharp, the client area is enlarged by
// the largest factor that fits its room beside or below the panel and each view is the sharp
// renderer's picture at it, the exporter's sharp PNG pixel for pixel; with exact pixels, by the
// largest whole number of device pixels per picture pixel that fits, each picture pixel an exact
// square of device pixels. Zoom keys change the factor; the pictures can be copied and saved as the
// exporter saves them, as PNG, SVG and PDF. Run once for each QT_SCALE_FACTOR ctest gives it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cmath>

#include "desktop/formwindow.h"
#include "scene/geometry.h"
#include "scene/sharp.h"
#include "state/arguments.h"
#include "tools/export/pictures.h"
#include "tools/export/vectors.h"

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
  // The largest that fits the area's room, never less than one: one more would not fit.
  const QSize Room = Window.Layout().Room;
  EXPECT_LE(Room.width(), Shown.width()) << Name;
  EXPECT_LE(620 * Scale, std::max(620, Room.width())) << Name;
  EXPECT_LE(406 * Scale, std::max(406, Room.height())) << Name;
  EXPECT_TRUE(620 * (Scale + 1) > Room.width() || 406 * (Scale + 1) > Room.height()) << Name;
  for (TImage* Image : {Form.Image1.get(), Form.Image2.get(), Form.Image3.get()}) {
    const QPoint At = Window.AreaOrigin() + QPoint(Image->Left(), Image->Top()) * Scale;
    EXPECT_EQ(DifferingPixels(Shown, *Image, At, Scale), 0)
        << Name << ": the view at " << Image->Left() << ", " << Image->Top() << ", scale " << Scale
        << ", ratio " << Ratio;
  }
  // The power picture in the panel, scrolled into view: whole squares too, at the ratio's whole
  // part.
  TImageView& Power = *Window.ImageView4;
  Window.PanelScroll->ensureWidgetVisible(&Power, 0, 0);
  const QImage Panel = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(Power.Scale(), std::max(1, static_cast<int>(std::floor(Ratio + 1e-9)))) << Name;
  EXPECT_EQ(
      DifferingPixels(Panel, *Form.PowerFlowImage, Power.DeviceRect().topLeft(), Power.Scale()), 0)
      << Name << ": the power picture, ratio " << Ratio;
}

// A sharp picture as a QImage of the grab's format.
QImage ToImage(const TSharpPicture& Picture) {
  return QImage(reinterpret_cast<const uchar*>(Picture.Pixels.data()), Picture.Width,
                Picture.Height, static_cast<qsizetype>(Picture.Width) * 4, QImage::Format_RGBX8888)
      .convertToFormat(QImage::Format_RGB32);
}

// How many pixels of Expected differ from Shown's at Origin.
int DifferingPixels(const QImage& Shown, const QImage& Expected, QPoint Origin) {
  const QImage Part =
      Shown.copy(QRect(Origin, Expected.size())).convertToFormat(QImage::Format_RGB32);
  const QImage Want = Expected.convertToFormat(QImage::Format_RGB32);
  if (Part == Want) return 0;
  int Differ = 0;
  for (int Y = 0; Y < Want.height(); ++Y)
    for (int X = 0; X < Want.width(); ++X) Differ += Part.pixel(X, Y) != Want.pixel(X, Y);
  return Differ;
}

// The area fills its room one way at the largest factor that fits (up to the renderer's
// largest), and each view shows the sharp renderer's picture of its scene at that factor.
void ExpectSharpViews(TFormWindow& Window, const char* Name) {
  TForm1& Form = Window.Form();
  const QImage Shown = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal Ratio = Window.devicePixelRatioF();
  const double Scale = Window.Scale();
  const QSize Room = Window.Layout().Room;
  EXPECT_LE(Room.width(), Shown.width()) << Name;
  EXPECT_LE(620 * Scale, std::max(620, Room.width()) + 1e-9) << Name;
  EXPECT_LE(406 * Scale, std::max(406, Room.height()) + 1e-9) << Name;
  EXPECT_TRUE(Scale == kMaxSharpScale || 620 * Scale > Room.width() - 1 ||
              406 * Scale > Room.height() - 1)
      << Name << ": scale " << Scale;
  const std::array<std::pair<TImageView*, TPictureView>, 3> Views = {
      {{Window.ImageView1, TPictureView::Section},
       {Window.ImageView2, TPictureView::Phasor},
       {Window.ImageView3, TPictureView::Chart}}};
  for (const auto& [View, Picture] : Views) {
    EXPECT_TRUE(View->Sharp());
    EXPECT_EQ(View->Scale(), Scale);
    const QImage Expected = ToImage(Render(Form.SceneOf(Picture, Scale), Scale));
    EXPECT_EQ(View->DeviceRect().size(), Expected.size()) << Name;
    EXPECT_EQ(DifferingPixels(Shown, Expected, View->DeviceRect().topLeft()), 0)
        << Name << ": the view at " << View->x() << ", scale " << Scale << ", ratio " << Ratio;
  }
  TImageView& Power = *Window.ImageView4;
  Window.PanelScroll->ensureWidgetVisible(&Power, 0, 0);
  const QImage Panel = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(Power.Scale(), Ratio) << Name;
  const QImage Expected = ToImage(Render(Form.SceneOf(TPictureView::Power, Ratio), Ratio));
  EXPECT_EQ(DifferingPixels(Panel, Expected, Power.DeviceRect().topLeft()), 0)
      << Name << ": the power picture, ratio " << Ratio;
}

TEST(WindowScaling, SharpPicturesFillTheWindowAtAnyFactor) {
  TFormWindow Window;
  ASSERT_FALSE(Window.ExactPixels());
  Window.Form().TrackBar1->Scrolled(-20);
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  // Opened at the ratio itself: one logical pixel a picture pixel.
  EXPECT_EQ(Window.Scale(), std::max(1.0, Window.devicePixelRatioF()));
  ExpectSharpViews(Window, "as it opens");
  for (const QSize Size : {QSize(700, 600), QSize(1300, 980)}) {
    Window.resize(Size);
    QTest::qWait(20);
    ExpectSharpViews(Window, "resized");
  }
  // Painting again draws nothing anew; a new slip draws the views it changed once more.
  const int Renders = Window.ImageView1->Renders();
  Window.repaint();
  Window.repaint();
  EXPECT_EQ(Window.ImageView1->Renders(), Renders);
  Window.TrackBarView1->setValue(-40);
  Window.repaint();
  EXPECT_EQ(Window.ImageView1->Renders(), Renders + 1);
  ExpectSharpViews(Window, "a new slip");
}

// Sized so that the views' scale is 2, in the rotor's view of a paused rotation: the window
// shows what the exporter's png --sharp --scale 2 writes of the same state.
TEST(WindowScaling, AtScaleTwoTheViewsAreTheExportersSharpPngs) {
  TFormWindow Window;
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  Window.TrackBarView1->setValue(-30);
  QTest::mouseClick(Window.StartRotationView, Qt::LeftButton);
  QTest::mouseClick(Window.AnimationBar->PauseButton, Qt::LeftButton);
  for (int I = 0; I < 3; ++I)
    QTest::mouseClick(Window.AnimationBar->StepForwardButton, Qt::LeftButton);
  QTest::mouseClick(Window.AnimationBar->RotorViewBox, Qt::LeftButton);
  ASSERT_TRUE(Window.AnimationBar->RotorViewBox->isChecked());
  Window.resize(Window.SizeFor(2));
  QTest::qWait(20);
  ASSERT_EQ(Window.Scale(), 2);
  const QImage Shown = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QTemporaryDir Exported;
  WritePictures(Window.Form(), Exported.path().toStdString(), 2, /*Sharp=*/true);
  const std::array<std::pair<const char*, TImageView*>, 3> Views = {
      {{"section.png", Window.ImageView1},
       {"phasor.png", Window.ImageView2},
       {"chart.png", Window.ImageView3}}};
  for (const auto& [File, View] : Views) {
    const QImage Png(Exported.filePath(QString::fromUtf8(File)));
    ASSERT_FALSE(Png.isNull()) << File;
    EXPECT_EQ(View->DeviceRect().size(), Png.size()) << File;
    EXPECT_EQ(DifferingPixels(Shown, Png, View->DeviceRect().topLeft()), 0) << File;
  }
}

// The menu's "Exact pixels" switches at once: the window's pixels at the largest whole factor,
// and back to sharp pictures at the largest factor.
TEST(WindowScaling, ExactPixelsSwitchesAtOnce) {
  TFormWindow Window;
  Window.Form().TrackBar1->Scrolled(-20);
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  Window.resize(1300, 980);
  QTest::qWait(20);
  QAction* Toggle = Window.ExactPixelsAction;
  ASSERT_TRUE(Window.MenuButton->menu()->actions().contains(Toggle));
  EXPECT_TRUE(Toggle->isCheckable());
  EXPECT_FALSE(Toggle->isChecked());
  const double Sharp = Window.Scale();
  Toggle->trigger();
  EXPECT_TRUE(Window.ExactPixels());
  EXPECT_TRUE(Toggle->isChecked());
  EXPECT_EQ(Window.Scale(), std::floor(Sharp));
  for (TImageView* View : {Window.ImageView1, Window.ImageView2, Window.ImageView3})
    EXPECT_FALSE(View->Sharp());
  ExpectCrispViews(Window, "exact");
  Toggle->trigger();
  EXPECT_FALSE(Window.ExactPixels());
  EXPECT_EQ(Window.Scale(), Sharp);
  ExpectSharpViews(Window, "sharp again");
}

TEST(WindowScaling, EveryPicturePixelIsAWholeSquareOfDevicePixels) {
  TFormWindow Window(nullptr, /*ExactPixels=*/true);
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
// the screen is too small for that, maximises it. Sharp too, zoom steps to whole factors.
TEST(WindowScaling, ZoomKeysChangeTheScale) {
  for (const bool Exact : {true, false}) {
    SCOPED_TRACE(Exact ? "exact" : "sharp");
    TFormWindow Window(nullptr, Exact);
    const auto ExpectViews = [&](const char* Name) {
      if (Exact)
        ExpectCrispViews(Window, Name);
      else
        ExpectSharpViews(Window, Name);
    };
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    Window.resize(2000, 1500);
    QTest::qWait(20);
    const double Large = Window.Scale();
    ASSERT_GE(Large, 2);
    // Sharp, the window is sized to hold the area at the factor: at most a device pixel more.
    constexpr double kDevicePixel = 1.0 / 406;
    QTest::keyClick(&Window, Qt::Key_Minus, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_NEAR(Window.Scale(), std::ceil(Large) - 1, kDevicePixel);
    ExpectViews("zoomed out");
    QTest::keyClick(&Window, Qt::Key_0, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_NEAR(Window.Scale(), 1, kDevicePixel);
    QTest::keyClick(&Window, Qt::Key_Plus, Qt::ControlModifier);
    QTest::qWait(20);
    if (Window.isMaximized())
      EXPECT_LE(Window.Scale(), 2);
    else
      EXPECT_NEAR(Window.Scale(), 2, kDevicePixel);
    ExpectViews("zoomed in");
  }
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
  Window.Form().SettingBars[1]->Scrolled(58);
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

// The five pictures as the exporter's svg writes them, with their words or, the Labels toggle
// off, without; and its handout PDF, both valid; a folder or file that cannot be written is
// said.
TEST(WindowScaling, SavesSvgAndPdfAsTheExporterWritesThem) {
  TFormWindow Window;
  Window.Form().TrackBar1->Scrolled(-30);
  QTemporaryDir Saved, Expected;
  ASSERT_EQ(Window.SaveSvgsTo(Saved.path()), QString());
  WriteSvgs(Window.Form(), Expected.path().toStdString());
  for (const std::string& Name : PictureFiles(".svg")) {
    const QString File = QString::fromStdString(Name);
    QFile A(Saved.filePath(File));
    QFile B(Expected.filePath(File));
    ASSERT_TRUE(A.open(QIODevice::ReadOnly) && B.open(QIODevice::ReadOnly)) << Name;
    const QByteArray Text = A.readAll();
    EXPECT_EQ(Text, B.readAll()) << Name;
    QXmlStreamReader Xml(Text);
    ASSERT_TRUE(Xml.readNextStartElement()) << Name;
    EXPECT_EQ(Xml.name(), QStringLiteral("svg")) << Name;
    while (!Xml.atEnd()) Xml.readNext();
    EXPECT_FALSE(Xml.hasError()) << Name << ": " << Xml.errorString().toStdString();
  }
  EXPECT_TRUE(Window.SaveSvgsTo(Saved.filePath(QStringLiteral("missing")))
                  .contains(QStringLiteral("does not exist")));
  // Without labels, as the exporter's --no-labels writes them.
  Window.SetLabels(false);
  QTemporaryDir Bare, BareExpected;
  ASSERT_EQ(Window.SaveSvgsTo(Bare.path()), QString());
  WriteSvgs(Window.Form(), BareExpected.path().toStdString(), false);
  const auto Chart = [](const QTemporaryDir& Dir) {
    QFile File(Dir.filePath(QStringLiteral("chart.svg")));
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
  };
  EXPECT_EQ(Chart(Bare), Chart(BareExpected));
  EXPECT_NE(Chart(Bare), Chart(Saved));
  Window.SetLabels(true);

  const QString Pdf = Saved.filePath(QStringLiteral("ferrodyn.pdf"));
  ASSERT_EQ(Window.SavePdfTo(Pdf), QString());
  QProcess Info;
  Info.start(QStringLiteral("pdfinfo"), {Pdf});
  ASSERT_TRUE(Info.waitForFinished());
  EXPECT_EQ(Info.exitCode(), 0);
  EXPECT_TRUE(Info.readAllStandardOutput().contains("Pages:           5\n"));
  const QString Nowhere = Saved.filePath(QStringLiteral("missing/ferrodyn.pdf"));
  EXPECT_FALSE(Window.SavePdfTo(Nowhere).isEmpty());
  EXPECT_FALSE(QFile::exists(Nowhere));
}

}  // namespace
}  // namespace ferrodyn
