/*
 * Builds the load's controls and the power flow's labels, sends the user's actions out and shows
 * descriptions when they come in. A widget's signal goes through Input to OnInput under the
 * control's id, and Show later fills the widgets for one name at a time. The ids sent by the
 * constructor are the names Show answers to, so the two must change together.
 */
#include "desktop/loadpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "desktop/language.h"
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
  // The power flow: input and air gap, rotor loss and shaft, then the efficiency.
  PowerNumbers = new QWidget(Parent);
  // PowerNumbers is a child of Parent, not of this panel, so it stays out of the rows below, and
  // hiding or deleting the panel leaves it alone.
  auto* Numbers = new QGridLayout(PowerNumbers);
  Numbers->setContentsMargins(0, 0, 0, 0);
  Numbers->setHorizontalSpacing(10);
  Numbers->setVerticalSpacing(2);
  for (std::size_t I = 0; I < PowerLabels.size(); ++I) {
    PowerLabels[I] = RichLabel(PowerNumbers);
    // Three labels to a row: index 4 goes to row 1, column 1.
    Numbers->addWidget(PowerLabels[I], static_cast<int>(I / 3), static_cast<int>(I % 3));
  }
  // The labels fill columns 0 to 2; the empty fourth takes the spare width, which keeps them close
  // together.
  Numbers->setColumnStretch(3, 1);

  auto* Rows = new QVBoxLayout(this);
  Rows->setContentsMargins(0, 0, 0, 0);
  Rows->setSpacing(4);
  auto* LoadRow = new QHBoxLayout;
  LoadRow->setSpacing(6);
  LoadBox = new QCheckBox(this);
  KindBox = new QComboBox(this);
  LoadRow->addWidget(LoadBox);
  LoadRow->addWidget(KindBox);
  LoadRow->addStretch(1);
  Rows->addLayout(LoadRow);

  auto* TorqueRow = new QHBoxLayout;
  TorqueRow->setSpacing(6);
  TorqueSlider = new TTrackBarView(this);
  TorqueSlider->setTickInterval(60);
  TorqueSlider->setMinimumWidth(90);
  TorqueLabel = RichLabel(this);
  // Reserves room for a long reading, measured in the label's own font, so the slider beside it
  // keeps its width while the number changes length.
  TorqueLabel->setMinimumWidth(TorqueLabel->fontMetrics().horizontalAdvance(
      QStringLiteral("TL = \u22121.20 Tb (\u2212120 %)")));
  TorqueRow->addWidget(TorqueSlider, 1);
  TorqueRow->addWidget(TorqueLabel);
  Rows->addLayout(TorqueRow);

  auto* ButtonRow = new QHBoxLayout;
  ButtonRow->setSpacing(6);
  GoToLoadPointButton = new TButtonView(this);
  RunUpButton = new TButtonView(this);
  ButtonRow->addWidget(GoToLoadPointButton);
  ButtonRow->addWidget(RunUpButton);
  ButtonRow->addStretch(1);
  Rows->addLayout(ButtonRow);
  // The statuses wrap: a long one takes more lines, never more width.
  LoadLabel = RichLabel(this);
  RunUpLabel = RichLabel(this);
  for (QLabel* Status : {LoadLabel, RunUpLabel}) {
    Status->setWordWrap(true);
    Rows->addWidget(Status);
  }

  connect(LoadBox, &QCheckBox::toggled, this, [this](bool On) { Input("load-on", On ? 1 : 0); });
  connect(KindBox, &QComboBox::currentIndexChanged, this,
          [this](int Index) { Input("load-kind", Index); });
  TorqueSlider->OnScrolled = [this](int Torque) { Input("load-torque", Torque); };
  connect(GoToLoadPointButton, &QPushButton::clicked, this,
          [this] { Input("go-to-load-point", 0); });
  connect(RunUpButton, &QPushButton::clicked, this, [this] { Input("run-up", 0); });
}

void TLoadPanel::Input(std::string_view Id, int Value) {
  // With no receiver set the input is dropped; calling an empty std::function would throw.
  if (OnInput) OnInput(Id, Value);
}

bool TLoadPanel::Show(const TDescription& D, std::string_view Name) {
  // Looked up for every name but read only in some branches: the names that carry plain texts need
  // no control, while the others, "power" included, must have one in D.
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
    // toggled fires for changes made in code too, so without the blocker showing a new state would
    // send it back through Input as if the user had clicked. It lasts to the end of this branch.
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
    // An empty status is hidden so that it takes no line or spacing in the column.
    LoadLabel->setVisible(!LoadLabel->text().isEmpty());
  } else if (Name == "run-up-status") {
    RunUpLabel->setText(ToQString(D.RunUpStatus));
    RunUpLabel->setVisible(!RunUpLabel->text().isEmpty());
  } else {
    return false;
  }
  return true;
}

}  // namespace ferrodyn
