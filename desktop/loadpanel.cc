#include "desktop/loadpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include "desktop/language.h"
#include "window/powerpicture.h"
#include "words/captions.h"

namespace ferrodyn {

namespace {

QLabel* RichLabel(QWidget* Parent) {
  auto* Label = new QLabel(Parent);
  Label->setTextFormat(Qt::RichText);
  Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return Label;
}

}  // namespace

TLoadPanel::TLoadPanel(QWidget* Parent) : QWidget(Parent) {
  FControls = new QWidget(this);
  auto* Grid = new QGridLayout(FControls);
  Grid->setContentsMargins(0, 0, 18, 0);
  Grid->setHorizontalSpacing(10);
  Grid->setVerticalSpacing(2);
  // The power flow: input and air gap, rotor loss and shaft, then the efficiency.
  for (std::size_t I = 0; I < PowerLabels.size(); ++I) {
    PowerLabels[I] = RichLabel(FControls);
    Grid->addWidget(PowerLabels[I], static_cast<int>(I / 3), static_cast<int>(I % 3));
  }

  auto* LoadRow = new QHBoxLayout;
  LoadRow->setSpacing(6);
  LoadBox = new QCheckBox(FControls);
  KindBox = new QComboBox(FControls);
  TorqueSlider = new TTrackBarView(FControls);
  TorqueSlider->setTickInterval(60);
  TorqueSlider->setFixedWidth(90);
  TorqueLabel = RichLabel(FControls);
  TorqueLabel->setMinimumWidth(TorqueLabel->fontMetrics().horizontalAdvance(
      QStringLiteral("TL = \u22121.20 Tb (\u2212120 %)")));
  LoadRow->addWidget(LoadBox);
  LoadRow->addWidget(KindBox);
  LoadRow->addWidget(TorqueSlider);
  LoadRow->addSpacing(4);
  LoadRow->addWidget(TorqueLabel);
  LoadRow->addStretch(1);
  Grid->addLayout(LoadRow, 2, 0, 1, 3);

  auto* ButtonRow = new QHBoxLayout;
  ButtonRow->setSpacing(6);
  GoToLoadPointButton = new TButtonView(FControls);
  RunUpButton = new TButtonView(FControls);
  ButtonRow->addWidget(GoToLoadPointButton);
  ButtonRow->addWidget(RunUpButton);
  ButtonRow->addStretch(1);
  Grid->addLayout(ButtonRow, 3, 0, 1, 3);
  LoadLabel = RichLabel(FControls);
  RunUpLabel = RichLabel(FControls);
  Grid->addWidget(LoadLabel, 4, 0, 1, 3);
  Grid->addWidget(RunUpLabel, 5, 0, 1, 3);
  Grid->setRowStretch(6, 1);

  connect(LoadBox, &QCheckBox::toggled, this, [this](bool On) { Input("load-on", On ? 1 : 0); });
  connect(KindBox, &QComboBox::currentIndexChanged, this,
          [this](int Index) { Input("load-kind", Index); });
  TorqueSlider->OnScrolled = [this](int Torque) { Input("load-torque", Torque); };
  connect(GoToLoadPointButton, &QPushButton::clicked, this,
          [this] { Input("go-to-load-point", 0); });
  connect(RunUpButton, &QPushButton::clicked, this, [this] { Input("run-up", 0); });
  SetPictureWidth(kPowerPictureWidth);
}

void TLoadPanel::Input(std::string_view Id, int Value) {
  if (OnInput) OnInput(Id, Value);
}

void TLoadPanel::SetPictureWidth(int Width) {
  const int Left = kPictureLeft + Width + 12;
  FControls->setGeometry(Left, 0, std::max(0, width() - Left), kHeight);
}

bool TLoadPanel::Show(const TDescription& D, std::string_view Name) {
  const TControlDescription* C = D.Control(Name);
  if (Name == "power") {
    for (QLabel* Label : PowerLabels) {
      Label->setToolTip(ToQString(C->Hint));
      Label->setAccessibleDescription(Label->toolTip());
    }
  } else if (Name == "power-texts") {
    for (std::size_t I = 0; I < PowerLabels.size(); ++I)
      PowerLabels[I]->setText(ToQString(D.Power[I]));
  } else if (Name == "load-on") {
    LoadBox->setText(ToQString(C->Caption));
    LoadBox->setToolTip(ToQString(C->Hint));
    LoadBox->setAccessibleDescription(LoadBox->toolTip());
    const QSignalBlocker Blocker(LoadBox);
    LoadBox->setChecked(C->Value == 1);
  } else if (Name == "load-kind") {
    KindBox->setAccessibleName(ToQString(C->Caption));
    KindBox->setToolTip(ToQString(C->Hint));
    KindBox->setAccessibleDescription(KindBox->toolTip());
    KindBox->setEnabled(C->Enabled);
    ShowItems(*KindBox, *C);
  } else if (Name == "load-torque") {
    TorqueSlider->Show(*C);
    TorqueLabel->setText(ToQString(C->ValueText));
    TorqueLabel->setToolTip(TorqueSlider->toolTip());
    TorqueLabel->setAccessibleDescription(TorqueLabel->toolTip());
  } else if (Name == "go-to-load-point") {
    GoToLoadPointButton->Show(*C);
  } else if (Name == "run-up") {
    RunUpButton->Show(*C);
  } else if (Name == "load-status") {
    LoadLabel->setText(ToQString(D.LoadStatus));
  } else if (Name == "run-up-status") {
    RunUpLabel->setText(ToQString(D.RunUpStatus));
  } else {
    return false;
  }
  return true;
}

}  // namespace ferrodyn
