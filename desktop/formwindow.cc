#include "desktop/formwindow.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>

#include "window/dispatch.h"
#include "window/readouts.h"

namespace ferrodyn {

namespace {

constexpr int kFontPixels = 11;

}  // namespace

TFormWindow::TFormWindow(QWidget* Parent) : QWidget(Parent), FForm(std::make_unique<TForm1>()) {
  setWindowTitle(QString::fromUtf8(TForm1::kCaption));
  QFont Font(QStringLiteral("Liberation Sans"));
  Font.setStyleHint(QFont::SansSerif);
  Font.setPixelSize(kFontPixels);
  setFont(Font);
  setFixedSize(TForm1::kClientWidth, TForm1::kClientHeight + kPanelHeight + TAnimationBar::kHeight);
  move(5, 4);
  ImageView1 = new TImageView(*FForm->Image1, this);
  ImageView2 = new TImageView(*FForm->Image2, this);
  ImageView3 = new TImageView(*FForm->Image3, this);
  TrackBarView1 = new TTrackBarView(*FForm->TrackBar1, this);
  StartRotationView = new TButtonView(*FForm->StartRotation, this);
  FClock = new TTimerClock(*FForm->Timer1, this);
  for (TImageView* View : {ImageView1, ImageView2, ImageView3}) View->setToolTip(View->Hint());
  BuildPanel();
  BuildSettings();
  ShowReadouts();
  // After the controls' own connections, so the handler has run.
  for (TTrackBarView* View : {TrackBarView1, TrackBarView2, TrackBarView3})
    connect(View, &QSlider::valueChanged, this, [this] { ShowReadouts(); });
  connect(RatedMachineView, &QPushButton::clicked, this, [this] { ShowReadouts(); });
  AnimationBar = new TAnimationBar(*FForm, this, this);
  AnimationBar->setGeometry(0, TForm1::kClientHeight + kPanelHeight, TForm1::kClientWidth,
                            TAnimationBar::kHeight);
}

void TFormWindow::BuildPanel() {
  auto* Panel = new QWidget(this);
  Panel->setGeometry(0, TForm1::kClientHeight, TForm1::kClientWidth, kReadoutsHeight);
  auto* Grid = new QGridLayout(Panel);
  Grid->setContentsMargins(24, 2, 18, 4);
  Grid->setHorizontalSpacing(16);
  Grid->setVerticalSpacing(2);
  // Slip, speed, mode and torque on the first row; the currents and the power factor below.
  constexpr int kRow[7] = {0, 0, 0, 0, 1, 1, 1};
  constexpr int kColumn[7] = {0, 1, 2, 3, 0, 1, 2};
  for (std::size_t I = 0; I < ReadoutLabels.size(); ++I) {
    ReadoutLabels[I] = new QLabel(Panel);
    ReadoutLabels[I]->setTextFormat(Qt::RichText);
    ReadoutLabels[I]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Grid->addWidget(ReadoutLabels[I], kRow[I], kColumn[I]);
  }
  const auto Entries = Legend(*FForm);
  for (std::size_t I = 0; I < LegendLabels.size(); ++I) {
    const TColor C = Entries[I].Color;
    const QString Swatch = QStringLiteral("<span style=\"color:#%1%2%3\">\u25A0</span> ")
                               .arg(C & 0xFF, 2, 16, QLatin1Char('0'))
                               .arg((C >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                               .arg((C >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
    LegendLabels[I] = new QLabel(Swatch + QString::fromStdString(Entries[I].Text), Panel);
    LegendLabels[I]->setTextFormat(Qt::RichText);
    Grid->addWidget(LegendLabels[I], 2, static_cast<int>(I));
  }
}

// A row below the readouts, the settings' labels lined up with the readouts' first two columns.
void TFormWindow::BuildSettings() {
  auto* Row = new QWidget(this);
  Row->setGeometry(0, TForm1::kClientHeight + kReadoutsHeight, TForm1::kClientWidth,
                   kSettingsHeight);
  auto* Layout = new QHBoxLayout(Row);
  Layout->setContentsMargins(24, 0, 18, 6);
  Layout->setSpacing(6);
  TrackBarView2 = new TTrackBarView(*FForm->TrackBar2, Row);
  TrackBarView3 = new TTrackBarView(*FForm->TrackBar3, Row);
  RatedMachineView = new TButtonView(*FForm->RatedMachine, Row);
  const std::array<TTrackBarView*, 2> Views = {TrackBarView2, TrackBarView3};
  const std::array<TTrackBar*, 2> Bars = {FForm->TrackBar2.get(), FForm->TrackBar3.get()};
  for (std::size_t I = 0; I < Views.size(); ++I) {
    // Ticks at every percent would run together: one every 100 % and 10 %.
    Views[I]->setTickInterval(I == 0 ? 100 : 10);
    Views[I]->setFixedWidth(110);
    Views[I]->setToolTip(QString::fromStdString(Bars[I]->Hint));
    SettingLabels[I] = new QLabel(Row);
    SettingLabels[I]->setTextFormat(Qt::RichText);
    SettingLabels[I]->setToolTip(Views[I]->toolTip());
    // As wide as the widest value, so the slider beside it does not move.
    const QString Widest =
        I == 0 ? QStringLiteral("R2\u2032 = 0.400 (1000 %)") : QStringLiteral("U = 2.00 (100 %)");
    SettingLabels[I]->setMinimumWidth(SettingLabels[I]->fontMetrics().horizontalAdvance(Widest));
    Layout->addWidget(SettingLabels[I]);
    Layout->addWidget(Views[I]);
    Layout->addSpacing(10);
  }
  RatedMachineView->setToolTip(QString::fromStdString(FForm->RatedMachine->Hint));
  Layout->addStretch(1);
  Layout->addWidget(RatedMachineView);
}

void TFormWindow::ShowReadouts() {
  const auto Texts = ReadoutTexts(ReadoutsOf(*FForm));
  for (std::size_t I = 0; I < Texts.size(); ++I)
    ReadoutLabels[I]->setText(QString::fromStdString(Texts[I]));
  const auto Settings = SettingTexts(*FForm);
  for (std::size_t I = 0; I < Settings.size(); ++I)
    SettingLabels[I]->setText(QString::fromStdString(Settings[I]));
}

// The widgets unbind themselves from the form's components before the form goes.
TFormWindow::~TFormWindow() {
  delete RatedMachineView;
  delete TrackBarView3;
  delete TrackBarView2;
  delete AnimationBar;
  delete FClock;
  delete StartRotationView;
  delete TrackBarView1;
  delete ImageView3;
  delete ImageView2;
  delete ImageView1;
}

void ReportInMessageBox(const std::string& Message) {
  static bool BoxOpen = false;
  ReportOnStandardError(Message);
  if (BoxOpen) return;
  BoxOpen = true;
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                        QString::fromStdString(Message));
  BoxOpen = false;
}

}  // namespace ferrodyn
