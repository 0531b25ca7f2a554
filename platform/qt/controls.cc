/*
 * Passes Qt's signals on to the program's handlers and shows a bitmap in a widget. Each signal is
 * connected once, in the constructor. The handler is looked up when the signal comes, so it can be
 * set later or left empty.
 */
#include "platform/qt/controls.h"

#include <QPainter>
#include <QSignalBlocker>

#include "platform/qt/dispatch.h"

namespace ferrodyn {

// --- TImage ---

TImage::TImage(QWidget* Parent) : QWidget(Parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TBitmap& TImage::EnsurePicture() {
  if (!FPicture) FPicture = std::make_unique<TBitmap>();
  // The two setters do nothing at an unchanged size; after the widget is resized they clear the
  // picture to white, so it must be drawn again.
  FPicture->SetWidth(width());
  FPicture->SetHeight(height());
  return *FPicture;
}

TCanvas& TImage::Canvas() {
  return EnsurePicture().Canvas();
}

const TBitmap& TImage::Picture() {
  return EnsurePicture();
}

void TImage::paintEvent(QPaintEvent* /*Event*/) {
  QPainter P(this);
  if (FPicture && !FPicture->Image().isNull())
    P.drawImage(0, 0, FPicture->Image());
  else
    P.fillRect(rect(), Qt::white);
}

// --- TTrackBar ---

TTrackBar::TTrackBar(QWidget* Parent) : QSlider(Qt::Horizontal, Parent) {
  connect(this, &QSlider::valueChanged, this, [this](int) {
    if (OnChange) Dispatch(OnChange);
  });
}

void TTrackBar::SetPosition(int Value) {
  // Without this, setValue would emit valueChanged and run OnChange as if the user had moved the
  // slider.
  const QSignalBlocker Blocker(this);
  setValue(Value);
}

// --- TButton ---

TButton::TButton(const QString& Caption, QWidget* Parent) : QPushButton(Caption, Parent) {
  connect(this, &QPushButton::clicked, this, [this] {
    if (OnClick) Dispatch(OnClick);
  });
}

// --- TTimer ---

TTimer::TTimer(QObject* Parent) : QObject(Parent), FTimer(new QTimer(this)) {
  FTimer->setTimerType(Qt::PreciseTimer);
  FTimer->setInterval(1000);
  QObject::connect(FTimer, &QTimer::timeout, FTimer, [this] {
    if (OnTimer) Dispatch(OnTimer);
  });
  // Created enabled, like a timer dropped on a form: it starts once the event loop runs.
  FTimer->start();
}

void TTimer::SetEnabled(bool Value) {
  // Starting a running QTimer restarts its interval, so repeated writes of true would put off the
  // tick.
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (Value)
    FTimer->start();
  else
    FTimer->stop();
}

void TTimer::SetInterval(int Milliseconds) {
  FTimer->setInterval(Milliseconds);
}

}  // namespace ferrodyn
