// The desktop window as a student uses it: its widgets at the components' places, real keys,
// clicks and drags reaching the handlers, the timer running, and the pictures it paints.
#include "desktop/formwindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QRect>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "desktop/commandline.h"
#include "model/operatingpoint.h"
#include "state/statejson.h"
#include "window/facts.h"
#include "words/scenarios.h"

namespace ferrodyn {
namespace {

QRect Rect(const TControl& Control) {
  return QRect(Control.Left(), Control.Top(), Control.Width(), Control.Height());
}

TEST(TFormWindow, WidgetsStandAtTheComponentsPlaces) {
  TFormWindow Window;
  TForm1& Form = Window.Form();
  EXPECT_EQ(Window.windowTitle(), QStringLiteral("Ferrodyn"));
  // The client area at its own size, the panel beside it.
  EXPECT_EQ(Window.Scale(), 1);
  EXPECT_EQ(Window.Layout().Place, TPanelPlace::Beside);
  EXPECT_EQ(Window.Panel->x(), 620);
  EXPECT_EQ(Window.ImageView1->geometry(), QRect(24, 0, 300, 300));
  EXPECT_EQ(Window.ImageView2->geometry(), QRect(352, 0, 250, 300));
  EXPECT_EQ(Window.ImageView3->geometry(), QRect(352, 304, 250, 100));
  EXPECT_EQ(Window.TrackBarView1->geometry(), QRect(24, 336, 150, 45));
  EXPECT_EQ(Window.StartRotationView->geometry(), QRect(216, 336, 75, 25));
  EXPECT_EQ(Window.ImageView1->geometry(), Rect(*Form.Image1));
  EXPECT_EQ(Window.TrackBarView1->geometry(), Rect(*Form.TrackBar1));
  EXPECT_EQ(Window.StartRotationView->text(), QStringLiteral("Start Rotation"));
  EXPECT_EQ(Window.TrackBarView1->minimum(), -200);
  EXPECT_EQ(Window.TrackBarView1->maximum(), 100);
  EXPECT_EQ(Window.TrackBarView1->value(), 0);
  EXPECT_EQ(Window.TrackBarView1->singleStep(), 1);
  EXPECT_EQ(Window.TrackBarView1->pageStep(), 2);
  EXPECT_EQ(Window.TrackBarView1->tickInterval(), 1);
  EXPECT_EQ(Window.TrackBarView1->tickPosition(), QSlider::TicksBelow);
  // The button's caption fits inside it, with room for the frame, in the window's font.
  const QFontMetrics Metrics(Window.StartRotationView->font());
  EXPECT_EQ(Window.StartRotationView->font().pixelSize(), 11);
  EXPECT_LE(Metrics.horizontalAdvance(Window.StartRotationView->text()), 75 - 2 * 4);
}

// With exact pixels, what the window paints is the pictures' pixels, unconverted, and the timer
// stays off.
TEST(TFormWindow, ShowsThePicturesPixelForPixel) {
  TFormWindow Window(nullptr, /*ExactPixels=*/true);
  TForm1& Form = Window.Form();
  int Ticks = 0;
  Form.Timer1->OnTimer = [&] { ++Ticks; };
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  QTest::qWait(50);
  EXPECT_EQ(Ticks, 0);
  const QImage Shown = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (const TImage* Image : {Form.Image1.get(), Form.Image2.get(), Form.Image3.get()}) {
    const TBitmap& Picture = const_cast<TImage*>(Image)->Picture();
    int Differ = 0;
    for (int Y = 0; Y < Image->Height(); ++Y)
      for (int X = 0; X < Image->Width(); ++X) {
        const QRgb P = Shown.pixel(Image->Left() + X, Image->Top() + Y);
        const TColor C = static_cast<TColor>(qRed(P)) | (static_cast<TColor>(qGreen(P)) << 8) |
                         (static_cast<TColor>(qBlue(P)) << 16);
        Differ += C != Picture.Pixel(X, Y);
      }
    EXPECT_EQ(Differ, 0) << Image->Left() << "," << Image->Top();
  }
}

// The panel shows the window's readouts for every slip change, start-up included, and the
// views say what they show.
TEST(TFormWindow, PanelShowsTheReadoutsAndViewsTheirHints) {
  TFormWindow Window;
  TForm1& Form = Window.Form();
  const auto Shown = [&] {
    std::array<std::string, 7> Texts;
    for (std::size_t I = 0; I < Texts.size(); ++I)
      Texts[I] = Window.ReadoutLabels[I]->text().toStdString();
    return Texts;
  };
  EXPECT_EQ(Shown(), ReadoutTexts(ReadoutsOf(Form)));
  EXPECT_EQ(Window.ReadoutLabels[2]->text(), QStringLiteral("synchronous"));
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  Window.TrackBarView1->setFocus();
  for (int I = 0; I < 20; ++I) QTest::keyClick(Window.TrackBarView1, Qt::Key_Left);
  EXPECT_EQ(Form.State().FSlip, 0.2f);
  EXPECT_EQ(Shown(), ReadoutTexts(ReadoutsOf(Form)));
  EXPECT_EQ(Window.ReadoutLabels[3]->text(), QStringLiteral("T/T<sub>b</sub> = 1.000"));
  EXPECT_TRUE(Window.LegendLabels[0]->text().contains(QStringLiteral("stator current")));
  for (TImageView* View : {Window.ImageView1, Window.ImageView2, Window.ImageView3})
    EXPECT_FALSE(View->toolTip().isEmpty());
}

TEST(TFormWindow, KeysOnTheSliderRunTheHandlerAndProgramWritesDoNot) {
  TFormWindow Window;
  TForm1& Form = Window.Form();
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  Window.TrackBarView1->setFocus();
  QTest::keyClick(Window.TrackBarView1, Qt::Key_Left);  // position -1, slip 0.01
  EXPECT_EQ(Form.TrackBar1->Position(), -1);
  EXPECT_EQ(Form.State().FSlip, 0.01f);
  QTest::keyClick(Window.TrackBarView1, Qt::Key_PageDown);  // page step 2
  EXPECT_EQ(Form.State().FSlip, 0.03f);
  Form.TrackBar1->SetPosition(-150);
  EXPECT_EQ(Window.TrackBarView1->value(), -150);
  EXPECT_EQ(Form.State().FSlip, 0.03f);
}

TEST(TFormWindow, ClickingTheButtonStartsTheAnimationAndTheTimerTicks) {
  TFormWindow Window;
  TForm1& Form = Window.Form();
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  QTest::mouseClick(Window.StartRotationView, Qt::LeftButton);
  EXPECT_TRUE(Form.Timer1->Enabled());
  EXPECT_FALSE(Form.StartRotation->Enabled());
  EXPECT_FALSE(Window.StartRotationView->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(Form.State().FFrameCounter >= 3, 5000);
  // Dragging the slider's handle to the left stops it.
  QSlider* Slider = Window.TrackBarView1;
  QStyleOptionSlider Option;
  Option.initFrom(Slider);
  Option.orientation = Qt::Horizontal;
  Option.minimum = Slider->minimum();
  Option.maximum = Slider->maximum();
  Option.sliderPosition = Option.sliderValue = Slider->value();
  const QPoint Handle =
      Slider->style()
          ->subControlRect(QStyle::CC_Slider, &Option, QStyle::SC_SliderHandle, Slider)
          .center();
  QTest::mousePress(Slider, Qt::LeftButton, {}, Handle);
  QTest::mouseMove(Slider, Handle - QPoint(30, 0));
  QTest::mouseRelease(Slider, Qt::LeftButton, {}, Handle - QPoint(30, 0));
  EXPECT_LT(Form.TrackBar1->Position(), 0);
  EXPECT_EQ(Form.State().FSlip, SlipFromPosition(Form.TrackBar1->Position()));
  EXPECT_FALSE(Form.Timer1->Enabled());
  EXPECT_TRUE(Form.StartRotation->Enabled());
  EXPECT_TRUE(Window.StartRotationView->isEnabled());
}

// The settings: each slider takes the keys as the slip's does, its value shows beside it and
// the readouts follow; Rated machine puts both back. They stand outside the client area.
TEST(TFormWindow, SettingsRowChangesTheMachine) {
  TFormWindow Window;
  TForm1& Form = Window.Form();
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  for (QWidget* Control : std::initializer_list<QWidget*>{
           Window.SettingViews[0], Window.SettingViews[1], Window.RatedMachineView}) {
    const QRect Place(Control->mapTo(&Window, QPoint(0, 0)), Control->size());
    EXPECT_FALSE(Place.intersects(QRect(0, 0, TForm1::kClientWidth, TForm1::kClientHeight)));
    EXPECT_TRUE(Window.rect().contains(Place));
    EXPECT_FALSE(Control->toolTip().isEmpty());
  }
  EXPECT_EQ(Window.SettingLabels[0]->text(), QStringLiteral("R<sub>2</sub>\u2032 = 0.040 (100 %)"));
  EXPECT_EQ(Window.SettingLabels[1]->text(), QStringLiteral("U = 2.00 (100 %)"));

  QTest::keyClick(Window.TrackBarView1, Qt::Key_PageDown);  // slip 0.02
  for (int I = 0; I < 10; ++I) QTest::keyClick(Window.SettingViews[0], Qt::Key_PageUp);
  for (int I = 0; I < 4; ++I) QTest::keyClick(Window.SettingViews[1], Qt::Key_PageDown);
  QTest::keyClick(Window.SettingViews[1], Qt::Key_Left);
  QTest::keyClick(Window.SettingViews[1], Qt::Key_Left);
  EXPECT_EQ(Form.State().FSettings.RotorResistance, 200);
  EXPECT_EQ(Form.State().FSettings.Voltage, 58);
  EXPECT_EQ(Window.SettingLabels[0]->text(), QStringLiteral("R<sub>2</sub>\u2032 = 0.080 (200 %)"));
  EXPECT_EQ(Window.SettingLabels[1]->text(), QStringLiteral("U = 1.16 (58 %)"));
  EXPECT_EQ(Window.ReadoutLabels[3]->text().toStdString(), ReadoutTexts(ReadoutsOf(Form))[3]);

  QTest::mouseClick(Window.RatedMachineView, Qt::LeftButton);
  EXPECT_EQ(Window.SettingViews[0]->value(), 100);
  EXPECT_EQ(Window.SettingViews[1]->value(), 100);
  EXPECT_EQ(Window.SettingLabels[1]->text(), QStringLiteral("U = 2.00 (100 %)"));
  EXPECT_EQ(Form.State().FSlip, SlipFromPosition(-2));
}

// A setting that is a choice is a list box of its entries; choosing one changes the machine
// as the slider of another setting does, and shows or hides the settings that apply only under
// it. Rated machine chooses the first entry again.
TEST(TFormWindow, ChoiceSettingIsAListBox) {
  TFormWindow Window;
  TForm1& Form = Window.Form();
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  const auto Index = [](std::string_view Id) {
    return static_cast<std::size_t>(FindSetting(Id) - kSettings.data());
  };
  const std::size_t Control = Index("control");
  const std::size_t Boost = Index("boost");
  TChoiceView* Box = Window.SettingChoices[Control];
  ASSERT_NE(Box, nullptr);
  EXPECT_EQ(Window.SettingViews[Control], nullptr);
  for (std::size_t I = 0; I < kSettingCount; ++I)
    EXPECT_EQ(Window.SettingChoices[I] != nullptr, !kSettings[I].Choices.empty()) << I;
  ASSERT_EQ(Box->count(), 2);
  EXPECT_EQ(Box->currentIndex(), 0);
  EXPECT_EQ(Box->accessibleName(), QStringLiteral("Voltage control"));
  EXPECT_EQ(Window.SettingLabels[Control]->text(), QStringLiteral("Voltage control"));
  EXPECT_EQ(Box->currentText(), QStringLiteral("fixed voltage"));
  EXPECT_TRUE(Window.SettingView(Boost)->isHidden());

  Box->setFocus();
  QTest::keyClick(Box, Qt::Key_Down);
  EXPECT_EQ(Form.State().FSettings.Control, 1);
  EXPECT_FALSE(Window.SettingView(Boost)->isHidden());
  EXPECT_FALSE(Window.SettingLabels[Boost]->isHidden());

  QTest::mouseClick(Window.RatedMachineView, Qt::LeftButton);
  EXPECT_EQ(Box->currentIndex(), 0);
  EXPECT_EQ(Form.State().FSettings.Control, 0);
  EXPECT_TRUE(Window.SettingView(Boost)->isHidden());
}

// The circle diagram's box draws the construction over the phasor diagram and shows its five
// readings and its legend below the others (after the load's, while a load is on); unticked,
// the picture is as before and the readings are gone, not left as empty room; Ctrl+R unticks it.
TEST(TFormWindow, CircleDiagramBoxShowsTheConstructionAndItsReadings) {
  TFormWindow Window;
  TForm1& Form = Window.Form();
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  for (int I = 0; I < 20; ++I) QTest::keyClick(Window.TrackBarView1, Qt::Key_Left);
  QTest::keyClick(Window.SettingViews[2], Qt::Key_End);  // 200 %: the readings are off
  QTest::keyClick(Window.LoadPanel->LoadBox, Qt::Key_Space);
  ASSERT_TRUE(Form.State().FLoad.has_value());
  QCheckBox* Box = Window.CircleDiagramBox;
  EXPECT_EQ(Box->text(), QStringLiteral("Circle diagram"));
  EXPECT_FALSE(Box->toolTip().isEmpty());
  EXPECT_EQ(Box->accessibleDescription(), Box->toolTip());
  EXPECT_FALSE(Window.CircleReadingsLabel->isVisible());
  const auto Phasor = [&Form] {
    const auto Pixels = Form.Image2->Picture().Pixels();
    return std::vector<std::uint32_t>(Pixels.begin(), Pixels.end());
  };
  const std::vector<std::uint32_t> Plain = Phasor();
  const QImage PlainView = Window.ImageView2->grab().toImage();

  QTest::keyClick(Box, Qt::Key_Space);
  EXPECT_TRUE(Form.State().FCircleDiagram);
  EXPECT_TRUE(Box->isChecked());
  EXPECT_NE(Phasor(), Plain);
  EXPECT_NE(Window.ImageView2->grab().toImage(), PlainView);
  QLabel* Readings = Window.CircleReadingsLabel;
  EXPECT_TRUE(Readings->isVisible());
  const QStringList Lines = Readings->text().split(QStringLiteral("<br>"));
  ASSERT_EQ(Lines.size(), 5);
  EXPECT_TRUE(Lines[0].startsWith(QStringLiteral("P<sub>1</sub> \u2248 ")))
      << Lines[0].toStdString();
  EXPECT_TRUE(Lines[1].contains(QStringLiteral(" %)"))) << Lines[1].toStdString();
  EXPECT_TRUE(Window.LoadLegendLabel->text().contains(QStringLiteral("load torque")));
  for (std::size_t I = 0; I < Window.CircleLegendLabels.size(); ++I)
    EXPECT_TRUE(Window.CircleLegendLabels[I]->isVisible()) << I;
  EXPECT_TRUE(Window.CircleLegendLabels[0]->text().contains(QStringLiteral("power line")));
  EXPECT_TRUE(Window.CircleLegendLabels[2]->text().contains(QStringLiteral("segment")));
  // Pin and Ctrl+P keep the machine; the pinned machines' entries stand between the load's and
  // the circle diagram's at once. Clear pins takes them away.
  EXPECT_EQ(Window.PinView->text(), QStringLiteral("Pin"));
  EXPECT_FALSE(Window.ClearPinsView->isEnabled());
  QTest::mouseClick(Window.PinView, Qt::LeftButton);
  QTest::keyClick(Window.SettingViews[1], Qt::Key_PageDown);
  QTest::keyClick(&Window, Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(Form.State().FPins.size(), 2u);
  EXPECT_EQ(Form.State().FPins[1], (TPin{{100, 90, 200}, -20}));
  EXPECT_TRUE(Window.PinLegendLabels[1]->isVisible());
  EXPECT_FALSE(Window.PinLegendLabels[2]->isVisible());
  EXPECT_TRUE(Window.PinLegendLabels[1]->text().contains(QStringLiteral("U 90 %")))
      << Window.PinLegendLabels[1]->text().toStdString();
  EXPECT_TRUE(Window.LoadLegendLabel->text().contains(QStringLiteral("load torque")));
  EXPECT_TRUE(Window.CircleLegendLabels[0]->text().contains(QStringLiteral("power line")));
  ASSERT_TRUE(Window.ClearPinsView->isEnabled());
  QTest::mouseClick(Window.PinView, Qt::LeftButton);
  EXPECT_FALSE(Window.PinView->isEnabled());
  QTest::mouseClick(Window.ClearPinsView, Qt::LeftButton);
  EXPECT_TRUE(Form.State().FPins.empty());
  EXPECT_FALSE(Window.PinLegendLabels[0]->isVisible());
  EXPECT_TRUE(Window.PinView->isEnabled());
  QTest::keyClick(Window.SettingViews[1], Qt::Key_PageUp);
  // Its readings follow the slip.
  const QString Before = Readings->text();
  QTest::keyClick(Window.TrackBarView1, Qt::Key_Right);
  EXPECT_NE(Readings->text(), Before);

  QTest::keyClick(Box, Qt::Key_Space);
  EXPECT_FALSE(Form.State().FCircleDiagram);
  EXPECT_FALSE(Readings->isVisible());
  EXPECT_FALSE(Window.CircleLegendLabels[0]->isVisible());
  EXPECT_TRUE(Window.LoadLegendLabel->isVisible());
  QTest::keyClick(Window.TrackBarView1, Qt::Key_Left);
  EXPECT_EQ(Phasor(), Plain);

  QTest::keyClick(Box, Qt::Key_Space);
  ASSERT_TRUE(Readings->isVisible());
  QTest::keyClick(&Window, Qt::Key_R, Qt::ControlModifier);
  EXPECT_FALSE(Window.Form().State().FCircleDiagram);
  EXPECT_FALSE(Box->isChecked());
  EXPECT_FALSE(Readings->isVisible());
  EXPECT_FALSE(Window.CircleLegendLabels[0]->isVisible());
  // The box drives the new window.
  QTest::keyClick(Box, Qt::Key_Space);
  EXPECT_TRUE(Window.Form().State().FCircleDiagram);
  EXPECT_TRUE(Readings->isVisible());
}

// Ctrl+R starts the window anew: the pictures, the sliders, the button, the timer, the time
// controls and the panel are those of a window just opened, and the widgets go on working.
TEST(TFormWindow, ResetShowsTheStartUpState) {
  TFormWindow Window;
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  Window.TrackBarView1->setFocus();
  for (int I = 0; I < 20; ++I) QTest::keyClick(Window.TrackBarView1, Qt::Key_Left);
  QTest::keyClick(Window.SettingViews[0], Qt::Key_PageUp);
  QTest::keyClick(Window.SettingViews[1], Qt::Key_PageDown);
  QTest::mouseClick(Window.StartRotationView, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(Window.Form().State().FFrameCounter >= 3, 5000);
  Window.AnimationBar->SpeedBox->setCurrentIndex(2);
  Window.AnimationBar->RotorViewBox->setChecked(true);
  Window.LoadPanel->LoadBox->setChecked(true);
  ASSERT_TRUE(Window.Form().State().FLoad.has_value());
  QTest::keyClick(&Window, Qt::Key_R, Qt::ControlModifier);

  TForm1& Form = Window.Form();
  const TForm1 Opened;
  for (const auto& [Shown, Expected] : {std::pair{Form.Image1.get(), Opened.Image1.get()},
                                        std::pair{Form.Image2.get(), Opened.Image2.get()},
                                        std::pair{Form.Image3.get(), Opened.Image3.get()}}) {
    const TBitmap& A = Shown->Picture();
    const TBitmap& B = Expected->Picture();
    ASSERT_EQ(A.Width(), B.Width());
    EXPECT_TRUE(std::equal(A.Pixels().begin(), A.Pixels().end(), B.Pixels().begin()));
  }
  EXPECT_EQ(Form.State().FSlip, 0.0f);
  EXPECT_EQ(Window.TrackBarView1->value(), Opened.TrackBar1->Position());
  EXPECT_EQ(Window.SettingViews[0]->value(), 100);
  EXPECT_EQ(Window.SettingViews[1]->value(), 100);
  EXPECT_TRUE(Window.StartRotationView->isEnabled());
  EXPECT_FALSE(Form.Timer1->Enabled());
  const std::int64_t Stopped = Form.State().FFrameCounter;
  QTest::qWait(50);
  EXPECT_EQ(Form.State().FFrameCounter, Stopped);
  EXPECT_EQ(Window.AnimationBar->SpeedBox->currentIndex(), 0);
  EXPECT_FALSE(Window.AnimationBar->RotorViewBox->isChecked());
  EXPECT_FALSE(Window.AnimationBar->PauseButton->isEnabled());
  EXPECT_EQ(Window.ReadoutLabels[2]->text(), QStringLiteral("synchronous"));
  EXPECT_EQ(Window.SettingLabels[1]->text(), QStringLiteral("U = 2.00 (100 %)"));
  EXPECT_FALSE(Form.State().FLoad.has_value());
  EXPECT_FALSE(Window.LoadPanel->LoadBox->isChecked());
  // The widgets now drive the new window.
  Window.LoadPanel->LoadBox->setChecked(true);
  EXPECT_TRUE(Form.State().FLoad.has_value());
  Window.LoadPanel->LoadBox->setChecked(false);
  QTest::keyClick(Window.TrackBarView1, Qt::Key_Left);
  EXPECT_EQ(Form.State().FSlip, 0.01f);
  QTest::mouseClick(Window.StartRotationView, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(Form.State().FFrameCounter >= 2, 5000);
}

// What ferrodyn-export curves writes for Args (its settings and options).
QByteArray ExportedCurves(const QStringList& Args) {
  QProcess Exporter;
  Exporter.start(QStringLiteral(FERRODYN_EXPORT_PROGRAM), QStringList{"curves"} + Args);
  EXPECT_TRUE(Exporter.waitForFinished(60000));
  EXPECT_EQ(Exporter.exitCode(), 0) << Exporter.readAllStandardError().toStdString();
  return Exporter.readAllStandardOutput();
}

QByteArray Contents(const QString& File) {
  QFile In(File);
  EXPECT_TRUE(In.open(QIODevice::ReadOnly)) << File.toStdString();
  return In.readAll();
}

// Save data writes the exporter's table of the machine the window shows, proposed under its
// name, over a file already there and leaving nothing else in the folder; a folder that is not
// there is said in a sentence.
TEST(TFormWindow, SaveDataWritesTheExportersTable) {
  struct Case {
    const char* Link;
    QStringList Exporter;  // after "curves"
    const char* Name;
  };
  const Case Cases[] = {
      {"", {}, "ferrodyn-rated.csv"},
      {"position=-30&rotor=200&voltage=58&load=50&load-kind=fan",
       {"--rotor-resistance", "200", "--voltage", "58", "--load", "50", "--load-kind", "fan"},
       "ferrodyn-rotor200-voltage58-load50-fan.csv"},
      {"stator=100&circle=1&load=-60",
       {"--stator-resistance", "100", "--load", "-60"},
       "ferrodyn-stator100-load-60.csv"},
  };
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const QString File = Folder.filePath(QStringLiteral("table.csv"));
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Link);
    TFormWindow Window;
    Window.FollowLink(ParseStartArguments({QStringLiteral("ferrodyn"), C.Link}).Link);
    EXPECT_EQ(QFileInfo(Window.DataFile()).fileName(), QString::fromLatin1(C.Name));
    EXPECT_EQ(Window.SaveDataTo(File), QString());
    EXPECT_EQ(Contents(File), ExportedCurves(C.Exporter));
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"table.csv"});
  }
  TFormWindow Window;
  EXPECT_TRUE(Window.SaveDataTo(QStringLiteral("/nonexistent/folder/table.csv"))
                  .startsWith(QStringLiteral("The data could not be saved: ")));
}

// The menu lists the scenarios in their order, each with what to look for; choosing one, from
// any state, gives the state, the slider and the time controls its link opens a new window at.
TEST(TFormWindow, ScenariosOpenAsTheirLinks) {
  TFormWindow Window;
  const QList<QAction*> Actions = Window.ScenariosMenu->actions();
  ASSERT_EQ(Actions.size(), static_cast<qsizetype>(kScenarios.size()));
  EXPECT_EQ(Window.ScenariosMenu->menuAction()->text(), QStringLiteral("Scenarios"));
  for (std::size_t I = 0; I < kScenarios.size(); ++I) {
    const TScenario& S = kScenarios[I];
    SCOPED_TRACE(std::string(S.Query));
    EXPECT_EQ(Actions[static_cast<qsizetype>(I)]->text().toStdString(), S.Title);
    EXPECT_EQ(Actions[static_cast<qsizetype>(I)]->toolTip().toStdString(), S.LookFor);
    // Somewhere else first: another machine under a load, turning slowly, seen from the rotor.
    Window.TrackBarView1->setValue(-150);
    Window.SettingViews[0]->setValue(300);
    Window.LoadPanel->LoadBox->setChecked(true);
    Window.AnimationBar->SpeedBox->setCurrentIndex(2);
    Window.AnimationBar->RotorViewBox->setChecked(true);
    Actions[static_cast<qsizetype>(I)]->trigger();

    const TLinkRequest Link =
        ParseStartArguments({QStringLiteral("ferrodyn"), QString::fromUtf8(S.Query)}).Link;
    TFormWindow Opened;
    Opened.FollowLink(Link);
    TForm1& Form = Window.Form();
    EXPECT_EQ(StateJson(Form, Link.State.Position), StateJson(Opened.Form(), Link.State.Position));
    EXPECT_EQ(Window.TrackBarView1->value(), Opened.TrackBarView1->value());
    EXPECT_EQ(Window.SettingViews[0]->value(), Opened.SettingViews[0]->value());
    EXPECT_EQ(Form.Timer1->Enabled(), Opened.Form().Timer1->Enabled());
    EXPECT_EQ(Form.State().FView, Opened.Form().State().FView);
    EXPECT_EQ(Window.AnimationBar->SpeedBox->currentIndex(), 0);
    EXPECT_EQ(Window.AnimationBar->RotorViewBox->isChecked(),
              Opened.AnimationBar->RotorViewBox->isChecked());
    EXPECT_EQ(Window.LoadPanel->LoadBox->isChecked(), Opened.LoadPanel->LoadBox->isChecked());
    EXPECT_EQ(Window.CircleDiagramBox->isChecked(), Opened.CircleDiagramBox->isChecked());
  }
}

}  // namespace
}  // namespace ferrodyn
