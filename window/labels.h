// The pictures' words (axis names, tick values, phasor names, the power flow's numbers): their
// look, and a place for each where it covers nothing the picture draws. Words belong to the
// sharp pictures, so a view works them out only on a canvas that records (scene/scene.h).
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "raster/canvas.h"

namespace ferrodyn {

// The words' size at scale 1, pixels: the panel's text; they grow with the picture.
inline constexpr double kLabelSize = 11;

// Whether Canvas keeps words (a scene's that takes them), so that a view lays them out at all.
[[nodiscard]] bool KeepsWords(const TCanvas& Canvas) noexcept;

// A rectangle of a picture, pixels, x to the right and y downwards.
struct TLabelBox {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};

// The box Text covers standing at At as Style says: its advance across, from its capitals' top
// to its descenders' foot.
[[nodiscard]] TLabelBox BoxOf(TPosition At, std::string_view Text, const TTextStyle& Style);

// Where the words of a Width x Height picture may go: inside it, clear of the lines, dots and
// boxes the picture draws and of the words placed before.
class TLabelRoom {
 public:
  TLabelRoom(int Width, int Height) : FWidth(Width), FHeight(Height) {}

  // A line through Points in order; a dot of Radius about At; a box.
  void AvoidLine(std::span<const TPosition> Points);
  void AvoidDot(TPosition At, double Radius);
  void AvoidBox(const TLabelBox& Box);

  // Text drawn at the first of Places (each a point with where the text stands to it) that lies
  // inside the picture and clear of everything avoided, which it then is too; nothing where
  // none is clear; whether it found one. Canvas null: the room is taken as it would be, nothing
  // drawn.
  struct TPlace {
    TPosition At;
    TTextAlign Align = TTextAlign::Left;
    TTextBase Base = TTextBase::Baseline;
  };
  bool Label(TCanvas* Canvas, std::string_view Text, TColor Color, std::span<const TPlace> Places);

  // Places about the point At, Distance away: first Towards (a direction, any length), then
  // turning from it either way in eighths of a turn, each with the text standing away from At.
  [[nodiscard]] static std::vector<TPlace> Around(TPosition At, TPosition Towards, double Distance);

 private:
  [[nodiscard]] bool Clear(const TLabelBox& Box) const;

  int FWidth;
  int FHeight;
  std::vector<std::vector<TPosition>> FLines;
  std::vector<std::pair<TPosition, double>> FDots;
  std::vector<TLabelBox> FBoxes;
};

}  // namespace ferrodyn
