/*
 * Measures text as a rectangle and puts it at the first candidate place where it covers nothing. A
 * caller first fills a room with the lines, dots and boxes to keep clear of, then asks for its
 * labels one at a time. Each placed label joins the avoided boxes, so the order of the calls
 * decides which label wins a contested spot.
 */
#include "window/labels.h"

#include <algorithm>
#include <cmath>

#include "font/font.h"
#include "scene/scene.h"

namespace ferrodyn {

namespace {

// How far words keep from what they avoid, pixels.
constexpr double kClearance = 1;

// Whether the segment A-B passes through Box (Liang and Barsky's clipping).
bool Crosses(TPosition A, TPosition B, const TLabelBox& Box) {
  double Enter = 0, Leave = 1;
  const double Dx = B.X - A.X, Dy = B.Y - A.Y;
  const auto Clip = [&](double P, double Q) {
    // Parallel to this edge: the segment is wholly on one side of it. A segment of zero length
    // takes this path for all four edges, which makes the test "is the point in the box".
    if (P == 0) return Q >= 0;
    const double R = Q / P;
    if (P < 0) {
      Enter = std::max(Enter, R);
    } else {
      Leave = std::min(Leave, R);
    }
    // Touching counts as crossing. For a box from x 10 to 20 and a segment from x 0 to 40, the
    // left edge gives Enter 0.25 and the right edge Leave 0.5, so the part between is inside.
    return Enter <= Leave;
  };
  return Clip(-Dx, A.X - Box.Left) && Clip(Dx, Box.Right - A.X) && Clip(-Dy, A.Y - Box.Top) &&
         Clip(Dy, Box.Bottom - A.Y);
}

bool Overlap(const TLabelBox& A, const TLabelBox& B) {
  // Strict comparisons: boxes that only share an edge do not overlap.
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

}  // namespace

bool KeepsWords(const TCanvas& Canvas) noexcept {
  // The pointer form yields null for another kind of canvas instead of throwing, as noexcept
  // needs.
  const auto* Scene = dynamic_cast<const TSceneCanvas*>(&Canvas);
  return Scene != nullptr && Scene->Words();
}

TLabelBox BoxOf(TPosition At, std::string_view Text, const TTextStyle& Style) {
  const TFontMetrics& M = FontMetrics();
  const double Size = Style.Size;
  const double Width = TextWidth(Text, Size);
  const double Left = Style.Align == TTextAlign::Left     ? At.X
                      : Style.Align == TTextAlign::Centre ? At.X - Width / 2
                                                          : At.X - Width;
  double Baseline = At.Y;
  // Y grows downwards, so adding lowers the baseline. With Top the box starts exactly at At.Y;
  // with Bottom the descenders end there, though a subscript may reach lower.
  switch (Style.Base) {
    case TTextBase::Top:
      Baseline += M.CapHeight * Size;
      break;
    case TTextBase::Middle:
      Baseline += M.CapHeight * Size / 2;
      break;
    case TTextBase::Baseline:
      break;
    case TTextBase::Bottom:
      Baseline -= M.Descent * Size;
      break;
  }
  // A subscript's foot lies lower than the descenders'.
  const double Below = Text.find("<sub>") != std::string_view::npos
                           ? std::max(M.Descent, 0.2 + kScriptSize * M.Descent)
                           : M.Descent;
  return {Left, Baseline - M.CapHeight * Size, Left + Width, Baseline + Below * Size};
}

void TLabelRoom::AvoidLine(std::span<const TPosition> Points) {
  FLines.emplace_back(Points.begin(), Points.end());
}

void TLabelRoom::AvoidDot(TPosition At, double Radius) {
  FDots.emplace_back(At, Radius);
}

void TLabelRoom::AvoidBox(const TLabelBox& Box) {
  FBoxes.push_back(Box);
}

bool TLabelRoom::Clear(const TLabelBox& Box) const {
  // The picture's edge is tested with the bare box: the clearance applies only to things avoided.
  if (Box.Left < 0 || Box.Top < 0 || Box.Right > FWidth - 1 || Box.Bottom > FHeight - 1)
    return false;
  const TLabelBox Wide{Box.Left - kClearance, Box.Top - kClearance, Box.Right + kClearance,
                       Box.Bottom + kClearance};
  for (const TLabelBox& Other : FBoxes)
    if (Overlap(Wide, Other)) return false;
  for (const auto& [At, Radius] : FDots) {
    // Offset from the box's nearest point to the dot's centre, zero within the box's span. Offsets
    // of 3 and 4 give a distance of 5, which clears a radius of 5 but not 6.
    const double Dx = At.X - std::clamp(At.X, Wide.Left, Wide.Right);
    const double Dy = At.Y - std::clamp(At.Y, Wide.Top, Wide.Bottom);
    if (std::hypot(Dx, Dy) < Radius) return false;
  }
  for (const std::vector<TPosition>& Line : FLines) {
    // A lone point has no segment for the loop below; an empty line blocks nothing.
    if (Line.size() == 1 && Crosses(Line[0], Line[0], Wide)) return false;
    for (std::size_t I = 1; I < Line.size(); ++I)
      if (Crosses(Line[I - 1], Line[I], Wide)) return false;
  }
  return true;
}

bool TLabelRoom::Label(TCanvas* Canvas, std::string_view Text, TColor Color,
                       std::span<const TPlace> Places) {
  for (const TPlace& Place : Places) {
    const TTextStyle Style{kLabelSize, Color, Place.Align, Place.Base};
    const TLabelBox Box = BoxOf(Place.At, Text, Style);
    if (!Clear(Box)) continue;
    if (Canvas != nullptr) Canvas->Text(Place.At, Text, Style);
    // Taken even when Canvas is null, so a room worked out without drawing matches the drawn one;
    // DrawForegroundWords relies on this.
    FBoxes.push_back(Box);
    return true;
  }
  return false;
}

std::vector<TLabelRoom::TPlace> TLabelRoom::Around(TPosition At, TPosition Towards,
                                                   double Distance) {
  std::vector<TPlace> Places;
  const double Length = std::hypot(Towards.X, Towards.Y);
  const double Start = Length > 0 ? std::atan2(Towards.Y, Towards.X) : 0;
  constexpr double kEighth = 0.7853981633974483;
  constexpr double kSideways = 0.38;  // the sine of a sixteenth of a turn
  // Nearest directions first; 4 is straight opposite, so it needs no negative twin.
  for (const int K : {0, 1, -1, 2, -2, 3, -3, 4}) {
    const double Dx = std::cos(Start + K * kEighth), Dy = std::sin(Start + K * kEighth);
    // At an eighth of a turn both parts are about 0.71, giving Left and Top: the text hangs from
    // its corner, away from At.
    const TTextAlign Align = Dx > kSideways    ? TTextAlign::Left
                             : Dx < -kSideways ? TTextAlign::Right
                                               : TTextAlign::Centre;
    const TTextBase Base = Dy > kSideways    ? TTextBase::Top
                           : Dy < -kSideways ? TTextBase::Bottom
                                             : TTextBase::Middle;
    Places.push_back({{At.X + Distance * Dx, At.Y + Distance * Dy}, Align, Base});
  }
  return Places;
}

}  // namespace ferrodyn
