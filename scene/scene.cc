/*
 * Turns drawing calls into shapes that index a scene's arrays, and plays those shapes back as
 * pixels. Lines, polylines and polygons all end in Add, which appends their vertices; words and
 * layers go into arrays of their own, so what First counts depends on the shape's kind.
 * ReplayExact walks the shapes in recorded order, and it and ExactPicture call each other for
 * layers within layers.
 */
#include "scene/scene.h"

#include <algorithm>
#include <stdexcept>

namespace ferrodyn {

// Pen and brush are copied as they stand at the call, so later changes to the canvas do not touch
// shapes already recorded.
void TSceneCanvas::Add(TShapeKind Kind, std::span<const TPoint> Points,
                       std::span<const TPosition> At) {
  TShape Shape;
  Shape.Kind = Kind;
  Shape.In = FIn;
  Shape.Pen = Pen;
  Shape.Brush = Brush;
  // Taken before the vertices are appended: with 10 already held, a triangle gets First 10 and
  // Count 3, its vertices 10 to 12.
  Shape.First = static_cast<std::uint32_t>(FScene.Vertices.size());
  Shape.Count = static_cast<std::uint32_t>(Points.size());
  // At may be shorter than Points, or empty as the calls without positions pass it; a point
  // lacking one gets PositionOf its pixel.
  for (std::size_t I = 0; I < Points.size(); ++I)
    FScene.Vertices.push_back({Points[I], I < At.size() ? At[I] : PositionOf(Points[I])});
  FScene.Shapes.push_back(Shape);
}

void TSceneCanvas::DoLine(TPoint From, TPoint To) {
  DoLineAt(From, To, PositionOf(From), PositionOf(To));
}

void TSceneCanvas::DoPolyline(std::span<const TPoint> Points) {
  Add(TShapeKind::Polyline, Points, {});
}

void TSceneCanvas::DoPolygon(std::span<const TPoint> Points) {
  Add(TShapeKind::Polygon, Points, {});
}

void TSceneCanvas::DoLineAt(TPoint From, TPoint To, TPosition FromAt, TPosition ToAt) {
  const TPoint Points[] = {From, To};
  const TPosition At[] = {FromAt, ToAt};
  Add(TShapeKind::Line, Points, At);
}

void TSceneCanvas::DoPolylineAt(std::span<const TPoint> Points, std::span<const TPosition> At) {
  Add(TShapeKind::Polyline, Points, At);
}

void TSceneCanvas::DoPolygonAt(std::span<const TPoint> Points, std::span<const TPosition> At) {
  Add(TShapeKind::Polygon, Points, At);
}

void TSceneCanvas::DoText(TPosition At, std::string_view MarkedUp, const TTextStyle& Style) {
  if (!FWords) return;
  TShape Shape;
  Shape.Kind = TShapeKind::Text;
  Shape.Pen = Pen;
  Shape.Brush = Brush;
  Shape.First = static_cast<std::uint32_t>(FScene.Texts.size());
  FScene.Texts.push_back({std::string(MarkedUp), At, Style});
  FScene.Shapes.push_back(Shape);
}

void TSceneCanvas::DoDraw(int, int, const TBitmap&) {
  throw std::logic_error("a scene records a copied picture as a layer (DrawScene), not a bitmap");
}

// A layer's shape has no vertices: Count stays 0, and First is its index in Layers, read before
// the push.
void TSceneCanvas::DrawScene(int X, int Y, TScene Layer) {
  TShape Shape;
  Shape.Kind = TShapeKind::Layer;
  Shape.Pen = Pen;
  Shape.Brush = Brush;
  Shape.First = static_cast<std::uint32_t>(FScene.Layers.size());
  Shape.Origin = {X, Y};
  Shape.Mode = CopyMode;
  FScene.Layers.push_back(std::move(Layer));
  FScene.Shapes.push_back(Shape);
}

// Texts can be emptied whole because only the erased shapes index it; the rest keep valid First
// values into Vertices and Layers.
void DropTexts(TScene& Scene) {
  std::erase_if(Scene.Shapes, [](const TShape& S) { return S.Kind == TShapeKind::Text; });
  Scene.Texts.clear();
  for (TScene& Layer : Scene.Layers) DropTexts(Layer);
}

TScene NewScene(int Width, int Height, bool Monochrome) {
  TScene Scene;
  Scene.Width = Width;
  Scene.Height = Height;
  Scene.Monochrome = Monochrome;
  return Scene;
}

void ReplayExact(const TScene& Scene, TCanvas& Canvas) {
  std::vector<TPoint> Points;
  for (const TShape& Shape : Scene.Shapes) {
    if (Shape.In == TDrawnIn::Sharp) continue;
    Canvas.Pen = Shape.Pen;
    Canvas.Brush = Shape.Brush;
    const std::span<const TSceneVertex> Vertices = Scene.VerticesOf(Shape);
    Points.clear();
    for (const TSceneVertex& V : Vertices) Points.push_back(V.Pixel);
    switch (Shape.Kind) {
      case TShapeKind::Line:
        // Both points exist because DoLineAt, which DoLine also goes through, records exactly two.
        Canvas.MoveTo(Points[0].X, Points[0].Y);
        Canvas.LineTo(Points[1].X, Points[1].Y);
        break;
      case TShapeKind::Polyline:
        Canvas.Polyline(Points);
        break;
      case TShapeKind::Polygon:
        Canvas.Polygon(Points);
        break;
      case TShapeKind::Layer: {
        const std::unique_ptr<TBitmap> Layer = ExactPicture(Scene.Layers[Shape.First]);
        Canvas.CopyMode = Shape.Mode;
        Canvas.Draw(Shape.Origin.X, Shape.Origin.Y, *Layer);
        break;
      }
      case TShapeKind::Text:
        break;
    }
  }
}

std::unique_ptr<TBitmap> ExactPicture(const TScene& Scene) {
  std::unique_ptr<TBitmap> Picture = NewBitmap(Scene.Width, Scene.Height, Scene.Monochrome);
  ReplayExact(Scene, Picture->Canvas());
  return Picture;
}

}  // namespace ferrodyn
