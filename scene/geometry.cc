#include "scene/geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ferrodyn {

namespace {

struct TWalk {
  double Scale;
  TGeometrySink& Sink;
  std::vector<TDevicePoint> Points;

  // Where a position lands, for a pen of Width (0: a fill).
  [[nodiscard]] TDevicePoint Device(TPosition At, TPoint Origin, int Width) const {
    const double Half = Width <= 1 ? 0.5 : 0;
    return {Scale * (At.X + Origin.X + Half), Scale * (At.Y + Origin.Y + Half)};
  }

  void Collect(std::span<const TSceneVertex> Vertices, TPoint Origin, int Width) {
    Points.clear();
    for (const TSceneVertex& V : Vertices) Points.push_back(Device(V.At, Origin, Width));
  }

  void Draw(const TScene& Scene, TPoint Origin, bool Mono, std::size_t From = 0,
            std::size_t To = SIZE_MAX) {
    const auto Color = [Mono](TColor C) { return Mono ? NearestMonochrome(C) : C; };
    const std::vector<TShape>& Shapes = Scene.Shapes;
    To = std::min(To, Shapes.size());
    for (std::size_t I = From; I < To; ++I) {
      const TShape& Shape = Shapes[I];
      const std::span<const TSceneVertex> Vertices = Scene.VerticesOf(Shape);
      const double Width = Scale * std::max(Shape.Pen.Width, 1);
      switch (Shape.Kind) {
        case TShapeKind::Line: {
          // A run of lines of the same pen, each starting where the last ended: one stroke.
          Collect(Vertices, Origin, Shape.Pen.Width);
          while (I + 1 < To && Shapes[I + 1].Kind == TShapeKind::Line &&
                 Shapes[I + 1].Pen == Shape.Pen &&
                 Scene.VerticesOf(Shapes[I + 1])[0] == Scene.VerticesOf(Shapes[I]).back()) {
            ++I;
            Points.push_back(Device(Scene.VerticesOf(Shapes[I])[1].At, Origin, Shape.Pen.Width));
          }
          Sink.Stroke(Points, false, Width, Color(Shape.Pen.Color));
          break;
        }
        case TShapeKind::Polyline:
          if (Vertices.size() < 2) break;
          Collect(Vertices, Origin, Shape.Pen.Width);
          Sink.Stroke(Points, false, Width, Color(Shape.Pen.Color));
          break;
        case TShapeKind::Polygon:
          if (Vertices.empty()) break;
          Collect(Vertices, Origin, 0);
          Sink.Fill(Points, Color(Shape.Brush.Color));
          Collect(Vertices, Origin, Shape.Pen.Width);
          Sink.Stroke(Points, true, Width, Color(Shape.Pen.Color));
          break;
        case TShapeKind::Layer: {
          const TScene& Layer = Scene.Layers[Shape.First];
          const TPoint At{Origin.X + Shape.Origin.X, Origin.Y + Shape.Origin.Y};
          Sink.BeginLayer(Scale * At.X, Scale * At.Y, Scale * (At.X + Layer.Width),
                          Scale * (At.Y + Layer.Height), Shape.Mode == TCopyMode::SrcCopy);
          Draw(Layer, At, Mono || Layer.Monochrome);
          Sink.EndLayer();
          break;
        }
      }
    }
  }
};

}  // namespace

void DrawGeometry(const TScene& Scene, double Scale, TGeometrySink& Sink, std::size_t From,
                  std::size_t To) {
  TWalk Walk{Scale, Sink, {}};
  Walk.Draw(Scene, {0, 0}, Scene.Monochrome, From, To);
}

int ScaledSize(int Size, double Scale) noexcept {
  return std::max(1, static_cast<int>(std::lrint(Size * Scale)));
}

}  // namespace ferrodyn
