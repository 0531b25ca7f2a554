#include "desktop/formwindow.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <cstdio>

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
  setFixedSize(TForm1::kClientWidth, TForm1::kClientHeight);
  move(5, 4);
  ImageView1 = new TImageView(*FForm->Image1, this);
  ImageView2 = new TImageView(*FForm->Image2, this);
  ImageView3 = new TImageView(*FForm->Image3, this);
  TrackBarView1 = new TTrackBarView(*FForm->TrackBar1, this);
  StartRotationView = new TButtonView(*FForm->StartRotation, this);
  FClock = new TTimerClock(*FForm->Timer1, this);
}

// The widgets unbind themselves from the form's components before the form goes.
TFormWindow::~TFormWindow() {
  delete FClock;
  delete StartRotationView;
  delete TrackBarView1;
  delete ImageView3;
  delete ImageView2;
  delete ImageView1;
}

void ReportInMessageBox(const std::string& Message) {
  static bool BoxOpen = false;
  std::fprintf(stderr, "ferrodyn: %s\n", Message.c_str());
  if (BoxOpen) return;
  BoxOpen = true;
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                        QString::fromStdString(Message));
  BoxOpen = false;
}

}  // namespace ferrodyn
