// The window's pictures, one entry each: what the shells show, the exporter writes and the page
// asks for by number all loop over kPictures, so a picture more is an entry more (and its
// TImage, its drawing and its words).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "window/powerpicture.h"

namespace ferrodyn {

// The window's pictures, each a scene (scene/scene.h), in the order of kPictures.
enum class TPictureView { Section, Phasor, Chart, Power };

struct TPictureEntry {
  TPictureView View = TPictureView::Section;
  // Its name: the stem of its files (section.png, section.svg), its key in words/captions.h and
  // the page's id of its canvas.
  std::string_view Id;
  int Width = 0;  // pixels
  int Height = 0;
  // Whether it stands in the window's client area, so that the window's picture
  // (state/windowpicture.h) holds it.
  bool InClientArea = false;
};

inline constexpr std::array<TPictureEntry, 4> kPictures = {{
    {TPictureView::Section, "section", 300, 300, true},
    {TPictureView::Phasor, "phasor", 250, 300, true},
    {TPictureView::Chart, "chart", 250, 100, true},
    {TPictureView::Power, "power", kPowerPictureWidth, kPowerPictureHeight, false},
}};

// The entry of View.
[[nodiscard]] constexpr const TPictureEntry& PictureOf(TPictureView View) noexcept {
  return kPictures[static_cast<std::size_t>(View)];
}

static_assert(
    [] {
      for (std::size_t I = 0; I < kPictures.size(); ++I)
        if (static_cast<std::size_t>(kPictures[I].View) != I) return false;
      return true;
    }(),
    "kPictures lists the views in their order");

}  // namespace ferrodyn
