// The desktop's load and power flow: the load on the shaft (on or off, its kind and torque),
// "Go to the load point" and "Run up", and what the window says of the load and the run-up,
// wrapped to the panel's width; and, as a widget of their own that the window shows with the
// power picture, the power flow's numbers. The widgets show the window's description and hand
// the user's input to OnInput by the control's id.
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

  // Shows what D says under Name (a control's id or one of Changes' other names); false for a
  // name the panel does not show.
  bool Show(const TDescription& D, std::string_view Name);

  // The user's input: the control's id and its value (panel/input.h).
  std::function<void(std::string_view Id, int Value)> OnInput;

  // The power flow's numbers, in a widget of their own.
  QWidget* PowerNumbers;
  std::array<QLabel*, 6> PowerLabels{};
  // The widgets, for tests that give input as a user does.
  QCheckBox* LoadBox;
  QComboBox* KindBox;
  TTrackBarView* TorqueSlider;
  QLabel* TorqueLabel;
  TButtonView* GoToLoadPointButton;
  TButtonView* RunUpButton;
  QLabel* LoadLabel;
  QLabel* RunUpLabel;

 private:
  void Input(std::string_view Id, int Value);
};

}  // namespace ferrodyn
