// The window's controls over Qt widgets: an image area that shows a picture, the track bar, the
// button and the timer. Handlers are plain functions called through Dispatch, so an error in
// one is reported and the program goes on.
#pragma once

#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/qt/bitmap.h"

namespace ferrodyn {

using TNotifyEvent = std::function<void()>;

// Shows a picture of its own size; the picture is created white at the first use of Canvas.
class TImage : public QWidget {
 public:
  explicit TImage(QWidget* Parent);
  [[nodiscard]] int Width() const { return width(); }
  [[nodiscard]] int Height() const { return height(); }
  TCanvas& Canvas();
  // The picture as shown (created white if it does not exist yet).
  [[nodiscard]] const TBitmap& Picture();
  // Paints the control at once if it is visible.
  void Repaint() { repaint(); }

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  TBitmap& EnsurePicture();
  std::unique_ptr<TBitmap> FPicture;
};

// A horizontal slider whose OnChange comes only for the user's input: a drag, a click on the
// groove, a key or the wheel. Writing Position from the program raises no event.
class TTrackBar : public QSlider {
 public:
  explicit TTrackBar(QWidget* Parent);
  [[nodiscard]] int Min() const { return minimum(); }
  [[nodiscard]] int Max() const { return maximum(); }
  void SetRange(int NewMin, int NewMax) { setRange(NewMin, NewMax); }
  [[nodiscard]] int Position() const { return value(); }
  void SetPosition(int Value);
  TNotifyEvent OnChange;
};

class TButton : public QPushButton {
 public:
  TButton(const QString& Caption, QWidget* Parent);
  [[nodiscard]] bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool Value) { setEnabled(Value); }
  TNotifyEvent OnClick;
};

// Ticks every Interval milliseconds while enabled. A tick that falls due while a handler runs
// comes once, late: ticks never pile up.
class TTimer : public QObject {
 public:
  explicit TTimer(QObject* Parent);
  [[nodiscard]] bool Enabled() const { return FEnabled; }
  // Writing the value it already holds changes nothing.
  void SetEnabled(bool Value);
  [[nodiscard]] int Interval() const { return FTimer->interval(); }
  void SetInterval(int Milliseconds);
  TNotifyEvent OnTimer;

 private:
  QTimer* FTimer;  // a child of this object
  bool FEnabled = true;
};

}  // namespace ferrodyn
