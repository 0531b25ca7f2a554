// Where the desktop window puts its client area (the three pictures, the slip slider and the
// button) and its panel of controls. In a landscape window the area takes the height beside a
// panel on its right; in a tall or narrow one the panel stands below it; presenting, the area
// is alone. The area is enlarged by the largest factor that fits its room: any factor sharp, a
// whole one with exact pixels, never less than one device pixel per picture pixel.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ferrodyn {

enum class TPanelPlace { Beside, Below, None };

struct TLayoutRequest {
  QSize Window;              // the window's size, logical pixels
  double Ratio = 1;          // device pixels per logical pixel
  bool Exact = false;        // whole factors only
  bool Presenting = false;   // the area alone, no panel
  int ScaleLimit = 0;        // the zoom's largest factor; 0 none
  int PanelWidth = 0;        // the least width of the panel beside the area, logical pixels
  int PanelMaxWidth = 0;     // the most it takes beside the area (the rest centres the two)
  int PanelBelowHeight = 0;  // the height the panel wants below the area, logical pixels
  int PanelLeastHeight = 0;  // the least height it takes there
};

struct TLayout {
  TPanelPlace Place = TPanelPlace::Below;
  double Scale = 1;   // device pixels per picture pixel
  QSize Room;         // the device pixels the area may fill at most
  QPoint AreaOrigin;  // the area's top left corner, device pixels of the window
  QRect Panel;        // the panel, logical pixels; empty with no panel
};

// The window's layout for Request. The panel stands beside the area where that shows the
// pictures larger than a panel below that is PanelBelowHeight high would. Below, the area is as
// large as leaves the panel PanelLeastHeight, and the panel takes whatever the area leaves. The
// area stands at the window's top, and the area and the panel beside it are centred as one
// across the window; alone, the area is centred both ways.
[[nodiscard]] TLayout LayOut(const TLayoutRequest& Request);

}  // namespace ferrodyn
