/*
 * Replays a recorded scene, shape by shape in order, as strokes, fills and layers sent to a sink
 * in device units. DrawGeometry sets up one walk, whose Draw calls itself for each nested layer
 * with the origin moved. One point buffer serves the whole walk and is refilled for each stroke or
 * fill.
 */
#include "scene/geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "font/font.h"

namespace ferrodyn {

namespace {

struct TWalk {
  double Scale;
  TGeometrySink& Sink;
  std::vector<TDevicePoint> Points;

  // Where a position lands, for a pen of Width (0: a fill).
  [[nodiscard]] TDevicePoint Device(TPosition At, TPoint Origin, int Width) const {
    // Pens up to 1 wide, and fills (0), are moved to pixel centres: x 10 at scale 2 lands at 21,
    // but at 20 for a pen 2 wide.
    const double Half = Width <= 1 ? 0.5 : 0;
    return {Scale * (At.X + Origin.X + Half), Scale * (At.Y + Origin.Y + Half)};
  }

  void Collect(std::span<const TSceneVertex> Vertices, TPoint Origin, int Width) {
    Points.clear();
    for (const TSceneVertex& V : Vertices) Points.push_back(Device(V.At, Origin, Width));
  }

  void DrawText(const TSceneText& Text, TPoint Origin, TColor Color) {
    const double Size = Scale * Text.Style.Size;
    // Made at the scaled size, so its points and width are used below without scaling again.
    const TTextOutline& Outline = KeptOutline(Text.Text, Size, Sink.TextTolerance());
    if (Outline.Ends.empty()) return;
    const TDevicePoint At = Device(Text.At, Origin, 1);
    const TFontMetrics& Metrics = FontMetrics();
    const double Dx = Text.Style.Align == TTextAlign::Left     ? 0
                      : Text.Style.Align == TTextAlign::Centre ? -Outline.Width / 2
                                                               : -Outline.Width;
    // Shifts the baseline, y downwards: with a capital height of 0.7 and a size of 20, Top lowers
    // it by 14 and Middle by 7.
    double Dy = 0;
    switch (Text.Style.Base) {
      case TTextBase::Top:
        Dy = Metrics.CapHeight * Size;
        break;
      case TTextBase::Middle:
        Dy = Metrics.CapHeight * Size / 2;
        break;
      case TTextBase::Baseline:
        break;
      case TTextBase::Bottom:
        Dy = -Metrics.Descent * Size;
        break;
    }
    Points.clear();
    for (const TTextPoint& P : Outline.Points) Points.push_back({At.X + Dx + P.X, At.Y + Dy + P.Y});
    Sink.FillContours(Points, Outline.Ends, Color);
  }

  void Draw(const TScene& Scene, TPoint Origin, bool Mono, std::size_t From = 0,
            std::size_t To = SIZE_MAX) {
    const auto Color = [Mono](TColor C) { return Mono ? NearestMonochrome(C) : C; };
    const std::vector<TShape>& Shapes = Scene.Shapes;
    To = std::min(To, Shapes.size());
    for (std::size_t I = From; I < To; ++I) {
      const TShape& Shape = Shapes[I];
      if (Shape.In == TDrawnIn::Exact) continue;
      const std::span<const TSceneVertex> Vertices = Scene.VerticesOf(Shape);
      // A pen of width 0 counts as 1 pixel before scaling.
      const double Width = Scale * std::max(Shape.Pen.Width, 1);
      switch (Shape.Kind) {
        case TShapeKind::Line: {
          // A run of lines of the same pen, each starting where the last ended: one stroke.
          Collect(Vertices, Origin, Shape.Pen.Width);
          // Joined this way, (0, 0)-(5, 0) and (5, 0)-(5, 5) make one stroke of three points, with
          // a corner instead of two loose ends. The run stops at To, so splitting a range there
          // splits the stroke.
          while (I + 1 < To && Shapes[I + 1].Kind == TShapeKind::Line &&
                 Shapes[I + 1].Pen == Shape.Pen && Shapes[I + 1].In == Shape.In &&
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
          // Collected again because a pen wider than 1 lacks the half pixel the fill has.
          Collect(Vertices, Origin, Shape.Pen.Width);
          Sink.Stroke(Points, true, Width, Color(Shape.Pen.Color));
          break;
        case TShapeKind::Text:
          DrawText(Scene.Texts[Shape.First], Origin, Color(Scene.Texts[Shape.First].Style.Color));
          break;
        case TShapeKind::Layer: {
          const TScene& Layer = Scene.Layers[Shape.First];
          // Origins add up unscaled; Device applies the scale once, to the sum.
          const TPoint At{Origin.X + Shape.Origin.X, Origin.Y + Shape.Origin.Y};
          Sink.BeginLayer(Scale * At.X, Scale * At.Y, Scale * (At.X + Layer.Width),
                          Scale * (At.Y + Layer.Height), Shape.Mode == TCopyMode::SrcCopy);
          // Once a scene is monochrome, every layer inside it is too.
          Draw(Layer, At, Mono || Layer.Monochrome);
          Sink.EndLayer();
          break;
        }
      }
    }
  }
};

}  // namespace

// From and To index the outermost scene's shapes; a layer counts as one and is drawn whole.
void DrawGeometry(const TScene& Scene, double Scale, TGeometrySink& Sink, std::size_t From,
                  std::size_t To) {
  TWalk Walk{Scale, Sink, {}};
  Walk.Draw(Scene, {0, 0}, Scene.Monochrome, From, To);
}

int ScaledSize(int Size, double Scale) noexcept {
  // Halves go to even in the default rounding mode: 5 at 0.5 gives 2. A result of 0 becomes 1.
  return std::max(1, static_cast<int>(std::lrint(Size * Scale)));
}

}  // namespace ferrodyn
