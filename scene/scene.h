// A picture as what was drawn on it: the primitives in order, each with its pen and brush, and
// every vertex with both its pixel and the position it was rounded from. The exact raster
// replays the pixels (ExactPicture: the same bytes as drawing on a bitmap); the sharp renderer
// (scene/sharp.h), the SVG writer (scene/svg.h) and the PDF writer draw the positions.
//
// A view records itself by drawing on a TSceneCanvas, through the same routines that draw on a
// bitmap. Where a bitmap would be copied onto another (a view's copy into the window, a monochrome
// frame of field lines ANDed onto the cross-section), the copied picture is a layer: a scene of
// its own, placed and combined as Draw would.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "raster/bitmap.h"
#include "raster/canvas.h"

namespace ferrodyn {

struct TSceneVertex {
  TPoint Pixel;
  TPosition At;
  friend bool operator==(const TSceneVertex&, const TSceneVertex&) = default;
};

enum class TShapeKind : std::uint8_t {
  Line,      // 2 vertices: MoveTo, LineTo
  Polyline,  // Count vertices
  Polygon,   // Count vertices: filled by the even-odd rule with the brush, outlined with the pen
  Layer,     // Layers[First] drawn with its top left corner at Origin, combined by Mode
};

struct TShape {
  TShapeKind Kind = TShapeKind::Line;
  TPen Pen;
  TBrush Brush;
  std::uint32_t First = 0;  // the first vertex, or the layer's index
  std::uint32_t Count = 0;  // vertices
  TPoint Origin;            // a layer's place
  TCopyMode Mode = TCopyMode::SrcCopy;
  friend bool operator==(const TShape&, const TShape&) = default;
};

struct TScene {
  int Width = 0;
  int Height = 0;
  bool Monochrome = false;  // a layer held as black and white: colours map to the nearer
  std::vector<TSceneVertex> Vertices;
  std::vector<TShape> Shapes;
  std::vector<TScene> Layers;

  [[nodiscard]] std::span<const TSceneVertex> VerticesOf(const TShape& Shape) const {
    return std::span(Vertices).subspan(Shape.First, Shape.Count);
  }
  // Recorded alike: every shape, vertex and layer the same.
  friend bool operator==(const TScene&, const TScene&) = default;
};

// A canvas that records onto Scene. A copy of a bitmap cannot be recorded (its drawing is not
// known): Draw throws std::logic_error; a layer is placed with DrawScene instead.
class TSceneCanvas final : public TCanvas {
 public:
  explicit TSceneCanvas(TScene& Scene) : FScene(Scene) {}
  // Layer copied with its top left corner at (X, Y), combined by CopyMode: what Draw does with
  // the picture Layer records.
  void DrawScene(int X, int Y, TScene Layer);

 protected:
  void DoLine(TPoint From, TPoint To) override;
  void DoPolyline(std::span<const TPoint> Points) override;
  void DoPolygon(std::span<const TPoint> Points) override;
  void DoDraw(int X, int Y, const TBitmap& Source) override;
  void DoLineAt(TPoint From, TPoint To, TPosition FromAt, TPosition ToAt) override;
  void DoPolylineAt(std::span<const TPoint> Points, std::span<const TPosition> At) override;
  void DoPolygonAt(std::span<const TPoint> Points, std::span<const TPosition> At) override;

 private:
  void Add(TShapeKind Kind, std::span<const TPoint> Points, std::span<const TPosition> At);
  TScene& FScene;
};

// A new scene of Width x Height (white, as a new bitmap).
[[nodiscard]] TScene NewScene(int Width, int Height, bool Monochrome = false);

// Draws Scene's pixels onto Canvas, primitive by primitive, as they were drawn; a layer through
// a bitmap of its own. Pen, brush and copy mode are left as the last primitive set them.
void ReplayExact(const TScene& Scene, TCanvas& Canvas);

// Scene's exact picture: a new bitmap of its size with ReplayExact on it. Throws EOutOfMemory.
[[nodiscard]] std::unique_ptr<TBitmap> ExactPicture(const TScene& Scene);

}  // namespace ferrodyn
