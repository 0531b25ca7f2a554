/*
 * Puts the form's separate pictures together in one of client size, as pixels or as a scene. Both
 * functions walk kPictures with the same filter, order and offsets, which keeps the two results
 * alike.
 */
#include "state/windowpicture.h"

#include "window/ferrodyna.h"

namespace ferrodyn {

std::unique_ptr<TBitmap> WindowPicture(TForm1& Form) {
  std::unique_ptr<TBitmap> Picture = NewBitmap(TForm1::kClientWidth, TForm1::kClientHeight);
  // The table's order is the drawing order, so where two pictures overlap the later one is drawn
  // over the earlier.
  for (const TPictureEntry& Entry : kPictures) {
    if (!Entry.InClientArea) continue;
    TImage& View = Form.ImageOf(Entry.View);
    Picture->Canvas().Draw(View.Left(), View.Top(), View.Picture());
  }
  return Picture;
}

TScene WindowScene(const TForm1& Form, double Resolution, bool Words) {
  TScene Scene = NewScene(TForm1::kClientWidth, TForm1::kClientHeight);
  TSceneCanvas Canvas(Scene);
  for (const TPictureEntry& Entry : kPictures) {
    if (!Entry.InClientArea) continue;
    const TImage& Image = Form.ImageOf(Entry.View);
    Canvas.DrawScene(Image.Left(), Image.Top(), Form.SceneOf(Entry.View, Resolution, Words));
  }
  return Scene;
}

}  // namespace ferrodyn
