// The desktop's power and load panel with real clicks on Qt's offscreen platform: it drives the
// window's load and run-up handlers and shows what the window says of them.
#include "desktop/loadpanel.h"

#include <gtest/gtest.h>

#include <QTest>

#include "desktop/formwindow.h"
#include "window/powerflow.h"
#include "window/facts.h"

namespace ferrodyn {
namespace {

TEST(TLoadPanel, StartsWithoutALoadAndShowsThePowerOfTheOperatingPoint) {
  TFormWindow Window;
  TLoadPanel& Panel = *Window.LoadPanel;
  EXPECT_FALSE(Panel.LoadBox->isChecked());
  // The load is chosen before it goes on.
  EXPECT_TRUE(Panel.KindBox->isEnabled());
  EXPECT_TRUE(Panel.TorqueSlider->isEnabled());
  EXPECT_FALSE(Panel.GoToLoadPointButton->isEnabled());
  EXPECT_TRUE(Panel.RunUpButton->isEnabled());
  EXPECT_FALSE(Window.LoadLegendLabel->isVisibleTo(&Window));
  Window.Form().TrackBar1->Scrolled(-20);
  const auto Texts = PowerTexts(PowerFlowOf(Window.Form()));
  EXPECT_EQ(Panel.PowerLabels[0]->text(), QString::fromStdString(Texts[0]));
  EXPECT_EQ(Panel.PowerLabels[0]->text(), QStringLiteral("P<sub>1</sub> = 10.00"));
  EXPECT_EQ(Panel.PowerLabels[4]->text(), QStringLiteral("\u03B7 = 0.800"));
}

TEST(TLoadPanel, ClicksSetTheLoadGoToItsPointAndRunUp) {
  TFormWindow Window;
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
  TForm1& Form = Window.Form();
  TLoadPanel& Panel = *Window.LoadPanel;
  Panel.LoadBox->click();
  ASSERT_TRUE(Form.State().FLoad.has_value());
  EXPECT_EQ(*Form.State().FLoad, (TLoad{50, TLoadKind::Constant}));
  EXPECT_TRUE(Panel.TorqueSlider->isEnabled());
  EXPECT_TRUE(Window.LoadLegendLabel->isVisibleTo(&Window));
  Panel.KindBox->setCurrentIndex(1);
  EXPECT_EQ(Form.State().FLoad->Kind, TLoadKind::Fan);
  Panel.TorqueSlider->setValue(80);
  EXPECT_EQ(Form.State().FLoad->Torque, 80);
  EXPECT_EQ(Panel.TorqueLabel->text(),
            QStringLiteral("T<sub>L</sub> = 0.80 T<sub>b</sub> (80 %)"));
  EXPECT_EQ(Panel.LoadLabel->text(), QString::fromStdString(LoadText(LoadStatusOf(Form))));

  QTest::mouseClick(Panel.GoToLoadPointButton, Qt::LeftButton);
  ASSERT_TRUE(Form.LoadPoint().has_value());
  EXPECT_EQ(Form.TrackBar1->Position(), static_cast<int>(std::nearbyint(-*Form.LoadPoint() * 100)));

  QTest::mouseClick(Panel.RunUpButton, Qt::LeftButton);
  EXPECT_EQ(Form.State().FRunUp.State, TRunUpState::Running);
  EXPECT_EQ(Panel.RunUpLabel->text(), QStringLiteral("running up"));
  // The window's clock runs it to its end: a few seconds, but a sanitized build on a busy
  // machine may take several times as long.
  EXPECT_TRUE(QTest::qWaitFor([&Form] { return Form.State().FRunUp.State != TRunUpState::Running; }, 90000));
  EXPECT_EQ(Form.State().FRunUp.State, TRunUpState::Settled);
  EXPECT_EQ(Panel.RunUpLabel->text(), QString::fromStdString(RunUpText(Form.State().FRunUp.State, Form.State().FSlip)));
  EXPECT_TRUE(Window.StartRotationView->isEnabled());
  EXPECT_EQ(Window.ReadoutLabels[0]->text(), QString::fromStdString(ReadoutTexts(ReadoutsOf(Form))[0]));

  Panel.LoadBox->click();
  EXPECT_FALSE(Form.State().FLoad.has_value());
  EXPECT_EQ(Panel.LoadLabel->text(), QString());
}

}  // namespace
}  // namespace ferrodyn
