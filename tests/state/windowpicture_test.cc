// The window's picture as a scene: the three views' scenes at their places, replayed exactly the
// picture the exporter writes as window.png.
#include "state/windowpicture.h"

#include <gtest/gtest.h>

#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

TEST(WindowScene, ReplayedExactlyItIsTheWindowsPicture) {
  for (const int Position : {-200, -20, 0, 100}) {
    SCOPED_TRACE(Position);
    TForm1 Form;
    Form.TrackBar1->Scrolled(Position);
    if (Position == 0) {
      Form.StartRotationClick();
      for (int I = 0; I < 3; ++I) Form.Timer1Timer();
    }
    const std::unique_ptr<TBitmap> Expected = WindowPicture(Form);
    const std::unique_ptr<TBitmap> Replayed = ExactPicture(WindowScene(Form));
    ASSERT_EQ(Replayed->Width(), Expected->Width());
    ASSERT_EQ(Replayed->Height(), Expected->Height());
    EXPECT_TRUE(std::equal(Replayed->Pixels().begin(), Replayed->Pixels().end(),
                           Expected->Pixels().begin()));
  }
}

}  // namespace
}  // namespace ferrodyn
