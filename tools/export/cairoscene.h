// A scene drawn with cairo, in the picture's pixels as cairo's user units: the PDF's pictures.
#pragma once

#include <cairo.h>

#include "scene/scene.h"

namespace ferrodyn {

// Scene's geometry (scene/geometry.h) at scale 1 onto Cairo, its words as their glyphs'
// outlines; the path, source and clip are Cairo's own again afterwards.
void DrawSceneWithCairo(cairo_t* Cairo, const TScene& Scene);

}  // namespace ferrodyn
