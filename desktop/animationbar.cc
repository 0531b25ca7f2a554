#include "desktop/animationbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "desktop/language.h"
#include "window/animation.h"
#include "words/captions.h"
#include "window/dispatch.h"

namespace ferrodyn {

namespace {

// The control's text in the user's language.
QString Text(std::string_view English) {
  return ToQString(Tr(English));
}

}  // namespace

TAnimationBar::TAnimationBar(TForm1& Form, QWidget* KeyScope, QWidget* Parent)
    : QWidget(Parent), FForm(&Form) {
  auto* Row = new QHBoxLayout(this);
  Row->setContentsMargins(24, 2, 18, 4);
  Row->setSpacing(8);
  PauseButton = new QPushButton(Text(WordsOf("pause").Caption), this);
  PauseButton->setToolTip(Text(WordsOf("pause").Hint));
  StepBackButton = new QPushButton(Text(WordsOf("step-back").Caption), this);
  StepBackButton->setToolTip(Text(WordsOf("step-back").Hint));
  StepForwardButton = new QPushButton(Text(WordsOf("step-forward").Caption), this);
  StepForwardButton->setToolTip(Text(WordsOf("step-forward").Hint));
  auto* SpeedLabel = new QLabel(Text(WordsOf("speed").Caption), this);
  SpeedBox = new QComboBox(this);
  for (std::size_t I = 0; I < kAnimationSpeeds.size(); ++I) {
    SpeedBox->addItem(Text(kSpeedLabels[I]));
    SpeedBox->setItemData(static_cast<int>(I), Text(kSpokenSpeeds[I]), Qt::AccessibleTextRole);
  }
  SpeedBox->setToolTip(Text(WordsOf("speed").Hint));
  SpeedLabel->setBuddy(SpeedBox);
  SpeedBox->setAccessibleName(Text(WordsOf("speed").Caption));
  RotorViewBox = new QCheckBox(Text(WordsOf("rotor-view").Caption), this);
  RotorViewBox->setToolTip(Text(WordsOf("rotor-view").Hint));
  // A screen reader's description of each is its hint.
  for (QWidget* W : {static_cast<QWidget*>(PauseButton), static_cast<QWidget*>(StepBackButton),
                     static_cast<QWidget*>(StepForwardButton), static_cast<QWidget*>(SpeedBox),
                     static_cast<QWidget*>(RotorViewBox)})
    W->setAccessibleDescription(W->toolTip());
  for (QWidget* W : {static_cast<QWidget*>(PauseButton), static_cast<QWidget*>(StepBackButton),
                     static_cast<QWidget*>(StepForwardButton)})
    Row->addWidget(W);
  Row->addSpacing(12);
  Row->addWidget(SpeedLabel);
  Row->addWidget(SpeedBox);
  Row->addSpacing(12);
  Row->addWidget(RotorViewBox);
  Row->addStretch(1);

  const auto Pause = [this] { Dispatch([this] { FForm->PauseClick(); }); };
  const auto StepBack = [this] { Dispatch([this] { FForm->StepBackClick(); }); };
  const auto StepForward = [this] { Dispatch([this] { FForm->StepForwardClick(); }); };
  connect(PauseButton, &QPushButton::clicked, this, Pause);
  connect(StepBackButton, &QPushButton::clicked, this, StepBack);
  connect(StepForwardButton, &QPushButton::clicked, this, StepForward);
  connect(SpeedBox, &QComboBox::currentIndexChanged, this,
          [this](int Index) { Dispatch([this, Index] { FForm->SpeedChange(Index); }); });
  connect(RotorViewBox, &QCheckBox::toggled, this, [this](bool Rotor) {
    Dispatch([this, Rotor] {
      FForm->ViewChange(Rotor ? TAnimationView::Rotor : TAnimationView::Stator);
    });
  });
  PauseKey = new QShortcut(QKeySequence(Qt::Key_Space), KeyScope);
  StepBackKey = new QShortcut(QKeySequence(Qt::Key_Comma), KeyScope);
  StepForwardKey = new QShortcut(QKeySequence(Qt::Key_Period), KeyScope);
  connect(PauseKey, &QShortcut::activated, this, Pause);
  connect(StepBackKey, &QShortcut::activated, this, StepBack);
  connect(StepForwardKey, &QShortcut::activated, this, StepForward);

  FForm->OnTimeControlsUpdate = [this] { Show(); };
  Show();
}

TAnimationBar::~TAnimationBar() {
  FForm->OnTimeControlsUpdate = nullptr;
}

void TAnimationBar::Bind(TForm1& Form) {
  FForm->OnTimeControlsUpdate = nullptr;
  FForm = &Form;
  FForm->OnTimeControlsUpdate = [this] { Show(); };
  Show();
}

// A key whose control is disabled is off too, so Space still presses a focused button while
// there is no animation to pause.
void TAnimationBar::Show() {
  const TTimeControls C = TimeControlsOf(*FForm);
  PauseButton->setText(Text(C.Paused ? kResumeCaption : WordsOf("pause").Caption));
  PauseButton->setEnabled(C.CanPause);
  PauseKey->setEnabled(C.CanPause);
  StepBackButton->setEnabled(C.CanStepBack);
  StepBackKey->setEnabled(C.CanStepBack);
  StepForwardButton->setEnabled(C.CanStepForward);
  StepForwardKey->setEnabled(C.CanStepForward);
  const QSignalBlocker BlockSpeed(SpeedBox);
  SpeedBox->setCurrentIndex(C.Speed);
  const QSignalBlocker BlockView(RotorViewBox);
  RotorViewBox->setChecked(C.View == TAnimationView::Rotor);
  if (OnShow) OnShow();
}

}  // namespace ferrodyn
