// The window's list of pictures: each entry is the TImage that shows it, at the entry's size, and
// its scene has that size too.
#include <gtest/gtest.h>

#include <memory>

#include "window/ferrodyna.h"
#include "window/pictures.h"

namespace ferrodyn {
namespace {

TEST(Pictures, EachEntryIsItsImageAtItsSize) {
  struct Case {
    TPictureView View;
    const std::unique_ptr<TImage> TForm1::* Image;
  };
  const Case Cases[] = {{TPictureView::Section, &TForm1::Image1},
                        {TPictureView::Phasor, &TForm1::Image2},
                        {TPictureView::Chart, &TForm1::Image3},
                        {TPictureView::Power, &TForm1::PowerFlowImage}};
  ASSERT_EQ(std::size(Cases), kPictures.size());
  TForm1 Form;
  Form.TrackBar1->Scrolled(-20);
  for (const Case& C : Cases) {
    const TPictureEntry& Entry = PictureOf(C.View);
    SCOPED_TRACE(Entry.Id);
    EXPECT_EQ(&Form.ImageOf(C.View), (Form.*C.Image).get());
    EXPECT_EQ(Form.ImageOf(C.View).Width(), Entry.Width);
    EXPECT_EQ(Form.ImageOf(C.View).Height(), Entry.Height);
    const TScene Scene = Form.SceneOf(C.View);
    EXPECT_EQ(Scene.Width, Entry.Width);
    EXPECT_EQ(Scene.Height, Entry.Height);
  }
}

}  // namespace
}  // namespace ferrodyn
