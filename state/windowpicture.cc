#include "state/windowpicture.h"

#include "window/ferrodyna.h"

namespace ferrodyn {

std::unique_ptr<TBitmap> WindowPicture(TForm1& Form) {
  std::unique_ptr<TBitmap> Picture = NewBitmap(TForm1::kClientWidth, TForm1::kClientHeight);
  for (TImage* View : {Form.Image1.get(), Form.Image2.get(), Form.Image3.get()})
    Picture->Canvas().Draw(View->Left(), View->Top(), View->Picture());
  return Picture;
}

}  // namespace ferrodyn
