// Qt widgets that show the window's components and turn the user's input into their events:
// an image view, the track bar, the button, and the clock that runs the timer. Each is bound
// to its component until Bind gives it another of the same kind (as when the window starts
// anew); the component must outlive the binding.
#pragma once

#include <QImage>
#include <QObject>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "window/components.h"

namespace ferrodyn {

// The picture's pixels as a QImage that shares them, without a copy: the bitmap's bytes are
// R, G, B, A with an opaque alpha, Qt's RGBX8888. Valid until the bitmap is drawn on or resized.
[[nodiscard]] QImage SharedImage(const TBitmap& Picture);

// Shows an image's picture; Repaint paints it at once. Placed by SetPlacement, it shows the
// picture enlarged Scale times by nearest neighbour at a rectangle given in device pixels of its
// top-level window, so that each picture pixel is exactly Scale x Scale device pixels whatever
// the device pixel ratio; the rest of the widget shows the window's background.
class TImageView : public QWidget {
 public:
  TImageView(TImage& Image, QWidget* Parent);
  ~TImageView() override;
  void Bind(TImage& Image);
  [[nodiscard]] QString Hint() const;  // in the user's language
  void SetPlacement(QRect DeviceRect, int Scale);
  [[nodiscard]] int Scale() const { return FScale; }
  [[nodiscard]] QRect DeviceRect() const { return FDeviceRect; }

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  TImage* FImage = nullptr;
  QRect FDeviceRect;  // empty: at the widget's own origin, unscaled
  int FScale = 1;
};

// A horizontal slider with a tick at every position. The user's moves (drag, click on the
// groove, keys, wheel) reach the track bar as a scroll; the program's writes only move it.
class TTrackBarView : public QSlider {
 public:
  TTrackBarView(TTrackBar& TrackBar, QWidget* Parent);
  ~TTrackBarView() override;
  void Bind(TTrackBar& TrackBar);
  // The value as a screen reader says it (desktop/accessibility.h); unset, the position.
  std::function<QString()> SpokenValue;

 private:
  void Show();
  TTrackBar* FTrackBar;
};

class TButtonView : public QPushButton {
 public:
  TButtonView(TButton& Button, QWidget* Parent);
  ~TButtonView() override;
  void Bind(TButton& Button);

 private:
  TButton* FButton;
};

// Runs a timer's ticks on Qt's event loop. A QTimer that falls due while a handler runs fires
// once, after it: ticks never pile up.
class TTimerClock : public QObject {
 public:
  TTimerClock(TTimer& Timer, QObject* Parent);
  ~TTimerClock() override;
  void Bind(TTimer& Timer);

 private:
  void Follow();
  TTimer* FTimer;
  QTimer FClock;
};

}  // namespace ferrodyn
