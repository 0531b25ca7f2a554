// The desktop window: a TForm1 shown with Qt widgets at its components' places, in an 11-pixel
// sans-serif font so "Start Rotation" fits its button, and below them a panel with the operating
// point in numbers and the legend of the colours.
#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <memory>

#include "desktop/animationbar.h"
#include "desktop/controls.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

class TFormWindow : public QWidget {
 public:
  // Creates the window's TForm1 (which runs FormCreate) and the widgets that show it.
  explicit TFormWindow(QWidget* Parent = nullptr);
  ~TFormWindow() override;

  [[nodiscard]] TForm1& Form() { return *FForm; }

  // The readout panel's height below the form's client area, pixels.
  static constexpr int kPanelHeight = 62;

  // The widgets, for tests that give input as a user does.
  TImageView* ImageView1;
  TImageView* ImageView2;
  TImageView* ImageView3;
  TTrackBarView* TrackBarView1;
  TButtonView* StartRotationView;
  // The panel's labels: the seven readouts in the order of ReadoutTexts, then the legend.
  std::array<QLabel*, 7> ReadoutLabels{};
  std::array<QLabel*, 4> LegendLabels{};
  // The time controls' row, beneath the panel.
  TAnimationBar* AnimationBar;

 private:
  void BuildPanel();
  // Shows the readouts of the state the last handler left.
  void ShowReadouts();

  std::unique_ptr<TForm1> FForm;
  TTimerClock* FClock;
};

// Reports a handler's error as a desktop program does: a line on stderr and a message box.
// While one box is open, errors from handlers that run under its event loop (timer ticks, say)
// go to stderr only, so boxes do not stack up.
void ReportInMessageBox(const std::string& Message);

}  // namespace ferrodyn
