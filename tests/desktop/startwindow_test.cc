// The window the desktop program opens for its command line: at the state its options or a
// link's query give, the same state and exact pixels as the exporter's for the same options; and
// what it remembers from one run to the next.
#include "desktop/startwindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "desktop/animationbar.h"
#include "desktop/loadpanel.h"
#include "state/arguments.h"
#include "state/session.h"
#include "state/statejson.h"
#include "state/windowpicture.h"
#include "window/ferrodyna.h"

// A rectangle as a failure names it.
inline void PrintTo(const QRect& R, std::ostream* Out) {
  *Out << R.width() << " x " << R.height() << " at " << R.x() << "," << R.y();
}

namespace ferrodyn {
namespace {

TStartRequest Start(const std::vector<std::string>& Args) {
  QStringList Line{QStringLiteral("ferrodyn")};
  for (const std::string& A : Args) Line << QString::fromStdString(A);
  const TStartRequest Request = ParseStartArguments(Line);
  EXPECT_EQ(Request.Action, TStartAction::OpenWindow) << Request.Text.toStdString();
  return Request;
}

// Each test remembers into a folder of its own, as XDG_CONFIG_HOME would place it.
class StartWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FConfig.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FConfig.path());
  }
  [[nodiscard]] QString SettingsFile() const {
    return FConfig.filePath(QStringLiteral("ferrodyn/ferrodyn.conf"));
  }

 private:
  QTemporaryDir FConfig;
};

// Whether the window's views show, device pixel for device pixel, the exporter's window
// picture: each picture pixel a square of Scale x Scale.
testing::AssertionResult ShowsExactly(TFormWindow& Window, TBitmap& Expected) {
  const QImage Shown = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  TForm1& Form = Window.Form();
  const std::pair<TImageView*, const TImage*> Views[] = {{Window.ImageView1, Form.Image1.get()},
                                                         {Window.ImageView2, Form.Image2.get()},
                                                         {Window.ImageView3, Form.Image3.get()}};
  for (const auto& [View, Image] : Views) {
    const QRect Device = View->DeviceRect();
    const int Scale = static_cast<int>(View->Scale());
    if (View->Sharp() || Scale != View->Scale() || Device.width() != Image->Width() * Scale)
      return testing::AssertionFailure() << "not exact pixels at a whole scale: " << View->Scale();
    int Differ = 0;
    for (int Y = 0; Y < Device.height(); ++Y)
      for (int X = 0; X < Device.width(); ++X) {
        const QRgb P = Shown.pixel(Device.left() + X, Device.top() + Y);
        const TColor C = static_cast<TColor>(qRed(P)) | (static_cast<TColor>(qGreen(P)) << 8) |
                         (static_cast<TColor>(qBlue(P)) << 16);
        Differ += C != (Expected.Pixel(Image->Left() + X / Scale, Image->Top() + Y / Scale) &
                        0xFFFFFFU);
      }
    if (Differ > 0)
      return testing::AssertionFailure() << Differ << " device pixels differ in the view at "
                                         << Image->Left() << "," << Image->Top();
  }
  return testing::AssertionSuccess();
}

// The desktop opened with options or a query, exact pixels, against the exporter's state and
// window.png for the same options.
TEST_F(StartWindow, OpensAtTheExportersStateAndPixels) {
  struct Case {
    std::vector<std::string> Desktop;
    std::vector<std::string> Exporter;  // after "state"
  };
  const Case Cases[] = {
      {{"--position", "-20"}, {"--position", "-20"}},
      {{"position=-20&voltage=58"}, {"--position", "-20", "--voltage", "58"}},
      {{"?rotor=500&load=50&load-kind=fan&position=-150"},
       {"--position", "-150", "--rotor-resistance", "500", "--load", "50", "--load-kind", "fan"}},
      {{"--load", "-60", "--position=40", "voltage=30"},
       {"--position", "40", "--load", "-60", "--voltage", "30"}},
      // No position: the start-up state, the settings made as the user makes them.
      {{"--rotor-resistance", "25"}, {"--position", "startup", "--rotor-resistance", "25"}},
      {{}, {"--position", "startup"}},
  };
  for (const Case& C : Cases) {
    std::vector<std::string> Desktop = C.Desktop;
    Desktop.insert(Desktop.end(), {"--pixels", "exact"});
    SCOPED_TRACE(testing::PrintToString(Desktop));
    const TStartRequest Request = Start(Desktop);
    const std::unique_ptr<TFormWindow> Window = OpenWindow(Request);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));

    std::vector<std::string_view> Args = {"state"};
    Args.insert(Args.end(), C.Exporter.begin(), C.Exporter.end());
    const TParsedArguments Export = ParseArguments(Args);
    ASSERT_TRUE(Export.Request) << Export.Error;
    const std::unique_ptr<TForm1> Exported =
        OpenWindowAt(Export.Request->State);

    EXPECT_EQ(StateJson(Window->Form(), Request.Link.State.Position),
              StateJson(*Exported, Export.Request->State.Position));
    EXPECT_TRUE(ShowsExactly(*Window, *WindowPicture(*Exported)));
  }
}

