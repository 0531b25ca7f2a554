// A shell that draws sharp takes a view's scene when the view's picture changes (its image's
// OnUpdate), inside the handler: the scene must already be the picture's then, not the one
// before, through slip changes, ticks of the rotation (from the stator and from the rotor) and
// a run-up's ticks.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "scene/scene.h"
#include "tests/support/samepicture.h"
#include "window/ferrodyna.h"

namespace ferrodyn {
namespace {

TEST(SceneUpdates, EachSceneIsItsPictureWhenThePictureIsShown) {
  TForm1 Form;
  ASSERT_TRUE(Form.Created());
  const std::vector<std::pair<TPictureView, TImage*>> Views = {
      {TPictureView::Section, Form.Image1.get()},
      {TPictureView::Phasor, Form.Image2.get()},
      {TPictureView::Chart, Form.Image3.get()},
      {TPictureView::Power, Form.PowerFlowImage.get()}};
  int Shown = 0;
  int Stale = 0;
  for (const auto& [View, Image] : Views) {
    Image->OnUpdate = [&Form, &Shown, &Stale, View = View, Image = Image] {
      ++Shown;
      if (!SamePicture(*ExactPicture(Form.SceneOf(View)), Image->Picture())) ++Stale;
    };
  }
  Form.TrackBar1->Scrolled(-20);
  Form.TrackBar1->Scrolled(0);
  Form.TrackBar1->Scrolled(-100);
  Form.StartRotation->Click();
  for (int I = 0; I < 5; ++I) Form.Timer1->Tick();
  Form.ViewChange(TAnimationView::Rotor);
  for (int I = 0; I < 3; ++I) Form.Timer1->Tick();
  Form.LoadChange(TLoad{40, TLoadKind::Fan});
  Form.RunUpClick();
  for (int I = 0; I < 5; ++I) Form.Timer1->Tick();
  EXPECT_GT(Shown, 20);
  EXPECT_EQ(Stale, 0) << "of " << Shown << " pictures shown";
}

}  // namespace
}  // namespace ferrodyn
