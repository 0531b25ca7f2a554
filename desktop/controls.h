// Qt widgets that show the window: an image view and the clock that runs the timer, each bound
// to its component until Bind gives it another of the same kind (as when the window starts
// anew; the component must outlive the binding); and a slider and a button that show a
// control's description (panel/description.h) and hand the user's input to the shell.
#pragma once

#include <QComboBox>
#include <QImage>
#include <QObject>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "panel/description.h"
#include "scene/scene.h"
#include "scene/sharp.h"
#include "window/components.h"

namespace ferrodyn {

// The picture's pixels as a QImage that shares them, without a copy: the bitmap's bytes are
// R, G, B, A with an opaque alpha, Qt's RGBX8888. Valid until the bitmap is drawn on or resized.
[[nodiscard]] QImage SharedImage(const TBitmap& Picture);

// Shows an image's picture; Repaint paints it at once (exact) or soon (sharp). Placed by
// SetPlacement, it shows the picture at a rectangle given in device pixels of its top-level window,
// the rest of the widget the window's background. Exact (no scene source), the picture is enlarged
// Scale times by nearest neighbour, a whole number, so that each picture pixel is exactly Scale x
// Scale device pixels whatever the device pixel ratio. Sharp, the scene the source gives for Scale
// (any from kMinSharpScale to kMaxSharpScale) is drawn by the sharp renderer, one of its pixels a
// device pixel, at the next paint; the drawing is kept until the image changes (its OnUpdate) or
// the placement does. Placed by SetScale instead, it shows the picture at its own top left
// corner (from the first whole device pixel there, wherever a layout or a scroll area puts it),
// sized to hold it.
class TImageView : public QWidget {
 public:
  // The scene the view shows now, its field lines traced for Scale device pixels a picture pixel.
  using TSceneSource = std::function<TScene(double Scale)>;

  TImageView(TImage& Image, QWidget* Parent);
  ~TImageView() override;
  void Bind(TImage& Image);
  void SetPlacement(QRect DeviceRect, double Scale);
  void SetScale(double Scale);
  // Draws the view sharp from Source, or exact where Source is empty.
  void SetSceneSource(TSceneSource Source);
  [[nodiscard]] double Scale() const { return FScale; }
  // Where the picture stands, device pixels of the top-level window.
  [[nodiscard]] QRect DeviceRect() const;
  [[nodiscard]] bool Sharp() const { return static_cast<bool>(FSceneSource); }
  // How often the sharp picture was drawn, for tests of the cache.
  [[nodiscard]] int Renders() const { return FRenders; }

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  // The picture to show at FDeviceRect, in device pixels.
  [[nodiscard]] QImage Shown();
  void Forget();

  TImage* FImage = nullptr;
  QRect FDeviceRect;  // empty: at the widget's own origin, unscaled
  double FScale = 1;
  bool FOwnPlace = false;  // SetScale's: at the widget's own corner, Scale times
  TSceneSource FSceneSource;
  TSharpRenderer FRenderer;  // draws the view's scenes
  bool FDrawn = false;       // its picture is the view's as it is now
  int FRenders = 0;
};

// A horizontal slider with a tick at every position, showing a slider's description. The
// user's moves (drag, click on the groove, keys, wheel) reach OnScrolled; Show only moves it.
class TTrackBarView : public QSlider {
 public:
  explicit TTrackBarView(QWidget* Parent);
  // Its range, steps and position, enabled state, caption (its accessible name) and hint (tooltip
  // and accessible description); Spoken is what a screen reader says of its value, and a change
  // of it is told to the screen reader.
  void Show(const TControlDescription& C);
  // The value as a screen reader says it (desktop/accessibility.h); empty before Show, then the
  // position is said.
  [[nodiscard]] const QString& SpokenValue() const { return FSpoken; }
  std::function<void(int)> OnScrolled;

 private:
  QString FSpoken;
};

// A push button showing a button's description: its caption, enabled state and hint.
class TButtonView : public QPushButton {
 public:
  explicit TButtonView(QWidget* Parent);
  void Show(const TControlDescription& C);
};

// A list box showing a choice's description: its entries, choice, enabled state, caption (its
// accessible name) and hint. The user's choices reach OnChosen; Show only moves it.
class TChoiceView : public QComboBox {
 public:
  explicit TChoiceView(QWidget* Parent);
  void Show(const TControlDescription& C);
  std::function<void(int)> OnChosen;
};

// A list box's entries and choice as its description gives them (Items, Value): each entry's
// caption, and its spoken words for a screen reader where it has them. Moves no signal.
void ShowItems(QComboBox& Box, const TControlDescription& C);

// Runs a timer's ticks on Qt's event loop. A QTimer that falls due while a handler runs fires
// once, after it: ticks never pile up.
class TTimerClock : public QObject {
 public:
  TTimerClock(TTimer& Timer, QObject* Parent);
  ~TTimerClock() override;
  void Bind(TTimer& Timer);
  // Runs each tick in the shell's place, which calls the timer's Tick; unset, Tick alone.
  std::function<void(TTimer&)> OnTick;

 private:
  void Follow();
  TTimer* FTimer;
  QTimer FClock;
};

}  // namespace ferrodyn
