// The desktop's time controls, in a row beneath the readouts: pause/resume, a step back and
// forward, the speed and the rotor's view, with their keys (Space, ",", ".") anywhere in the
// window. The widgets only show TimeControlsOf and forward the user's input to the window's
// handlers through Dispatch.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>
#include <functional>

#include "window/ferrodyna.h"

namespace ferrodyn {

class TAnimationBar : public QWidget {
 public:
  // Binds to Form's time controls until Bind gives it another window's; Form must outlive the
  // binding. Keys work in KeyScope, the window.
  TAnimationBar(TForm1& Form, QWidget* KeyScope, QWidget* Parent);
  ~TAnimationBar() override;
  // Binds to another window's time controls instead, as when the window starts anew.
  void Bind(TForm1& Form);

  // The row's height, pixels.
  static constexpr int kHeight = 30;

  // The widgets and keys, for tests that give input as a user does.
  QPushButton* PauseButton;
  QPushButton* StepBackButton;
  QPushButton* StepForwardButton;
  QComboBox* SpeedBox;
  QCheckBox* RotorViewBox;
  QShortcut* PauseKey;
  QShortcut* StepBackKey;
  QShortcut* StepForwardKey;
  // Called when the controls have shown a change of the window's state.
  std::function<void()> OnShow;

 private:
  // Shows the controls as the window's state says.
  void Show();
  TForm1* FForm;
};

}  // namespace ferrodyn
