#include "desktop/formwindow.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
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
  ShowReadouts();
  AnimationBar = new TAnimationBar(*FForm, this, this);
  AnimationBar->setGeometry(0, TForm1::kClientHeight + kPanelHeight, TForm1::kClientWidth,
                            TAnimationBar::kHeight);
  // After the track bar's own connection, so the handler has run.
  connect(TrackBarView1, &QSlider::valueChanged, this, [this] { ShowReadouts(); });
}

void TFormWindow::BuildPanel() {
  auto* Panel = new QWidget(this);
  Panel->setGeometry(0, TForm1::kClientHeight, TForm1::kClientWidth, kPanelHeight);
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

void TFormWindow::ShowReadouts() {
  const auto Texts = ReadoutTexts(ReadoutsOf(*FForm));
  for (std::size_t I = 0; I < Texts.size(); ++I)
    ReadoutLabels[I]->setText(QString::fromStdString(Texts[I]));
}

// The widgets unbind themselves from the form's components before the form goes.
TFormWindow::~TFormWindow() {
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
