#include "tools/export/animation.h"

#include "tools/export/atomicfile.h"
#include "tools/export/gifwriter.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

void RecordRotation(TForm1& Form, int Ticks, TGifWriter& Writer) {
  Form.StartRotationClick();
  Form.Timer1->SetEnabled(false);
  for (int Tick = 0; Tick < Ticks; ++Tick) {
    Form.Timer1Timer();
    if (Tick % kTicksPerFrame == 0) Writer.AddFrame(Form.Image1->Picture(), kFrameDelay);
  }
}

void WriteRotationGif(TForm1& Form, int Ticks, const std::string& Path) {
  TAtomicFile File(Path);
  TGifWriter Writer(
      [&File](const std::uint8_t* Data, std::size_t Size) { File.Write(Data, Size); });
  RecordRotation(Form, Ticks, Writer);
  Writer.Finish();
  File.Commit();
}

}  // namespace ferrodyn
