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
#include <string>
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
  Text,      // Texts[First]: words, which the sharp renderer, SVG and PDF draw and pixels do not
};

// Words as TCanvas::Text was given them.
struct TSceneText {
  std::string Text;  // marked up
  TPosition At;
  TTextStyle Style;
  friend bool operator==(const TSceneText&, const TSceneText&) = default;
};

// Which pictures a shape belongs to: both (nearly all), the exact pixels alone (a polygon whose
// pixels are specified, which the sharp pictures trace finer), or the sharp pictures alone (that
// finer trace). Words belong to the sharp pictures whatever this says.
enum class TDrawnIn : std::uint8_t { Both, Exact, Sharp };

struct TShape {
  TShapeKind Kind = TShapeKind::Line;
  TDrawnIn In = TDrawnIn::Both;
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
  std::vector<TSceneText> Texts;

  [[nodiscard]] std::span<const TSceneVertex> VerticesOf(const TShape& Shape) const {
    return std::span(Vertices).subspan(Shape.First, Shape.Count);
  }
  // Recorded alike: every shape, vertex and layer the same.
  friend bool operator==(const TScene&, const TScene&) = default;
};

// A canvas that records onto Scene. A copy of a bitmap cannot be recorded (its drawing is not
// known): Draw throws std::logic_error; a layer is placed with DrawScene instead. Without Words,
// it keeps no words (TCanvas::Text), and a view need not lay them out.
class TSceneCanvas final : public TCanvas {
 public:
  explicit TSceneCanvas(TScene& Scene, bool Words = true) : FScene(Scene), FWords(Words) {}
  [[nodiscard]] bool Words() const noexcept { return FWords; }
  // The pictures the shapes recorded from now on belong to (TDrawnIn::Both at first).
  void DrawIn(TDrawnIn In) noexcept { FIn = In; }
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
  void DoText(TPosition At, std::string_view MarkedUp, const TTextStyle& Style) override;

 private:
  void Add(TShapeKind Kind, std::span<const TPoint> Points, std::span<const TPosition> At);
  TScene& FScene;
  bool FWords;
  TDrawnIn FIn = TDrawnIn::Both;
};

// A new scene of Width x Height (white, as a new bitmap).
[[nodiscard]] TScene NewScene(int Width, int Height, bool Monochrome = false);

// Scene without its words, in its layers too: the scene as it was drawn with them left out.
void DropTexts(TScene& Scene);

// Draws Scene's pixels onto Canvas, primitive by primitive, as they were drawn; a layer through
// a bitmap of its own; words draw no pixels. Pen, brush and copy mode are left as the last
// primitive set them.
void ReplayExact(const TScene& Scene, TCanvas& Canvas);

// Scene's exact picture: a new bitmap of its size with ReplayExact on it. Throws EOutOfMemory.
[[nodiscard]] std::unique_ptr<TBitmap> ExactPicture(const TScene& Scene);

}  // namespace ferrodyn
