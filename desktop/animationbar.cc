/*
 * Joins two opposite flows through the time controls. A click, a choice or a key goes through
 * Input to OnInput as a control's id and a number; the window works it on the form, describes the
 * result anew and hands the changed names back to Show. Show writes to the widgets with signals
 * blocked where a write would otherwise count as input. The constructor leaves most texts empty,
 * so the bar reads properly only after Show has run for its names.
 */
#include "desktop/animationbar.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/controls.h"
#include "desktop/language.h"
#include "window/animation.h"
#include "words/captions.h"

namespace ferrodyn {

TAnimationBar::TAnimationBar(QWidget* KeyScope, QWidget* Parent) : QWidget(Parent) {
  auto* Rows = new QVBoxLayout(this);
  Rows->setContentsMargins(0, 0, 0, 0);
  Rows->setSpacing(4);
  auto* Buttons = new QHBoxLayout;
  Buttons->setSpacing(6);
  PauseButton = new QPushButton(this);
  StepBackButton = new QPushButton(this);
  StepForwardButton = new QPushButton(this);
  for (QPushButton* Button : {PauseButton, StepBackButton, StepForwardButton})
    Buttons->addWidget(Button);
  Buttons->addStretch(1);
  // As wide as the wider of its two captions, so that nothing moves as it changes.
  int Widest = 0;
  // Each caption is put on the button just to measure it: hints of 60 and 75 pixels take Widest
  // from 0 to 60 to 75. The resume caption stays on the button until Show sets the right one.
  for (const std::string_view Caption : {WordsOf("pause").Caption, kResumeCaption}) {
    PauseButton->setText(ToQString(Tr(Caption)));
    Widest = std::max(Widest, PauseButton->sizeHint().width());
  }
  PauseButton->setMinimumWidth(Widest);
  auto* View = new QHBoxLayout;
  View->setSpacing(6);
  SpeedLabel = new QLabel(this);
  SpeedBox = new QComboBox(this);
  SpeedLabel->setBuddy(SpeedBox);
  RotorViewBox = new QCheckBox(this);
  View->addWidget(SpeedLabel);
  View->addWidget(SpeedBox);
  View->addSpacing(12);
  View->addWidget(RotorViewBox);
  View->addStretch(1);
  Rows->addLayout(Buttons);
  Rows->addLayout(View);

  // Button and key share one lambda, so both give the same id and the same value, 0.
  const auto Pause = [this] { Input("pause", 0); };
  const auto StepBack = [this] { Input("step-back", 0); };
  const auto StepForward = [this] { Input("step-forward", 0); };
  connect(PauseButton, &QPushButton::clicked, this, Pause);
  connect(StepBackButton, &QPushButton::clicked, this, StepBack);
  connect(StepForwardButton, &QPushButton::clicked, this, StepForward);
  // Qt sends this signal for changes made by code too; ShowItems blocks it, or showing a speed
  // would come back as input.
  connect(SpeedBox, &QComboBox::currentIndexChanged, this,
          [this](int Index) { Input("speed", Index); });
  connect(RotorViewBox, &QCheckBox::toggled, this,
          [this](bool Rotor) { Input("rotor-view", Rotor ? 1 : 0); });
  // The shortcuts belong to KeyScope, so they can outlive the bar. Their connections name the bar
  // as context and end with it.
  PauseKey = new QShortcut(QKeySequence(Qt::Key_Space), KeyScope);
  StepBackKey = new QShortcut(QKeySequence(Qt::Key_Comma), KeyScope);
  StepForwardKey = new QShortcut(QKeySequence(Qt::Key_Period), KeyScope);
  connect(PauseKey, &QShortcut::activated, this, Pause);
  connect(StepBackKey, &QShortcut::activated, this, StepBack);
  connect(StepForwardKey, &QShortcut::activated, this, StepForward);
}

void TAnimationBar::Input(std::string_view Id, int Value) {
  if (OnInput) OnInput(Id, Value);
}

namespace {

// A button's caption, enabled state and hint; its key is on while it is enabled, so Space
// still presses a focused button while there is no animation to pause.
void ShowButton(QPushButton* Button, QShortcut* Key, const TControlDescription& C) {
  Button->setText(ToQString(C.Caption));
  Button->setEnabled(C.Enabled);
  Key->setEnabled(C.Enabled);
  Button->setToolTip(ToQString(C.Hint));
  Button->setAccessibleDescription(Button->toolTip());
}

}  // namespace

bool TAnimationBar::Show(const TDescription& D, std::string_view Name) {
  // The pause button's spoken description joins its hint and the time, so a change of either
  // rebuilds both. ShowButton must run first: it sets the description to the hint alone.
  if (Name == "pause" || Name == "time") {
    const TControlDescription& C = *D.Control("pause");
    ShowButton(PauseButton, PauseKey, C);
    const QString Time = ToQString(D.Time);
    setAccessibleDescription(Time);
    // The button's description says where the animation is, after what the button does.
    PauseButton->setAccessibleDescription(ToQString(C.Hint) + QStringLiteral("; ") + Time);
  } else if (Name == "step-back") {
    ShowButton(StepBackButton, StepBackKey, *D.Control(Name));
  } else if (Name == "step-forward") {
    ShowButton(StepForwardButton, StepForwardKey, *D.Control(Name));
  } else if (Name == "speed") {
    const TControlDescription& C = *D.Control(Name);
    SpeedLabel->setText(ToQString(C.Caption));
    SpeedBox->setAccessibleName(SpeedLabel->text());
    SpeedBox->setToolTip(ToQString(C.Hint));
    SpeedBox->setAccessibleDescription(SpeedBox->toolTip());
    ShowItems(*SpeedBox, C);
  } else if (Name == "rotor-view") {
    const TControlDescription& C = *D.Control(Name);
    RotorViewBox->setText(ToQString(C.Caption));
    RotorViewBox->setToolTip(ToQString(C.Hint));
    RotorViewBox->setAccessibleDescription(RotorViewBox->toolTip());
    // Without the blocker, setChecked would send toggled and the shown value would return as the
    // user's input.
    const QSignalBlocker Blocker(RotorViewBox);
    RotorViewBox->setChecked(C.Value == 1);
  } else {
    // On false the window's Update offers the name to the load panel.
    return false;
  }
  return true;
}

}  // namespace ferrodyn
