// The window's components as plain objects: what the handlers read and write, and what a shell
// shows. A shell binds a widget to each (OnUpdate tells it the program changed what the
// component shows) and turns the user's input into the component's event through Dispatch.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "raster/bitmap.h"

namespace ferrodyn {

using TNotifyEvent = std::function<void()>;

// Place and size in the window's client area, pixels.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TBounds&, const TBounds&) = default;
};

class TControl {
 public:
  explicit TControl(TBounds Bounds) : FBounds(Bounds) {}
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl() = default;

  [[nodiscard]] const TBounds& Bounds() const { return FBounds; }
  [[nodiscard]] int Left() const { return FBounds.Left; }
  [[nodiscard]] int Top() const { return FBounds.Top; }
  [[nodiscard]] int Width() const { return FBounds.Width; }
  [[nodiscard]] int Height() const { return FBounds.Height; }

  // Set by the shell that shows this component: called when the program has changed what the
  // component shows, so the shell shows it now.
  TNotifyEvent OnUpdate;
  // What the component shows, in a sentence: a tooltip on the desktop, a title in the browser.
  std::string Hint;

 protected:
  void Updated() const {
    if (OnUpdate) OnUpdate();
  }

 private:
  TBounds FBounds;
};

// A picture of the control's size, created white at the first use of Canvas or Picture. What
// is drawn on it stays until it is drawn over.
class TImage : public TControl {
 public:
  using TControl::TControl;
  TCanvas& Canvas() { return EnsurePicture().Canvas(); }
  [[nodiscard]] const TBitmap& Picture() { return EnsurePicture(); }
  // Asks the shell to show the picture now; nothing happens where nothing shows it.
  void Repaint() const { Updated(); }

 private:
  TBitmap& EnsurePicture();
  std::unique_ptr<TBitmap> FPicture;
};

// A horizontal track bar. Its position stays within Min .. Max. A write from the program raises
// no event; a shell reports the user's scrolling through Scrolled, which raises OnChange.
class TTrackBar : public TControl {
 public:
  using TControl::TControl;
  [[nodiscard]] int Min() const { return FMin; }
  [[nodiscard]] int Max() const { return FMax; }
  void SetRange(int NewMin, int NewMax);
  [[nodiscard]] int Position() const { return FPosition; }
  void SetPosition(int Value);
  // Positions moved by an arrow key (1 unless set), and by Page Up / Page Down (2 unless set).
  // With a line size above 1 the bar stands only at Min plus its multiples: a position between
  // is set to the nearest (the upper of two as near).
  [[nodiscard]] int LineSize() const { return FLineSize; }
  void SetLineSize(int Value) { FLineSize = std::max(1, Value); }
  [[nodiscard]] int PageSize() const { return FPageSize; }
  void SetPageSize(int Value) { FPageSize = Value; }
  // The user scrolled to Value: the position is set (kept within range) and OnChange raised
  // through Dispatch, also when the position did not change.
  void Scrolled(int Value);
  TNotifyEvent OnChange;

 private:
  int FMin = 0;
  int FMax = 10;
  int FPosition = 0;
  int FPageSize = 2;
  int FLineSize = 1;
};

class TButton : public TControl {
 public:
  TButton(TBounds Bounds, std::string Caption) : TControl(Bounds), FCaption(std::move(Caption)) {}
  [[nodiscard]] const std::string& Caption() const { return FCaption; }
  [[nodiscard]] bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // The user clicked: OnClick runs through Dispatch if the button is enabled.
  void Click();
  TNotifyEvent OnClick;

 private:
  std::string FCaption;
  bool FEnabled = true;
};

// A clock: while enabled, the shell runs OnTimer every Interval milliseconds. A tick that falls
// due while a handler runs comes once, late; ticks never pile up. Created enabled.
class TTimer {
 public:
  TTimer() = default;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  [[nodiscard]] bool Enabled() const { return FEnabled; }
  // Writing the value it already holds changes nothing.
  void SetEnabled(bool Value);
  [[nodiscard]] int Interval() const { return FInterval; }
  void SetInterval(int Milliseconds);
  // The shell's clock fell due: OnTimer runs through Dispatch if the timer is enabled.
  void Tick();
  TNotifyEvent OnTimer;
  // Set by the shell that runs the clock: called when Enabled or Interval changed.
  TNotifyEvent OnUpdate;

 private:
  bool FEnabled = true;
  int FInterval = 1000;
};

}  // namespace ferrodyn
