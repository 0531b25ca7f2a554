// The desktop's power and load panel, beneath the time controls: the power-flow picture's
// numbers, the load on the shaft (on or off, its kind and torque), "Go to the load point" and
// "Run up", and what the window says of the load and the run-up. The widgets show the window's
// description and hand the user's input to OnInput by the control's id; the power picture itself
// is an image view the window places beside them.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>

#include "desktop/controls.h"
#include "panel/description.h"

namespace ferrodyn {

class TLoadPanel : public QWidget {
 public:
  explicit TLoadPanel(QWidget* Parent);

  // The panel's height, pixels: the power picture's, with a margin.
  static constexpr int kHeight = 106;
  // Where the power picture stands in the panel, logical pixels from its top left corner.
  static constexpr int kPictureLeft = 24;
  static constexpr int kPictureTop = 2;

  // Shows what D says under Name (a control's id or one of Changes' other names); false for a
  // name the panel does not show.
  bool Show(const TDescription& D, std::string_view Name);

  // The user's input: the control's id and its value (panel/input.h).
  std::function<void(std::string_view Id, int Value)> OnInput;

  // The widgets, for tests that give input as a user does.
  std::array<QLabel*, 6> PowerLabels{};
  QCheckBox* LoadBox;
  QComboBox* KindBox;
  TTrackBarView* TorqueSlider;
  QLabel* TorqueLabel;
  TButtonView* GoToLoadPointButton;
  TButtonView* RunUpButton;
  QLabel* LoadLabel;
  QLabel* RunUpLabel;
  // Where the controls begin, logical pixels from the panel's left: right of the picture at the
  // scale it is shown at.
  void SetPictureWidth(int Width);

 private:
  void Input(std::string_view Id, int Value);
  QWidget* FControls;
};

}  // namespace ferrodyn
