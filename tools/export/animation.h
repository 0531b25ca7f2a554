// The rotating field as an animated GIF: the cross-section as the window shows it during the
// first ticks after a click on "Start Rotation", at the window's speed.
#pragma once

#include <string>

namespace ferrodyn {

class TForm1;
class TGifWriter;

// The window ticks every 10 ms. GIF delays count centiseconds and browsers slow delays below
// 2 cs, so every second tick's picture is kept and shown for 2 cs.
inline constexpr int kTicksPerFrame = 2;
inline constexpr int kFrameDelay = 2;  // centiseconds

// Where the recording is seen from and the tick it starts at (0 or more).
struct TRecordingStart {
  bool RotorView = false;
  long long FromTick = 0;
};

// Clicks "Start Rotation", switches the timer off so only these calls tick, then runs Ticks
// ticks (1 or more) and hands the picture of ticks 0, 2, 4, ... to Writer. Throws what the
// handlers or the writer throw. With a start, the view is chosen before the click, as a user
// does, and the ticks run from Start.FromTick: F, F + 2, F + 4, ... are kept.
void RecordRotation(TForm1& Form, int Ticks, TGifWriter& Writer, TRecordingStart Start = {});

// RecordRotation into the GIF file Path, which appears only when complete. Throws EExportError.
void WriteRotationGif(TForm1& Form, int Ticks, const std::string& Path, TRecordingStart Start = {});

// Clicks "Run up" (seen from the rotor if RotorView, chosen first as a user does), switches the
// timer off so only these calls tick, and runs ticks until the run-up ends or MaxTicks (1 or
// more) have run. Writer gets the whole window's three views (WindowPicture) at the click and
// after ticks 2, 4, 6, ..., and after the last tick, where the run-up ended, for as long as the
// others. Throws what the handlers or the writer throw.
void RecordRunUp(TForm1& Form, int MaxTicks, TGifWriter& Writer, bool RotorView);

// RecordRunUp into the GIF file Path, which appears only when complete. Throws EExportError.
void WriteRunUpGif(TForm1& Form, int MaxTicks, const std::string& Path, bool RotorView);

}  // namespace ferrodyn
