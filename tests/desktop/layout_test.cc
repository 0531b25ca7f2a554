// The desktop window's layout at the sizes people's screens give it, in English and German: the
// pictures take the room beside the panel (below it in a tall or narrow window), no text is cut
// off, Tab reaches every group of the panel, and the presentation shows the pictures alone.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "desktop/formwindow.h"
#include "words/translate.h"

namespace ferrodyn {
namespace {

// A window at Size in Language, shown; at the size it opens at where Size is empty.
struct TShownWindow {
  TShownWindow(const char* Language, QSize Size) {
    SetLanguage(Language);
    Window = std::make_unique<TFormWindow>();
    Window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    if (Size.isEmpty()) return;
    Window->resize(Size);
    QTest::qWait(20);
    EXPECT_EQ(Window->size(), Size);
  }
  ~TShownWindow() {
    Window.reset();
    SetLanguage("en");
  }
  std::unique_ptr<TFormWindow> Window;
};

const char* PlaceName(TPanelPlace Place) {
  switch (Place) {
    case TPanelPlace::Beside:
      return "beside";
    case TPanelPlace::Below:
      return "below";
    case TPanelPlace::None:
      break;
  }
  return "none";
}

// The cross-section as many times its picture's 300 pixels as the window's size allows, with
// the panel beside the pictures in a landscape window and below them at the least size; the
// area and the panel apart, both within the window. With exact pixels, the largest whole factor.
TEST(WindowLayout, TheCrossSectionsScaleAtCommonSizes) {
  struct TCase {
    QSize Size;
    TPanelPlace Place;
    double Least;  // the cross-section's width over its picture's, at least
  };
  const TCase Cases[] = {{{620, 638}, TPanelPlace::Below, 1.0},
                         {{1366, 728}, TPanelPlace::Beside, 1.5},
                         {{1500, 1000}, TPanelPlace::Beside, 1.8},
                         {{1920, 1040}, TPanelPlace::Beside, 2.3}};
  for (const char* Language : {"en", "de"})
    for (const TCase& C : Cases) {
      SCOPED_TRACE(std::string(Language) + " " + std::to_string(C.Size.width()) + "x" +
                   std::to_string(C.Size.height()));
      TShownWindow W(Language, C.Size);
      TFormWindow& Window = *W.Window;
      const qreal Ratio = Window.devicePixelRatioF();
      EXPECT_EQ(PlaceName(Window.Layout().Place), PlaceName(C.Place));
      const double Section = Window.ImageView1->DeviceRect().width() / Ratio / 300;
      EXPECT_GE(Section, C.Least);
      const QRect Area(Window.AreaOrigin() / Ratio,
                       QSize(static_cast<int>(std::floor(620 * Window.Scale() / Ratio)),
                             static_cast<int>(std::floor(406 * Window.Scale() / Ratio))));
      EXPECT_TRUE(Window.rect().contains(Area)) << "the area";
      EXPECT_TRUE(Window.rect().contains(Window.Panel->geometry())) << "the panel";
      EXPECT_FALSE(Window.Panel->geometry().intersects(Area));
      const double Sharp = Window.Scale();
      Window.SetExactPixels(true);
      EXPECT_EQ(Window.Scale(), std::max(1.0, std::floor(Sharp)));
    }
}

// Qt's own measure of Text in Font: as a label lays it out, rich or plain, one line.
int TextWidth(const QString& Text, const QFont& Font, bool Rich) {
  if (!Rich) {
    int Widest = 0;
    for (const QString& Line : Text.split(u'\n'))
      Widest = std::max(Widest, QFontMetrics(Font).horizontalAdvance(Line));
    return Widest;
  }
  QTextDocument Document;
  Document.setDefaultFont(Font);
  Document.setDocumentMargin(0);
  Document.setHtml(Text);
  return static_cast<int>(std::ceil(Document.idealWidth()));
}

// Why Widget's text does not fit its box, or "" where it does: a label's text fits its contents
// or wraps within them, a button's fits the room its style leaves for it, a list box's entries
// fit its field.
std::string CutOff(QWidget* Widget) {
  const auto Say = [](const QString& Text, int Needs, int Has) {
    return "\"" + Text.toStdString() + "\" needs " + std::to_string(Needs) + ", has " +
           std::to_string(Has);
  };
  if (auto* Label = qobject_cast<QLabel*>(Widget)) {
    if (Label->text().isEmpty()) return "";
    const QRect Box = Label->contentsRect();
    if (Label->wordWrap()) {
      const int Needs = Label->heightForWidth(Box.width() + Label->margin() * 2);
      return Needs <= Label->height() ? "" : Say(Label->text(), Needs, Label->height()) + " high";
    }
    const bool Rich = Label->textFormat() == Qt::RichText ||
                      (Label->textFormat() == Qt::AutoText && Qt::mightBeRichText(Label->text()));
    const int Needs = TextWidth(Label->text(), Label->font(), Rich);
    return Needs <= Box.width() ? "" : Say(Label->text(), Needs, Box.width());
  }
  if (auto* Tool = qobject_cast<QToolButton*>(Widget)) {
    const int Needs = Tool->sizeHint().width();
    return Needs <= Tool->width() ? "" : Say(Tool->text(), Needs, Tool->width());
  }
  if (auto* Button = qobject_cast<QAbstractButton*>(Widget)) {
    QStyleOptionButton Option;
    Option.initFrom(Button);
    Option.text = Button->text();
    const bool Check = qobject_cast<QCheckBox*>(Button) != nullptr;
    const QRect Box = Button->style()->subElementRect(
        Check ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &Option, Button);
    const int Needs = QFontMetrics(Button->font()).horizontalAdvance(Button->text());
    return Needs <= Box.width() ? "" : Say(Button->text(), Needs, Box.width());
  }
  if (auto* Box = qobject_cast<QComboBox*>(Widget)) {
    QStyleOptionComboBox Option;
    Option.initFrom(Box);
    const int Has = Box->style()
                        ->subControlRect(QStyle::CC_ComboBox, &Option,
                                         QStyle::SC_ComboBoxEditField, Box)
                        .width();
    for (int I = 0; I < Box->count(); ++I) {
      const int Needs = QFontMetrics(Box->font()).horizontalAdvance(Box->itemText(I));
      if (Needs > Has) return Say(Box->itemText(I), Needs, Has);
    }
  }
  return "";
}

// Where Widget or one of its parents stands outside its own parent, up to the window or the
// panel's scrolled groups (which scroll, not cut); "" for none.
std::string OutsideItsParent(QWidget* Widget, const QScrollArea& Scroll) {
  for (QWidget* W = Widget; W->parentWidget() != nullptr && W != Scroll.widget();
       W = W->parentWidget()) {
    if (!W->parentWidget()->rect().contains(W->geometry()))
      return std::string(W->metaObject()->className()) + " outside its " +
             W->parentWidget()->metaObject()->className();
  }
  return "";
}

// Where a control or text in the panel's groups covers another beside it (one of its parent's),
// as a label laid in the row of another control would; "" for none.
std::string Covers(QWidget* Widget, const QScrollArea& Scroll) {
  const auto Shown = [](QWidget* W) {
    return W->isVisible() && (qobject_cast<QLabel*>(W) != nullptr ||
                              qobject_cast<QAbstractButton*>(W) != nullptr ||
                              qobject_cast<QComboBox*>(W) != nullptr ||
                              qobject_cast<QAbstractSlider*>(W) != nullptr);
  };
  QWidget* Parent = Widget->parentWidget();
  if (!Shown(Widget) || Parent == nullptr || !Scroll.widget()->isAncestorOf(Widget)) return "";
  for (QWidget* Other : Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (Other != Widget && Shown(Other) && Widget->geometry().intersects(Other->geometry()))
      return std::string("covers a ") + Other->metaObject()->className();
  }
  return "";
}

// What is cut off in Window: each text shown that does not fit its box, each widget outside
// its parent or covering another, the panel's groups wider than it; and how many widgets were
// looked at.
std::vector<std::string> CutOffs(TFormWindow& Window, int& Walked) {
  std::vector<std::string> Found;
  Walked = 0;
  for (QWidget* Widget : Window.findChildren<QWidget*>()) {
    if (!Widget->isVisible()) continue;
    for (const std::string& Problem :
         {CutOff(Widget), OutsideItsParent(Widget, *Window.PanelScroll),
          Covers(Widget, *Window.PanelScroll)})
      if (!Problem.empty()) Found.push_back(Widget->metaObject()->className() + (": " + Problem));
    ++Walked;
  }
  if (Window.PanelScroll->horizontalScrollBar()->maximum() > 0)
    Found.push_back("the panel scrolls sideways");
  return Found;
}

// With a load that the machine carries but cannot start against, and a run-up that stalled
// at standstill: the two longest statuses the window says; and with the circle diagram shown
// at the most stator resistance, its readings and legend too. Every text shown at the least
// size, at 1366 x 728 and at the size the window opens at (the panel beside the area at its
// least width), in English and German, fits its box or wraps within it, once the window has
// laid itself out anew (in one layout pass after another, up the nested groups).
TEST(WindowLayout, NoTextIsCutOff) {
  for (const char* Language : {"en", "de"})
    for (const QSize Size : {QSize(620, 638), QSize(1366, 728), QSize()})
      for (const bool Circle : {false, true}) {
        SCOPED_TRACE(std::string(Language) + " " +
                     (Size.isEmpty()
                          ? std::string("as it opens")
                          : std::to_string(Size.width()) + "x" + std::to_string(Size.height())) +
                     (Circle ? " circle diagram" : ""));
        TShownWindow W(Language, Size);
        TFormWindow& Window = *W.Window;
        TForm1& Form = Window.Form();
        if (Circle) {
          QTest::keyClick(Window.SettingViews[2], Qt::Key_End);
          Window.CircleDiagramBox->click();
          ASSERT_TRUE(Window.CircleReadingsLabel->isVisible());
        }
        QTest::mouseClick(Window.LoadPanel->LoadBox, Qt::LeftButton);
        Window.LoadPanel->TorqueSlider->setValue(80);
        Window.LoadPanel->RunUpButton->click();
        for (int Tick = 0; Tick < 20000 && Form.State().FRunUp.State == TRunUpState::Running;
             ++Tick)
          Form.Timer1->Tick();
        ASSERT_EQ(Form.State().FRunUp.State, TRunUpState::Stalled);
        ASSERT_FALSE(Window.LoadPanel->LoadLabel->text().isEmpty());
        ASSERT_FALSE(Window.LoadPanel->RunUpLabel->text().isEmpty());
        int Walked = 0;
        // What is still cut off after two seconds is reported below.
        (void)QTest::qWaitFor([&] { return CutOffs(Window, Walked).empty(); }, 2000);
        EXPECT_EQ(CutOffs(Window, Walked), std::vector<std::string>{});
        EXPECT_GT(Walked, 40);
      }
}

// Tab goes from the client area into the panel and through its groups in their order, each
// from its first control (the time controls' first that is on), the panel scrolling each into
// view: beside the pictures and below them.
TEST(WindowLayout, TabReachesEveryGroupInOrder) {
  for (const QSize Size : {QSize(620, 638), QSize(1366, 728)}) {
    SCOPED_TRACE(std::to_string(Size.width()) + "x" + std::to_string(Size.height()));
    TShownWindow W("en", Size);
    TFormWindow& Window = *W.Window;
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    const std::array<QWidget*, 4> First = {Window.ReadoutsPanel, Window.SettingViews[0],
                                           Window.AnimationBar->SpeedBox,
                                           Window.LoadPanel->LoadBox};
    Window.StartRotationView->setFocus();
    std::size_t Next = 0;  // the group whose first control comes next
    for (int Presses = 0; Presses < 30 && QApplication::focusWidget() != Window.TrackBarView1;
         ++Presses) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* Focus = QApplication::focusWidget();
      if (!Window.PanelScroll->widget()->isAncestorOf(Focus)) continue;
      const QRect Seen = Window.PanelScroll->viewport()->rect();
      EXPECT_TRUE(Seen.contains(
          QRect(Focus->mapTo(Window.PanelScroll->viewport(), QPoint(0, 0)), Focus->size())))
          << Focus->metaObject()->className() << " out of view";
      for (std::size_t G = 0; G < Window.Groups.size(); ++G)
        if (Window.Groups[G]->isAncestorOf(Focus) && G >= Next) {
          ASSERT_EQ(G, Next) << "group " << G << " before group " << Next;
          EXPECT_EQ(Focus, First[G]) << "group " << G;
          ++Next;
        }
    }
    // The power flow's group holds a picture and numbers: no control.
    EXPECT_EQ(Next, First.size());
  }
}

// F5 shows the three pictures, the slip slider and the button alone, full screen, as large as
// they fit; Escape gives back the window as it was, normal at its size or maximised.
TEST(WindowLayout, PresentationShowsThePicturesAloneAndEscapeLeavesIt) {
  for (const bool Maximised : {false, true}) {
    SCOPED_TRACE(Maximised ? "maximised" : "normal");
    TShownWindow W("en", QSize(1000, 700));
    TFormWindow& Window = *W.Window;
    if (Maximised) {
      Window.showMaximized();
      QTest::qWait(20);
    }
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    ASSERT_EQ(Window.isMaximized(), Maximised);
    const QRect Before = Window.geometry();
    const double Scale = Window.Scale();

    QTest::keyClick(&Window, Qt::Key_F5);
    QTest::qWait(20);
    EXPECT_TRUE(Window.Presenting());
    EXPECT_TRUE(Window.isFullScreen());
    EXPECT_TRUE(Window.PresentationAction->isChecked());
    QList<QWidget*> Shown;
    for (QWidget* Widget : Window.findChildren<QWidget*>())
      if (Widget->isVisible()) Shown << Widget;
    std::sort(Shown.begin(), Shown.end());
    QList<QWidget*> Alone = {Window.ImageView1, Window.ImageView2, Window.ImageView3,
                             Window.TrackBarView1, Window.StartRotationView};
    std::sort(Alone.begin(), Alone.end());
    EXPECT_EQ(Shown, Alone);
    const qreal Ratio = Window.devicePixelRatioF();
    const QSize Screen = Window.screen()->geometry().size();
    const double Fits = std::min(std::floor(Screen.width() * Ratio) / 620,
                                 std::floor(Screen.height() * Ratio) / 406);
    EXPECT_EQ(Window.size(), Screen);
    EXPECT_DOUBLE_EQ(Window.Scale(), std::clamp(Fits, 1.0, 8.0));
    Window.SetExactPixels(true);
    EXPECT_EQ(Window.Scale(), std::max(1.0, std::floor(Fits)));
    Window.SetExactPixels(false);

    QTest::keyClick(&Window, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(Window.Presenting());
    EXPECT_FALSE(Window.isFullScreen());
    EXPECT_EQ(Window.isMaximized(), Maximised);
    EXPECT_EQ(Window.geometry(), Before);
    EXPECT_TRUE(Window.Panel->isVisible());
    EXPECT_EQ(Window.Scale(), Scale);
    // Escape is the presentation's alone: outside it, it leaves nothing.
    QTest::keyClick(&Window, Qt::Key_Escape);
    EXPECT_EQ(Window.isMaximized(), Maximised);
  }
}

}  // namespace
}  // namespace ferrodyn
