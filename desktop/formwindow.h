// The desktop window: a TForm1 shown with Qt widgets at its components' places, in an 11-pixel
// sans-serif font so "Start Rotation" fits its button.
#pragma once

#include <QWidget>
#include <memory>

#include "desktop/controls.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

class TFormWindow : public QWidget {
 public:
  // Creates the window's TForm1 (which runs FormCreate) and the widgets that show it.
  explicit TFormWindow(QWidget* Parent = nullptr);
  ~TFormWindow() override;

  [[nodiscard]] TForm1& Form() { return *FForm; }

  // The widgets, for tests that give input as a user does.
  TImageView* ImageView1;
  TImageView* ImageView2;
  TImageView* ImageView3;
  TTrackBarView* TrackBarView1;
  TButtonView* StartRotationView;

 private:
  std::unique_ptr<TForm1> FForm;
  TTimerClock* FClock;
};

// Reports a handler's error as a desktop program does: a line on stderr and a message box.
// While one box is open, errors from handlers that run under its event loop (timer ticks, say)
// go to stderr only, so boxes do not stack up.
void ReportInMessageBox(const std::string& Message);

}  // namespace ferrodyn
