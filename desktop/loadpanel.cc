#include "desktop/loadpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include "desktop/accessibility.h"
#include "desktop/language.h"
#include "panel/description.h"
#include "window/dispatch.h"
#include "window/power.h"
#include "window/powerpicture.h"
#include "window/readouts.h"
#include "words/captions.h"

namespace ferrodyn {

namespace {

// Sets a label's text only when it changed: a run-up shows every tick.
void SetText(QLabel* Label, const std::string& Text) {
  const QString New = QString::fromStdString(Text);
  if (Label->text() != New) Label->setText(New);
}

QLabel* RichLabel(QWidget* Parent) {
  auto* Label = new QLabel(Parent);
  Label->setTextFormat(Qt::RichText);
  Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return Label;
}

}  // namespace

TLoadPanel::TLoadPanel(TForm1& Form, QWidget* Parent) : QWidget(Parent), FForm(&Form) {
  FControls = new QWidget(this);
  auto* Grid = new QGridLayout(FControls);
  Grid->setContentsMargins(0, 0, 18, 0);
  Grid->setHorizontalSpacing(10);
  Grid->setVerticalSpacing(2);
  // The power flow: input and air gap, rotor loss and shaft, then the efficiency.
  for (std::size_t I = 0; I < PowerLabels.size(); ++I) {
    PowerLabels[I] = RichLabel(FControls);
    PowerLabels[I]->setToolTip(ToQString(Tr(Form.Image4->Hint)));
    Grid->addWidget(PowerLabels[I], static_cast<int>(I / 3), static_cast<int>(I % 3));
  }

  auto* LoadRow = new QHBoxLayout;
  LoadRow->setSpacing(6);
  LoadBox = new QCheckBox(ToQString(Tr(WordsOf("load-on").Caption)), FControls);
  LoadBox->setToolTip(ToQString(Tr(WordsOf("load-on").Hint)));
  KindBox = new QComboBox(FControls);
  KindBox->addItem(ToQString(Tr(kLoadKindCaptions[0])));
  KindBox->addItem(ToQString(Tr(kLoadKindCaptions[1])));
  KindBox->setToolTip(ToQString(Tr(WordsOf("load-kind").Hint)));
  TorqueSlider = new QSlider(Qt::Horizontal, FControls);
  // Before Qt makes its accessible interface (with the first value set): Show() fills it.
  TorqueSlider->setProperty(kSpokenValueProperty, QString());
  // Its range, steps and start from the window's description.
  const TDescription Start = Describe(Form, TLoadChoice{});
  const TControlDescription& Torque = *Start.Control("load-torque");
  TorqueSlider->setRange(Torque.Min, Torque.Max);
  TorqueSlider->setSingleStep(Torque.LineStep);
  TorqueSlider->setPageStep(Torque.PageStep);
  TorqueSlider->setValue(Torque.Value);
  TorqueSlider->setTickPosition(QSlider::TicksBelow);
  TorqueSlider->setTickInterval(60);
  TorqueSlider->setFixedWidth(90);
  TorqueSlider->setToolTip(ToQString(Tr(WordsOf("load-torque").Hint)));
  TorqueLabel = RichLabel(FControls);
  TorqueLabel->setToolTip(TorqueSlider->toolTip());
  TorqueLabel->setMinimumWidth(
      TorqueLabel->fontMetrics().horizontalAdvance(QStringLiteral("TL = \u22121.20 Tb (\u2212120 %)")));
  LoadRow->addWidget(LoadBox);
  LoadRow->addWidget(KindBox);
  LoadRow->addWidget(TorqueSlider);
  LoadRow->addSpacing(4);
  LoadRow->addWidget(TorqueLabel);
  LoadRow->addStretch(1);
  Grid->addLayout(LoadRow, 2, 0, 1, 3);

  auto* ButtonRow = new QHBoxLayout;
  ButtonRow->setSpacing(6);
  GoToLoadPointButton = new QPushButton(ToQString(Tr(WordsOf("go-to-load-point").Caption)), FControls);
  GoToLoadPointButton->setToolTip(ToQString(Tr(WordsOf("go-to-load-point").Hint)));
  RunUpButton = new QPushButton(ToQString(Tr(WordsOf("run-up").Caption)), FControls);
  RunUpButton->setToolTip(ToQString(Tr(WordsOf("run-up").Hint)));
  ButtonRow->addWidget(GoToLoadPointButton);
  ButtonRow->addWidget(RunUpButton);
  ButtonRow->addStretch(1);
  Grid->addLayout(ButtonRow, 3, 0, 1, 3);
  LoadLabel = RichLabel(FControls);
  RunUpLabel = RichLabel(FControls);
  Grid->addWidget(LoadLabel, 4, 0, 1, 3);
  Grid->addWidget(RunUpLabel, 5, 0, 1, 3);
  Grid->setRowStretch(6, 1);

  connect(LoadBox, &QCheckBox::toggled, this, [this] { ApplyLoad(); });
  connect(KindBox, &QComboBox::currentIndexChanged, this, [this] { ApplyLoad(); });
  connect(TorqueSlider, &QSlider::valueChanged, this, [this] { ApplyLoad(); });
  connect(GoToLoadPointButton, &QPushButton::clicked, this,
          [this] { Dispatch([this] { FForm->GoToLoadPointClick(); }); });
  connect(RunUpButton, &QPushButton::clicked, this,
          [this] { Dispatch([this] { FForm->RunUpClick(); }); });
  SetPictureWidth(kPowerPictureWidth);
  Show();
}

TLoadPanel::~TLoadPanel() = default;

void TLoadPanel::Bind(TForm1& Form) {
  FForm = &Form;
  Show();
}

void TLoadPanel::SetPictureWidth(int Width) {
  const int Left = kPictureLeft + Width + 12;
  FControls->setGeometry(Left, 0, std::max(0, width() - Left), kHeight);
}

std::optional<TLoad> TLoadPanel::Wanted() const {
  if (!LoadBox->isChecked()) return std::nullopt;
  return TLoad{TorqueSlider->value(),
               KindBox->currentIndex() == 1 ? TLoadKind::Fan : TLoadKind::Constant};
}

void TLoadPanel::ApplyLoad() {
  const std::optional<TLoad> Load = Wanted();
  if (Load == FForm->FLoad) return;
  Dispatch([this, Load] { FForm->LoadChange(Load); });
  Show();
}

void TLoadPanel::Show() {
  const auto Power = PowerTexts(PowerFlowOf(*FForm));
  for (std::size_t I = 0; I < Power.size(); ++I) SetText(PowerLabels[I], Power[I]);
  const QSignalBlocker BlockBox(LoadBox);
  const QSignalBlocker BlockKind(KindBox);
  const QSignalBlocker BlockSlider(TorqueSlider);
  LoadBox->setChecked(FForm->FLoad.has_value());
  if (FForm->FLoad) {
    KindBox->setCurrentIndex(FForm->FLoad->Kind == TLoadKind::Fan ? 1 : 0);
    TorqueSlider->setValue(FForm->FLoad->Torque);
  }
  KindBox->setEnabled(FForm->FLoad.has_value());
  TorqueSlider->setEnabled(FForm->FLoad.has_value());
  const std::string Torque = LoadSettingText(TorqueSlider->value());
  SetText(TorqueLabel, Torque);
  // A screen reader speaks the slider's value as its label shows it (desktop/accessibility.h).
  TorqueSlider->setProperty(kSpokenValueProperty,
                            QString::fromStdString(Torque).remove(QStringLiteral("<sub>"))
                                .remove(QStringLiteral("</sub>")));
  GoToLoadPointButton->setEnabled(FForm->LoadPoint().has_value());
  SetText(LoadLabel, LoadText(LoadStatusOf(*FForm)));
  SetText(RunUpLabel, RunUpText(FForm->FRunUp.State, FForm->FSlip));
}

}  // namespace ferrodyn
