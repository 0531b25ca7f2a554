/*
 * Drives the window's own handlers tick by tick, with its timer off, and turns the pictures they
 * leave into GIF frames. The Record functions choose which ticks become frames; the Write
 * functions set them on a chain in which the GIF writer's bytes go straight into a TAtomicFile,
 * committed last.
 */
#include "tools/export/animation.h"

#include "tools/export/atomicfile.h"
#include "tools/export/gifwriter.h"
#include "tools/export/pictures.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

void RecordRotation(TForm1& Form, int Ticks, TGifWriter& Writer, TRecordingStart Start) {
  if (Start.RotorView) Form.ViewChange(TAnimationView::Rotor);
  Form.StartRotationClick();
  Form.Timer1->SetEnabled(false);
  // The picture of a tick depends on its number alone: the counter is set as if the clock had
  // run the ticks before it.
  Form.SkipToTick(Start.FromTick);
  // Tick counts from the start of the recording, so its first tick is kept whatever FromTick is: 5
  // ticks give 3 frames.
  for (int Tick = 0; Tick < Ticks; ++Tick) {
    Form.Timer1Timer();
    if (Tick % kTicksPerFrame == 0) Writer.AddFrame(Form.Image1->Picture(), kFrameDelay);
  }
}

void WriteRotationGif(TForm1& Form, int Ticks, const std::string& Path, TRecordingStart Start) {
  TAtomicFile File(Path);
  // Declared after File, so destroyed before it: the sink refers to File.
  TGifWriter Writer(
      [&File](const std::uint8_t* Data, std::size_t Size) { File.Write(Data, Size); });
  RecordRotation(Form, Ticks, Writer, Start);
  // Finish still sends bytes to File, so it must come before Commit.
  Writer.Finish();
  File.Commit();
}

void RecordRunUp(TForm1& Form, int MaxTicks, TGifWriter& Writer, bool RotorView) {
  if (RotorView) Form.ViewChange(TAnimationView::Rotor);
  Form.RunUpClick();
  Form.Timer1->SetEnabled(false);
  Writer.AddFrame(*WindowPicture(Form), kFrameDelay);
  for (int Tick = 1; Tick <= MaxTicks && Form.State().FRunUp.State == TRunUpState::Running;
       ++Tick) {
    Form.Timer1Timer();
    // One test for all three reasons, so no tick is kept twice: a run-up ending at tick 5 gives
    // the click, 2, 4 and 5.
    if (Tick % kTicksPerFrame == 0 || Form.State().FRunUp.State != TRunUpState::Running ||
        Tick == MaxTicks)
      Writer.AddFrame(*WindowPicture(Form), kFrameDelay);
  }
}

void WriteRunUpGif(TForm1& Form, int MaxTicks, const std::string& Path, bool RotorView) {
  TAtomicFile File(Path);
  TGifWriter Writer(
      [&File](const std::uint8_t* Data, std::size_t Size) { File.Write(Data, Size); });
  RecordRunUp(Form, MaxTicks, Writer, RotorView);
  Writer.Finish();
  File.Commit();
}

}  // namespace ferrodyn
