/*
 * Position, enabled state and interval are compared with the stored value first, so OnUpdate fires
 * only on a real change. User input comes in by Scrolled, Click and Tick, which run the handler
 * through Dispatch.
 */
#include "window/components.h"

#include <algorithm>

#include "window/dispatch.h"

namespace ferrodyn {

TBitmap& TImage::EnsurePicture() {
  if (!FPicture) {
    auto Picture = std::make_unique<TBitmap>();
    Picture->SetWidth(Width());
    Picture->SetHeight(Height());
    FPicture = std::move(Picture);
  }
  return *FPicture;
}

void TTrackBar::SetRange(int NewMin, int NewMax) {
  FMin = NewMin;
  FMax = std::max(NewMin, NewMax);
  SetPosition(FPosition);
}

void TTrackBar::SetPosition(int Value) {
  int Kept = std::clamp(Value, FMin, FMax);
  if (FLineSize > 1) {
    Kept = FMin + (Kept - FMin + FLineSize / 2) / FLineSize * FLineSize;
    // With range 0 to 10 and line size 4, value 10 rounds to (10 + 2) / 4 * 4 = 12, past the end,
    // so it steps back to 8.
    if (Kept > FMax) Kept -= FLineSize;
  }
  if (Kept == FPosition) return;
  FPosition = Kept;
  Updated();
}

void TTrackBar::Scrolled(int Value) {
  SetPosition(Value);
  if (OnChange) Dispatch(OnChange);
}

void TButton::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Updated();
}

void TButton::Click() {
  if (FEnabled && OnClick) Dispatch(OnClick);
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (OnUpdate) OnUpdate();
}

void TTimer::SetInterval(int Milliseconds) {
  if (Milliseconds == FInterval) return;
  FInterval = Milliseconds;
  if (OnUpdate) OnUpdate();
}

void TTimer::Tick() {
  if (FEnabled && OnTimer) Dispatch(OnTimer);
}

}  // namespace ferrodyn
