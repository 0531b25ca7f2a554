// The window's client area as one picture, without a toolkit or an encoder: what the exporter
// writes as window.png, the desktop copies and the page saves.
#pragma once

#include <memory>

#include "raster/bitmap.h"
#include "scene/scene.h"

namespace ferrodyn {

class TForm1;

// A picture of the window's client size, white, with the pictures that stand in it
// (window/pictures.h) at their places.
[[nodiscard]] std::unique_ptr<TBitmap> WindowPicture(TForm1& Form);

// The same as a scene: those pictures' scenes (TForm1::SceneOf at Resolution, with their words
// where Words says) copied in as layers at their places. Replayed exactly at resolution 1 it is
// WindowPicture.
[[nodiscard]] TScene WindowScene(const TForm1& Form, double Resolution = 1, bool Words = true);

}  // namespace ferrodyn
