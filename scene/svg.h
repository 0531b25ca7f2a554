// A scene as an SVG document: paths, no bitmap, in the picture's own pixels (the viewBox is its
// Width x Height), so a browser, a slide or a print shows it sharp at any size. Written by the
// core, so every shell saves the same file.
#pragma once

#include <string>
#include <string_view>

#include "scene/scene.h"

namespace ferrodyn {

// Scene as a standalone SVG 1.1 document, drawn as the sharp renderer draws it at scale 1, its
// words as paths (no font needed to show them); with a <title> of Title (UTF-8) unless empty.
[[nodiscard]] std::string Svg(const TScene& Scene, std::string_view Title = {});

}  // namespace ferrodyn