// The rotation and the view follow the position, and the window's widgets show them, in the
// language the link names.
TEST_F(StartWindow, RotatesAndShowsTheRotorsView) {
  const std::unique_ptr<TFormWindow> Window =
      OpenWindow(Start({"position=-20&rotate&view=rotor&lang=de"}));
  TForm1& Form = Window->Form();
  EXPECT_TRUE(Form.Timer1->Enabled());
  EXPECT_EQ(Form.State().FView, TAnimationView::Rotor);
  EXPECT_EQ(Window->TrackBarView1->value(), -20);
  EXPECT_FALSE(Window->StartRotationView->isEnabled());
  EXPECT_EQ(Window->StartRotationView->text(), QStringLiteral("Drehung an"));
  EXPECT_TRUE(Window->AnimationBar->RotorViewBox->isChecked());
  EXPECT_EQ(OpenWindow(Start({"--lang", "en"}))->StartRotationView->text(),
            QStringLiteral("Start Rotation"));
}

// A link that presents opens the window presenting, full screen; Escape leaves it.
TEST_F(StartWindow, ALinkThatPresentsOpensThePresentation) {
  const std::unique_ptr<TFormWindow> Window = OpenWindow(Start({"position=-20&present=1"}));
  EXPECT_TRUE(Window->Presenting());
  EXPECT_TRUE(Window->isFullScreen());
  EXPECT_EQ(Window->TrackBarView1->value(), -20);
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  QTest::keyClick(Window.get(), Qt::Key_Escape);
  EXPECT_FALSE(Window->Presenting());
  EXPECT_FALSE(OpenWindow(Start({"position=-20"}))->Presenting());
}

TEST_F(StartWindow, RemembersSizePlacePixelsAndZoomBetweenRuns) {
  const TStartRequest Plain = Start({});
  QRect Place;
  {
    const std::unique_ptr<TFormWindow> Window = OpenWindow(Plain);
    EXPECT_FALSE(Window->ExactPixels());
    Window->setGeometry(QRect(Window->pos() + QPoint(30, 20), Window->size() + QSize(80, 60)));
    Window->SetExactPixels(true);
    Place = Window->geometry();
    RememberWindow(*Window, Plain);
  }
  EXPECT_TRUE(QFileInfo::exists(SettingsFile()));
  {
    const std::unique_ptr<TFormWindow> Window = OpenWindow(Plain);
    EXPECT_EQ(Window->geometry(), Place);
    EXPECT_TRUE(Window->ExactPixels());
    // Reset brings back the start-up state, not the first window.
    Window->ResetAction->trigger();
    EXPECT_EQ(Window->geometry(), Place);
    EXPECT_TRUE(Window->ExactPixels());
    RememberWindow(*Window, Plain);
  }
  // --pixels chooses for its run only.
  {
    const TStartRequest Sharp = Start({"--pixels", "sharp"});
    const std::unique_ptr<TFormWindow> Window = OpenWindow(Sharp);
    EXPECT_FALSE(Window->ExactPixels());
    EXPECT_EQ(Window->geometry(), Place);
    RememberWindow(*Window, Sharp);
  }
  // The zoom of a maximised window.
  int Zoom = 0;
  {
    const std::unique_ptr<TFormWindow> Window = OpenWindow(Plain);
    EXPECT_TRUE(Window->ExactPixels());
    Window->showMaximized();
    Window->ZoomReset();
    Zoom = Window->ZoomLimit();
    RememberWindow(*Window, Plain);
  }
  EXPECT_EQ(Zoom, 1);
  const std::unique_ptr<TFormWindow> Window = OpenWindow(Plain);
  EXPECT_TRUE(Window->isMaximized());
  EXPECT_EQ(Window->ZoomLimit(), Zoom);
  EXPECT_EQ(Window->Scale(), 1);
}

// A first start fills about four fifths of the screen's available area, centred, never less
// than the window's least size; on a full-HD screen (startwindow_test_fullhd) the pictures are
// then nearly twice their size. Remembered geometry wins over it (above).
TEST_F(StartWindow, FirstStartTakesFourFifthsOfTheScreen) {
  const std::unique_ptr<TFormWindow> Window = OpenWindow(Start({}));
  const QRect Available = Window->screen()->availableGeometry();
  EXPECT_EQ(Window->size(), (Available.size() * 4 / 5).expandedTo(Window->SizeFor(1)));
  // Centred, but for the frame, which the window's place does not know before it shows.
  if (Window->width() < Available.width()) {
    EXPECT_LE(std::abs(Window->geometry().center().x() - Available.center().x()), 4);
    EXPECT_LE(std::abs(Window->geometry().center().y() - Available.center().y()), 16);
  }
  if (Available.height() >= 1000) {
    EXPECT_GE(Window->Scale(), 1.8);
  }
}

TEST_F(StartWindow, ResetWindowOpensTheFirstWindowAndForgets) {
  const TStartRequest Plain = Start({});
  QSize First;
  {
    const std::unique_ptr<TFormWindow> Window = OpenWindow(Plain);
    First = Window->size();
    Window->resize(First + QSize(80, 60));
    Window->SetExactPixels(true);
    RememberWindow(*Window, Plain);
  }
  const std::unique_ptr<TFormWindow> Window = OpenWindow(Start({"--reset-window"}));
  EXPECT_EQ(Window->size(), First);
  EXPECT_FALSE(Window->ExactPixels());
  EXPECT_TRUE(QSettings(QStringLiteral("ferrodyn"), QStringLiteral("ferrodyn")).allKeys().isEmpty());
}

}  // namespace
}  // namespace ferrodyn
