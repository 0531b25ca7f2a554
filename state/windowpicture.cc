#include "state/windowpicture.h"

#include "window/ferrodyna.h"

namespace ferrodyn {

std::unique_ptr<TBitmap> WindowPicture(TForm1& Form) {
  std::unique_ptr<TBitmap> Picture = NewBitmap(TForm1::kClientWidth, TForm1::kClientHeight);
  for (TImage* View : {Form.Image1.get(), Form.Image2.get(), Form.Image3.get()})
    Picture->Canvas().Draw(View->Left(), View->Top(), View->Picture());
  return Picture;
}

TScene WindowScene(const TForm1& Form, double Resolution) {
  TScene Scene = NewScene(TForm1::kClientWidth, TForm1::kClientHeight);
  TSceneCanvas Canvas(Scene);
  const std::pair<const TImage*, TPictureView> Views[] = {
      {Form.Image1.get(), TPictureView::Section},
      {Form.Image2.get(), TPictureView::Phasor},
      {Form.Image3.get(), TPictureView::Chart}};
  for (const auto& [Image, View] : Views)
    Canvas.DrawScene(Image->Left(), Image->Top(), Form.SceneOf(View, Resolution));
  return Scene;
}

}  // namespace ferrodyn
