// The desktop's time controls, in two rows: pause/resume and a step back and forward, then the
// speed and the rotor's view, with their keys (Space, ",", ".") anywhere in the window. The widgets
// show the window's description and hand the user's input to OnInput by the control's id.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <functional>
#include <string_view>

#include "panel/description.h"

namespace ferrodyn {

class TAnimationBar : public QWidget {
 public:
  // Keys work in KeyScope, the window.
  TAnimationBar(QWidget* KeyScope, QWidget* Parent);

  // Shows what D says under Name (a control's id or one of Changes' other names); false for a
  // name the row does not show.
  bool Show(const TDescription& D, std::string_view Name);

  // The user's input: the control's id and its value (panel/input.h).
  std::function<void(std::string_view Id, int Value)> OnInput;

  // The widgets and keys, for tests that give input as a user does.
  QPushButton* PauseButton;
  QPushButton* StepBackButton;
  QPushButton* StepForwardButton;
  QLabel* SpeedLabel;
  QComboBox* SpeedBox;
  QCheckBox* RotorViewBox;
  QShortcut* PauseKey;
  QShortcut* StepBackKey;
  QShortcut* StepForwardKey;

 private:
  void Input(std::string_view Id, int Value);
};

}  // namespace ferrodyn
