/*
 * Counts the window in device pixels, picks the panel's place, fits the area's scale to the room
 * that leaves, then places both. The area is placed in device pixels and the panel in logical
 * ones, so room is rounded down and the panel's edge next to the area up. The result depends on
 * the request alone.
 */
#include "desktop/layout.h"

#include <algorithm>
#include <cmath>

#include "scene/geometry.h"
#include "scene/sharp.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

namespace {

// The whole device pixels within Logical logical pixels.
int Device(int Logical, double Ratio) {
  return static_cast<int>(std::floor(Logical * Ratio));
}

// The factor at which the area just fills Room, device pixels, one way or the other.
double Filling(QSize Room) {
  return std::min(static_cast<double>(Room.width()) / TForm1::kClientWidth,
                  static_cast<double>(Room.height()) / TForm1::kClientHeight);
}

// Exact, the largest whole factor that fits Room; sharp, the largest factor, up to the largest
// the pictures are drawn at. Never less than one, and never more than the zoom's limit.
double Fit(QSize Room, const TLayoutRequest& Request) {
  double Scale = 1;
  // The integer divisions give the whole factor: a room 2.7 times the area's width and 2.2 times
  // its height gives 2. Either way a room smaller than the area, even a negative one, gives 1, so
  // the area can exceed its room.
  if (Request.Exact)
    Scale = std::max(
        1, std::min(Room.width() / TForm1::kClientWidth, Room.height() / TForm1::kClientHeight));
  else
    Scale = std::clamp(Filling(Room), 1.0, kMaxSharpScale);
  if (Request.ScaleLimit > 0) Scale = std::min(Scale, static_cast<double>(Request.ScaleLimit));
  return Scale;
}

}  // namespace

TLayout LayOut(const TLayoutRequest& Request) {
  const double Ratio = Request.Ratio;
  const int Width = Device(Request.Window.width(), Ratio);
  const int Height = Device(Request.Window.height(), Ratio);
  TLayout L;
  if (Request.Presenting) {
    L.Place = TPanelPlace::None;
    L.Room = QSize(Width, Height);
  } else {
    const QSize Beside(Device(Request.Window.width() - Request.PanelWidth, Ratio), Height);
    const QSize Below(Width, Device(Request.Window.height() - Request.PanelBelowHeight, Ratio));
    // The fills are compared before any clamping or zoom limit, and a tie goes below. The test
    // uses PanelBelowHeight, but the room then leaves only PanelLeastHeight: with 300 and 232 the
    // area gains 68 logical pixels.
    L.Place = Filling(Beside) > Filling(Below) ? TPanelPlace::Beside : TPanelPlace::Below;
    L.Room = L.Place == TPanelPlace::Beside
                 ? Beside
                 : QSize(Width, Device(Request.Window.height() - Request.PanelLeastHeight, Ratio));
  }
  L.Scale = Fit(L.Room, Request);
  const int AreaWidth = ScaledSize(TForm1::kClientWidth, L.Scale);
  const int AreaHeight = ScaledSize(TForm1::kClientHeight, L.Scale);
  switch (L.Place) {
    case TPanelPlace::None:
      L.AreaOrigin =
          QPoint(std::max(0, (Width - AreaWidth) / 2), std::max(0, (Height - AreaHeight) / 2));
      break;
    case TPanelPlace::Beside: {
      const int AreaLogical = static_cast<int>(std::ceil(AreaWidth / Ratio));
      const int Panel = std::clamp(Request.Window.width() - AreaLogical, 0,
                                   std::max(Request.PanelWidth, Request.PanelMaxWidth));
      const int Left = std::max(0, (Request.Window.width() - AreaLogical - Panel) / 2);
      L.AreaOrigin = QPoint(static_cast<int>(std::ceil(Left * Ratio)), 0);
      // Worked out again from the device position, since rounding Left up can move the area's
      // edge: at ratio 1.5, Left 5 becomes 8 and an area 999 wide ends at 1007, so the panel
      // starts at 672, not at 5 + 666 = 671.
      const int PanelLeft = static_cast<int>(std::ceil((L.AreaOrigin.x() + AreaWidth) / Ratio));
      L.Panel = QRect(PanelLeft, 0, std::min(Panel, Request.Window.width() - PanelLeft),
                      Request.Window.height());
      break;
    }
    case TPanelPlace::Below: {
      L.AreaOrigin = QPoint(std::max(0, (Width - AreaWidth) / 2), 0);
      const int Top = static_cast<int>(std::ceil(AreaHeight / Ratio));
      L.Panel = QRect(0, Top, Request.Window.width(), std::max(0, Request.Window.height() - Top));
      break;
    }
  }
  return L;
}

}  // namespace ferrodyn
