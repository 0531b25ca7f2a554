// The desktop's power and load panel, beneath the time controls: the power-flow picture's
// numbers, the load on the shaft (on or off, its kind and torque), "Go to the load point" and
// "Run up", and what the window says of the load and the run-up. The widgets only show the
// window's state and forward the user's input to its handlers through Dispatch; the power
// picture itself is an image view the window places beside them.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWidget>
#include <array>

#include "window/ferrodyna.h"

namespace ferrodyn {

class TLoadPanel : public QWidget {
 public:
  // Binds to Form's load and run-up until Bind gives it another window's; Form must outlive
  // the binding.
  TLoadPanel(TForm1& Form, QWidget* Parent);
  ~TLoadPanel() override;
  void Bind(TForm1& Form);

  // The panel's height, pixels: the power picture's, with a margin.
  static constexpr int kHeight = 106;
  // Where the power picture stands in the panel, logical pixels from its top left corner.
  static constexpr int kPictureLeft = 24;
  static constexpr int kPictureTop = 2;

  // Shows the window's state: the controls, the power readouts and the texts.
  void Show();

  // The widgets, for tests that give input as a user does.
  std::array<QLabel*, 5> PowerLabels{};
  QCheckBox* LoadBox;
  QComboBox* KindBox;
  QSlider* TorqueSlider;
  QLabel* TorqueLabel;
  QPushButton* GoToLoadPointButton;
  QPushButton* RunUpButton;
  QLabel* LoadLabel;
  QLabel* RunUpLabel;
  // Where the controls begin, logical pixels from the panel's left: right of the picture at the
  // scale it is shown at.
  void SetPictureWidth(int Width);

 private:
  // The load the controls ask for: none while the box is off.
  [[nodiscard]] std::optional<TLoad> Wanted() const;
  void ApplyLoad();
  TForm1* FForm;
  QWidget* FControls;
};

}  // namespace ferrodyn
