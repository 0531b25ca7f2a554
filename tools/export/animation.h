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

// Clicks "Start Rotation", switches the timer off so only these calls tick, then runs Ticks
// ticks (1 or more) and hands the picture of ticks 0, 2, 4, ... to Writer. Throws what the
// handlers or the writer throw.
void RecordRotation(TForm1& Form, int Ticks, TGifWriter& Writer);

// RecordRotation into the GIF file Path, which appears only when complete. Throws EExportError.
void WriteRotationGif(TForm1& Form, int Ticks, const std::string& Path);

}  // namespace ferrodyn
