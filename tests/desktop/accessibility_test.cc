// The desktop window as a screen reader finds it: the tree of Qt's accessibility interfaces
// from the window down (what Qt's AT-SPI bridge hands to Orca), read on the offscreen platform:
// every control's name and description, the three views as named images that say what they show
// now, the sliders' value texts as the user moves them, the readouts, the Tab key's order with a
// visible focus, and the keys' help.
#include "desktop/accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <vector>

#include "desktop/formwindow.h"
#include "window/facts.h"
#include "words/describe.h"
#include "words/keys.h"

namespace ferrodyn {
namespace {

struct TNode {
  QAccessible::Role Role;
  QString Name, Description, Value;
  QObject* Object;
};

void Walk(QAccessibleInterface* Node, std::vector<TNode>& Nodes) {
  Nodes.push_back({Node->role(), Node->text(QAccessible::Name),
                   Node->text(QAccessible::Description), Node->text(QAccessible::Value),
                   Node->object()});
  for (int I = 0; I < Node->childCount(); ++I) Walk(Node->child(I), Nodes);
}

std::vector<TNode> Tree(QWidget& Window) {
  std::vector<TNode> Nodes;
  Walk(QAccessible::queryAccessibleInterface(&Window), Nodes);
  return Nodes;
}

const TNode* Find(const std::vector<TNode>& Nodes, const QObject* Object) {
  for (const TNode& Node : Nodes)
    if (Node.Object == Object) return &Node;
  return nullptr;
}

QString Text(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// A shown window, active, so that keys reach the focused widget as the user's do.
struct TShownWindow {
  TShownWindow() {
    Window.show();
    Window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
  }
  TFormWindow Window;
};

TEST(Accessibility, EveryControlHasANameAndADescription) {
  TShownWindow W;
  const std::vector<TNode> Nodes = Tree(W.Window);
  int Controls = 0;
  for (const TNode& Node : Nodes) {
    const auto* Widget = qobject_cast<QWidget*>(Node.Object);
    // (Not the speed box's list, which shows only while it is open.)
    if (Widget == nullptr || !Widget->isVisible() || !(Widget->focusPolicy() & Qt::TabFocus))
      continue;
    ++Controls;
    EXPECT_FALSE(Node.Name.isEmpty()) << Widget->metaObject()->className();
    EXPECT_FALSE(Node.Description.isEmpty()) << Node.Name.toStdString();
  }
  // The slider, the button, Menu, the readouts, six settings (the boost shows under V/f only),
  // Rated machine, Pin, Clear pins, the circle diagram's box, the five time controls, and the
  // load's five.
  EXPECT_EQ(Controls, 24);
  EXPECT_EQ(Find(Nodes, W.Window.TrackBarView1)->Name, QStringLiteral("Slip"));
  EXPECT_EQ(Find(Nodes, W.Window.TrackBarView1)->Role, QAccessible::Slider);
  EXPECT_EQ(Find(Nodes, W.Window.SettingViews[0])->Name, QStringLiteral("Rotor resistance"));
  EXPECT_EQ(Find(Nodes, W.Window.SettingViews[1])->Name, QStringLiteral("Voltage"));
  EXPECT_EQ(Find(Nodes, W.Window.StartRotationView)->Name, QStringLiteral("Start Rotation"));
  EXPECT_EQ(Find(Nodes, W.Window.CircleDiagramBox)->Name, QStringLiteral("Circle diagram"));
  EXPECT_EQ(Find(Nodes, W.Window.CircleDiagramBox)->Role, QAccessible::CheckBox);
}

// The views are images named as the page names them, and their descriptions follow the state.
TEST(Accessibility, ViewsAreImagesThatSayWhatTheyShow) {
  TShownWindow W;
  const std::array<QWidget*, 3> Views = {W.Window.ImageView1, W.Window.ImageView2,
                                         W.Window.ImageView3};
  const auto Check = [&](const char* When) {
    const std::vector<TNode> Nodes = Tree(W.Window);
    const auto Descriptions = ViewDescriptions(ViewFactsOf(W.Window.Form()));
    for (std::size_t I = 0; I < Views.size(); ++I) {
      const TNode* Node = Find(Nodes, Views[I]);
      ASSERT_NE(Node, nullptr) << When;
      EXPECT_EQ(Node->Role, QAccessible::Graphic) << When;
      EXPECT_EQ(Node->Name, Text(kViewNames[I])) << When;
      EXPECT_EQ(Node->Description, QString::fromStdString(Descriptions[I])) << When;
    }
  };
  Check("start-up");
  EXPECT_EQ(W.Window.ImageView3->accessibleDescription(),
            QStringLiteral("operating point at synchronous speed, where the torque is zero"));
  W.Window.TrackBarView1->setFocus();
  for (int I = 0; I < 20; ++I) QTest::keyClick(W.Window.TrackBarView1, Qt::Key_Left);
  Check("slip 0.2");
  EXPECT_EQ(W.Window.ImageView3->accessibleDescription(),
            QStringLiteral("operating point at the breakdown torque, on the stable branch"));
  QTest::mouseClick(W.Window.StartRotationView, Qt::LeftButton);
  Check("turning");
  EXPECT_TRUE(W.Window.ImageView1->accessibleDescription().endsWith(QStringLiteral(". Turning")));
}

// The sliders' values are spoken as the window words them, whether the user moves them by key
// or a screen reader sets them. (The value-change events are not seen here: the offscreen
// platform has no accessibility bridge, and Qt sends none without one.)
TEST(Accessibility, SlidersSpeakTheirValues) {
  TShownWindow W;
  const auto Value = [&](QWidget* Slider) {
    return QAccessible::queryAccessibleInterface(Slider)->text(QAccessible::Value);
  };
  TTrackBarView* Slip = W.Window.TrackBarView1;
  EXPECT_EQ(Value(Slip), QStringLiteral("slip 0.00, synchronous, 3000 rpm"));
  Slip->setFocus();
  const struct {
    Qt::Key Key;
    int Presses;
    const char* Spoken;
  } Moves[] = {
      {Qt::Key_Left, 10, "slip 0.10, motor, 2700 rpm"},
      {Qt::Key_PageDown, 5, "slip 0.20, motor, 2400 rpm"},
      {Qt::Key_Home, 1, "slip 2.00, brake, \u22123000 rpm"},
      {Qt::Key_End, 1, "slip \u22121.00, generator, 6000 rpm"},
  };
  for (const auto& Move : Moves) {
    for (int I = 0; I < Move.Presses; ++I) QTest::keyClick(Slip, Move.Key);
    EXPECT_EQ(Value(Slip), QString::fromUtf8(Move.Spoken));
  }
  // As a screen reader sets it: the handler runs.
  QAccessibleValueInterface* SlipValue =
      QAccessible::queryAccessibleInterface(Slip)->valueInterface();
  ASSERT_NE(SlipValue, nullptr);
  EXPECT_EQ(SlipValue->minimumValue().toInt(), -200);
  EXPECT_EQ(SlipValue->maximumValue().toInt(), 100);
  SlipValue->setCurrentValue(50);
  EXPECT_EQ(W.Window.Form().State().FSlip, -0.5f);
  EXPECT_EQ(Value(Slip), QStringLiteral("slip \u22120.50, generator, 4500 rpm"));

  W.Window.SettingViews[0]->setFocus();
  QTest::keyClick(W.Window.SettingViews[0], Qt::Key_PageUp);
  EXPECT_EQ(Value(W.Window.SettingViews[0]),
            QStringLiteral("110 % of rated, R2\u2032 0.044, breakdown at slip 0.22"));
  QAccessible::queryAccessibleInterface(W.Window.SettingViews[1])
      ->valueInterface()
      ->setCurrentValue(58);
  EXPECT_EQ(Value(W.Window.SettingViews[1]),
            QStringLiteral("58 % of rated, U 1.16, breakdown torque 0.34 of rated"));

  // The load's torque as its label shows it, a driving load's with a real minus sign.
  QSlider* Load = W.Window.LoadPanel->TorqueSlider;
  EXPECT_EQ(Value(Load), QStringLiteral("TL = 0.50 Tb (50 %)"));
  QTest::mouseClick(W.Window.LoadPanel->LoadBox, Qt::LeftButton);
  QAccessible::queryAccessibleInterface(Load)->valueInterface()->setCurrentValue(-120);
  EXPECT_EQ(W.Window.Form().State().FLoad->Torque, -120);
  EXPECT_EQ(Value(Load), QStringLiteral("TL = \u22121.20 Tb (\u2212120 %)"));
}

// The readouts' panel is one stop of the Tab key, read as the readouts in words; each label
// says its readout in words too.
TEST(Accessibility, ReadoutsAreReadable) {
  TShownWindow W;
  W.Window.TrackBarView1->setFocus();
  for (int I = 0; I < 10; ++I) QTest::keyClick(W.Window.TrackBarView1, Qt::Key_Left);
  const std::vector<TNode> Nodes = Tree(W.Window);
  const TNode* Panel = Find(Nodes, W.Window.ReadoutsPanel);
  ASSERT_NE(Panel, nullptr);
  EXPECT_EQ(Panel->Name, QStringLiteral("Operating point"));
  EXPECT_EQ(Panel->Description,
            QStringLiteral("slip 0.100, speed 0.900 of synchronous, 2700 rpm, motor, torque "
                           "0.800 of breakdown, stator current 5.00, rotor current 4.47, power "
                           "factor 0.800"));
  EXPECT_EQ(Find(Nodes, W.Window.ReadoutLabels[4])->Name, QStringLiteral("stator current 5.00"));
  // The legend reads as plain text.
  EXPECT_EQ(Find(Nodes, W.Window.LegendLabels[0])->Name,
            QStringLiteral("\u25A0 stator current I1"));
  // The circle diagram's readings, a line each, in plain text.
  W.Window.CircleDiagramBox->click();
  const std::vector<TNode> Shown = Tree(W.Window);
  const TNode* Readings = Find(Shown, W.Window.CircleReadingsLabel);
  ASSERT_NE(Readings, nullptr);
  EXPECT_EQ(Readings->Role, QAccessible::StaticText);
  EXPECT_TRUE(Readings->Name.startsWith(QStringLiteral("P1 \u2248 ")))
      << Readings->Name.toStdString();
  EXPECT_EQ(Readings->Name.split(u'\n').size(), 5);
  EXPECT_FALSE(Readings->Name.contains(u'<'));
}

// Tab goes through the client area, the menu and the panel's groups from top to bottom, past
// the controls that are off, and round again; every control shows that it has the focus.
TEST(Accessibility, TabFollowsTheLayoutAndTheFocusShows) {
  TShownWindow W;
  TFormWindow& F = W.Window;
  const std::vector<QWidget*> Expected = {F.TrackBarView1,
                                          F.StartRotationView,
                                          F.MenuButton,
                                          F.ReadoutsPanel,
                                          F.SettingViews[0],
                                          F.SettingViews[1],
                                          F.SettingViews[2],
                                          F.SettingViews[3],
                                          F.SettingView(4),
                                          F.SettingViews[6],
                                          F.RatedMachineView,
                                          F.PinView,
                                          F.CircleDiagramBox,
                                          F.AnimationBar->SpeedBox,
                                          F.AnimationBar->RotorViewBox,
                                          F.LoadPanel->LoadBox,
                                          F.LoadPanel->KindBox,
                                          F.LoadPanel->TorqueSlider,
                                          F.LoadPanel->RunUpButton,
                                          F.TrackBarView1};
  F.TrackBarView1->setFocus();
  std::vector<QWidget*> Order = {QApplication::focusWidget()};
  for (std::size_t I = 1; I < Expected.size(); ++I) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Order.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(Order, Expected);
  for (QWidget* Control : Expected) {
    Control->setFocus(Qt::TabFocusReason);
    const QImage Focused = Control->grab().toImage();
    Control->clearFocus();
    EXPECT_NE(Control->grab().toImage(), Focused) << Control->metaObject()->className();
  }
}

// F1 (or ?) opens the keys' help, which lists every key of the window; Escape closes it.
TEST(Accessibility, F1ShowsTheKeys) {
  TShownWindow W;
  W.Window.TrackBarView1->setFocus();
  QTest::keyClick(W.Window.TrackBarView1, Qt::Key_F1);
  ASSERT_NE(W.Window.KeyHelp, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(W.Window.KeyHelp));
  const auto* Keys = W.Window.KeyHelp->findChild<QLabel*>();
  ASSERT_NE(Keys, nullptr);
  for (const TKeyHelp& Key : kKeyHelp) {
    EXPECT_TRUE(Keys->text().contains(Text(Key.Keys).toHtmlEscaped())) << Key.Keys;
    EXPECT_TRUE(Keys->text().contains(Text(Key.Does).toHtmlEscaped())) << Key.Does;
  }
  QTest::keyClick(W.Window.KeyHelp, Qt::Key_Escape);
  EXPECT_FALSE(W.Window.KeyHelp->isVisible());
  EXPECT_EQ(W.Window.TrackBarView1->value(), 0);  // the keys moved nothing
}

}  // namespace
}  // namespace ferrodyn
