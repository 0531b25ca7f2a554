// The desktop window: a TForm1 shown with Qt widgets at its components' places, in an 11-pixel
// sans-serif font so "Start Rotation" fits its button, and below them a panel with the operating
// point in numbers, the legend of the colours, and the machine's settings.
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

  // The panel below the form's client area, pixels: the readouts and the legend, then the row
  // of the machine's settings.
  static constexpr int kReadoutsHeight = 62;
  static constexpr int kSettingsHeight = 34;
  static constexpr int kPanelHeight = kReadoutsHeight + kSettingsHeight;

  // The widgets, for tests that give input as a user does.
  TImageView* ImageView1;
  TImageView* ImageView2;
  TImageView* ImageView3;
  TTrackBarView* TrackBarView1;
  TButtonView* StartRotationView;
  // The panel's labels: the seven readouts in the order of ReadoutTexts, then the legend.
  std::array<QLabel*, 7> ReadoutLabels{};
  std::array<QLabel*, 4> LegendLabels{};
  // The settings: rotor resistance and voltage, each a slider with its value beside it, and the
  // button back to the rated machine.
  TTrackBarView* TrackBarView2;
  TTrackBarView* TrackBarView3;
  std::array<QLabel*, 2> SettingLabels{};
  TButtonView* RatedMachineView;
  // The time controls' row, beneath the panel.
  TAnimationBar* AnimationBar;

 private:
  void BuildPanel();
  void BuildSettings();
  // Shows the readouts and the settings' values of the state the last handler left.
  void ShowReadouts();

  std::unique_ptr<TForm1> FForm;
  TTimerClock* FClock;
};

// Reports a handler's error as a desktop program does: a line on stderr and a message box.
// While one box is open, errors from handlers that run under its event loop (timer ticks, say)
// go to stderr only, so boxes do not stack up.
void ReportInMessageBox(const std::string& Message);

}  // namespace ferrodyn
