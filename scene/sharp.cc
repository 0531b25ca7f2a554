#include "scene/sharp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "scene/coverage.h"
#include "scene/geometry.h"

namespace ferrodyn {

namespace {

// Below this cosine of the turn between two segments (about 25 degrees) a join is round; above,
// it is mitred: a round join would differ from the mitre by a sliver at most a fortieth of the
// pen's half-width deep.
constexpr double kGentleTurn = 0.9;

// A disc is a polygon of this many sides at least and at most.
constexpr int kMinDiscSteps = 8;
constexpr int kMaxDiscSteps = 64;

// The points K / Steps of the way round the unit circle (cos, sin), K = 0 .. Steps - 1, for
// Steps kMinDiscSteps .. kMaxDiscSteps: worked out once.
const std::vector<TDevicePoint>& CirclePoints(int Steps) {
  static const auto Table = [] {
    std::array<std::vector<TDevicePoint>, kMaxDiscSteps + 1> Points;
    for (int S = kMinDiscSteps; S <= kMaxDiscSteps; ++S)
      for (int K = 0; K < S; ++K) {
        const double A = 2 * std::numbers::pi * K / S;
        Points[S].push_back({std::cos(A), std::sin(A)});
      }
    return Points;
  }();
  return Table[Steps];
}

struct TClip {
  int Left, Top, Right, Bottom;  // inclusive, as AGG's clip box
};

class TAggSink final : public TGeometrySink {
 public:
  // Touched, unless null, one for each row of Picture, is widened to take in what is drawn.
  TAggSink(TSharpPicture& Picture, std::pair<int, int>* Touched)
      : FPicture(Picture), FTouched(Touched) {
    FClips.push_back({0, 0, Picture.Width - 1, Picture.Height - 1});
    // Nothing left from the last picture the reused rasteriser drew.
    FRasterizer.SetBounds(Picture.Width, Picture.Height);
    FRasterizer.reset_clipping();
  }

  void Fill(std::span<const TDevicePoint> Points, TColor Color) override {
    Flush();
    FRasterizer.reset();
    FRasterizer.filling_rule(agg::fill_even_odd);
    FRasterizer.move_to_d(Points[0].X, Points[0].Y);
    for (std::size_t I = 1; I < Points.size(); ++I) FRasterizer.line_to_d(Points[I].X, Points[I].Y);
    FRasterizer.close_polygon();
    Paint(Color);
  }

  void FillContours(std::span<const TDevicePoint> Points, std::span<const std::uint32_t> Ends,
                    TColor Color) override {
    Flush();
    FRasterizer.reset();
    FRasterizer.filling_rule(agg::fill_non_zero);
    std::uint32_t Start = 0;
    for (const std::uint32_t End : Ends) {
      FRasterizer.move_to_d(Points[Start].X, Points[Start].Y);
      for (std::uint32_t I = Start + 1; I < End; ++I)
        FRasterizer.line_to_d(Points[I].X, Points[I].Y);
      FRasterizer.close_polygon();
      Start = End;
    }
    Paint(Color);
  }

  // A stroke as the union of the outlines of its runs of gentle turns (the segments' bands
  // joined at their mitres) and a disc where a run ends: a round end, or a round join where the
  // path turns sharply. All turn the same way, so the non-zero rule fills their overlaps once.
  void Stroke(std::span<const TDevicePoint> Points, bool Closed, double Width,
              TColor Color) override {
    const double Half = Width / 2;
    // Strokes of one colour in a row are one union: drawn together, at once.
    if (!FPending || Color != FPendingColor) {
      Flush();
      FRasterizer.reset();
      FRasterizer.filling_rule(agg::fill_non_zero);
      FPending = true;
      FPendingColor = Color;
    }
    // The path without repeated points, closed back to its first.
    FPath.clear();
    const auto Add = [this](TDevicePoint P) {
      if (FPath.empty() || P.X != FPath.back().X || P.Y != FPath.back().Y) FPath.push_back(P);
    };
    for (const TDevicePoint& P : Points) Add(P);
    if (Closed) Add(FPath.front());
    // Each segment's length, worked out once for the turns at its ends and its normal.
    FLengths.clear();
    for (std::size_t I = 0; I + 1 < FPath.size(); ++I)
      FLengths.push_back(std::hypot(FPath[I + 1].X - FPath[I].X, FPath[I + 1].Y - FPath[I].Y));
    Disc(FPath.front(), Half);
    std::size_t First = 0;
    for (std::size_t I = 1; I < FPath.size(); ++I) {
      if (I + 1 < FPath.size() && Gentle(I)) continue;
      Run(First, I, Half);
      Disc(FPath[I], Half);
      First = I;
    }
  }

  // Draws the strokes not yet drawn.
  void Flush() {
    if (!FPending) return;
    Paint(FPendingColor);
    FPending = false;
  }

  void BeginLayer(double Left, double Top, double Right, double Bottom, bool Opaque) override {
    Flush();
    const TClip& Outer = FClips.back();
    const TClip Clip{std::max(Outer.Left, static_cast<int>(std::lrint(Left))),
                     std::max(Outer.Top, static_cast<int>(std::lrint(Top))),
                     std::min(Outer.Right, static_cast<int>(std::lrint(Right)) - 1),
                     std::min(Outer.Bottom, static_cast<int>(std::lrint(Bottom)) - 1)};
    FClips.push_back(Clip);
    Apply(Clip);
    if (Opaque)
      for (int Y = Clip.Top; Y <= Clip.Bottom && Clip.Left <= Clip.Right; ++Y) {
        std::uint32_t* const Row =
            FPicture.Pixels.data() + static_cast<std::ptrdiff_t>(Y) * FPicture.Width;
        std::fill(Row + Clip.Left, Row + Clip.Right + 1, kOpaque | clWhite);
        if (FTouched != nullptr)
          FTouched[Y] = {std::min(FTouched[Y].first, Clip.Left),
                         std::max(FTouched[Y].second, Clip.Right)};
      }
  }

  void EndLayer() override {
    Flush();
    FClips.pop_back();
    Apply(FClips.back());
  }

 private:
  void Apply(const TClip& Clip) {
    FRasterizer.clip_box(Clip.Left, Clip.Top, Clip.Right + 1.0, Clip.Bottom + 1.0);
  }

  void Paint(TColor Color) {
    const TClip& Clip = FClips.back();
    FRasterizer.Paint(FPicture.Pixels.data(), Clip.Left, Clip.Top, Clip.Right, Clip.Bottom, Color,
                      FTouched);
  }

  // The normal of the segment FPath[I] .. FPath[I + 1], Half long: (-Dy, Dx) Half / Length.
  [[nodiscard]] TDevicePoint Normal(std::size_t I, double Half) const {
    const double Dx = FPath[I + 1].X - FPath[I].X;
    const double Dy = FPath[I + 1].Y - FPath[I].Y;
    return {-Dy / FLengths[I] * Half, Dx / FLengths[I] * Half};
  }

  // Whether the path turns at FPath[I] by less than a round join would show.
  [[nodiscard]] bool Gentle(std::size_t I) const {
    const TDevicePoint A = FPath[I - 1], B = FPath[I], C = FPath[I + 1];
    const double Ux = B.X - A.X, Uy = B.Y - A.Y;
    const double Vx = C.X - B.X, Vy = C.Y - B.Y;
    return Ux * Vx + Uy * Vy >= kGentleTurn * FLengths[I - 1] * FLengths[I];
  }

  // The outline of FPath[First .. Last]: the side at -n forward, the side at +n back, each inner
  // point at the mitre of its two segments' bands. With n = (-Dy, Dx) Half / Length it turns as
  // the discs do (angle growing, y downwards).
  void Run(std::size_t First, std::size_t Last, double Half) {
    FNormals.clear();
    for (std::size_t I = First; I < Last; ++I) FNormals.push_back(Normal(I, Half));
    // The mitre of normals A and B (each Half long): along A + B, Half / cos(turn / 2) long.
    const auto Mitre = [Half](TDevicePoint A, TDevicePoint B) {
      const double Factor = Half * Half / (Half * Half + A.X * B.X + A.Y * B.Y);
      return TDevicePoint{(A.X + B.X) * Factor, (A.Y + B.Y) * Factor};
    };
    // Each point's offset to the sides: its segment's normal at the ends, the mitre between.
    FOffsets.clear();
    FOffsets.push_back(FNormals.front());
    for (std::size_t K = 1; K < FNormals.size(); ++K)
      FOffsets.push_back(Mitre(FNormals[K - 1], FNormals[K]));
    FOffsets.push_back(FNormals.back());
    const auto Offset = [&](std::size_t I, double Side) {
      const TDevicePoint N = FOffsets[I - First];
      return TDevicePoint{FPath[I].X + Side * N.X, FPath[I].Y + Side * N.Y};
    };
    const TDevicePoint Start = Offset(First, -1);
    FRasterizer.move_to_d(Start.X, Start.Y);
    for (std::size_t I = First + 1; I <= Last; ++I) {
      const TDevicePoint P = Offset(I, -1);
      FRasterizer.line_to_d(P.X, P.Y);
    }
    for (std::size_t I = Last + 1; I-- > First;) {
      const TDevicePoint P = Offset(I, 1);
      FRasterizer.line_to_d(P.X, P.Y);
    }
    FRasterizer.close_polygon();
  }

  void Disc(TDevicePoint C, double Radius) {
    const int Steps =
        std::clamp(static_cast<int>(std::ceil(Radius * 4)), kMinDiscSteps, kMaxDiscSteps);
    const std::vector<TDevicePoint>& Round = CirclePoints(Steps);
    FRasterizer.move_to_d(C.X + Radius, C.Y);
    for (int K = 1; K < Steps; ++K)
      FRasterizer.line_to_d(C.X + Radius * Round[K].X, C.Y + Radius * Round[K].Y);
    FRasterizer.close_polygon();
  }

  TSharpPicture& FPicture;
  std::pair<int, int>* FTouched;
  // The rasteriser is kept from one picture to the next: its cells and rows are allocated once
  // for each thread, not for each picture.
  static TCoverRasteriser& Reused() {
    thread_local TCoverRasteriser Kept;
    return Kept;
  }
  TCoverRasteriser& FRasterizer = Reused();
  std::vector<TClip> FClips;
  bool FPending = false;  // strokes added to the rasteriser and not yet drawn, in FPendingColor
  TColor FPendingColor = 0;
  std::vector<TDevicePoint> FPath;     // the stroke drawn, without repeated points
  std::vector<double> FLengths;        // its segments' lengths
  std::vector<TDevicePoint> FNormals;  // its segments' normals in the run drawn
  std::vector<TDevicePoint> FOffsets;  // and its points' offsets to the sides
};

// A white picture of Scene's size at Scale.
void Blank(TSharpPicture& Picture, const TScene& Scene, double Scale) {
  Picture.Width = ScaledSize(Scene.Width, Scale);
  Picture.Height = ScaledSize(Scene.Height, Scale);
  Picture.Pixels.assign(
      static_cast<std::size_t>(Picture.Width) * static_cast<std::size_t>(Picture.Height),
      kOpaque | clWhite);
}

// Scene's shapes From .. To - 1 drawn onto Picture, everything drawn by the end; Touched, unless
// null, as TAggSink takes it.
void DrawShapes(TSharpPicture& Picture, const TScene& Scene, double Scale, std::size_t From,
                std::size_t To, std::pair<int, int>* Touched = nullptr) {
  TAggSink Sink(Picture, Touched);
  DrawGeometry(Scene, Scale, Sink, From, To);
  Sink.Flush();
}

bool SameShape(const TScene& A, const TScene& B, std::size_t I) {
  const TShape& S = A.Shapes[I];
  const TShape& T = B.Shapes[I];
  if (S.Kind == TShapeKind::Layer || T.Kind == TShapeKind::Layer) return false;
  if (S.Kind != T.Kind || S.In != T.In || S.Pen != T.Pen || S.Brush != T.Brush ||
      S.Count != T.Count)
    return false;
  if (S.Kind == TShapeKind::Text) return A.Texts[S.First] == B.Texts[T.First];
  const auto U = A.VerticesOf(S);
  const auto V = B.VerticesOf(T);
  return std::equal(U.begin(), U.end(), V.begin());
}

bool IsStroke(const TShape& Shape) {
  return Shape.Kind == TShapeKind::Line ||
         (Shape.Kind == TShapeKind::Polyline && Shape.Count >= 2) ||
         (Shape.Kind == TShapeKind::Polygon && Shape.Count > 0);
}

// Whether Render has drawn everything before Scene's shape I by the time it draws that shape
// (never at a shape of the exact pixels alone, which it does not draw):
// where a fill, words or a layer begins, after words (filled at once), or a stroke follows a stroke
// of another colour (strokes of one colour in a row are drawn together, as one), and at the end. A
// picture kept there and drawn on from I then has the same pixels as the whole scene drawn at once.
bool DrawnBefore(const TScene& Scene, std::size_t I) {
  if (I == 0 || I == Scene.Shapes.size()) return true;
  const TShape& Shape = Scene.Shapes[I];
  // Shapes of the exact pixels alone are not drawn: the drawing goes on from the one before.
  if (Shape.In == TDrawnIn::Exact) return false;
  std::size_t Drawn = I;
  while (Drawn > 0 && Scene.Shapes[Drawn - 1].In == TDrawnIn::Exact) --Drawn;
  if (Drawn == 0) return true;
  const TShape& Before = Scene.Shapes[Drawn - 1];
  if (Shape.Kind == TShapeKind::Polygon || Shape.Kind == TShapeKind::Layer ||
      Shape.Kind == TShapeKind::Text || Before.Kind == TShapeKind::Text)
    return true;
  return IsStroke(Before) && IsStroke(Shape) && Before.Pen.Color != Shape.Pen.Color;
}

}  // namespace

TSharpPicture Render(const TScene& Scene, double Scale) {
  Scale = std::clamp(Scale, kMinSharpScale, kMaxSharpScale);
  TSharpPicture Picture;
  Blank(Picture, Scene, Scale);
  DrawShapes(Picture, Scene, Scale, 0, Scene.Shapes.size());
  return Picture;
}

const TSharpPicture& TSharpRenderer::Render(const TScene& Scene, double Scale) {
  Scale = std::clamp(Scale, kMinSharpScale, kMaxSharpScale);
  // The shapes this scene shares with the last from the start (colours mapped for a monochrome
  // scene are left out).
  std::size_t Shared = 0;
  const bool Comparable = !Scene.Monochrome && !FLast.Monochrome && Scale == FScale &&
                          Scene.Width == FLast.Width && Scene.Height == FLast.Height;
  if (Comparable) {
    const std::size_t Most = std::min(Scene.Shapes.size(), FLast.Shapes.size());
    while (Shared < Most && SameShape(Scene, FLast, Shared)) ++Shared;
    // The last scene again (a layer is never shared): its picture as it is.
    if (Shared == Scene.Shapes.size() && Shared == FLast.Shapes.size() && Shared > 0) {
      FTaken = Shared;
      return FPicture;
    }
  }
  // The last shape of those where the drawing can stop and go on.
  const auto StopAtOrBefore = [&Scene](std::size_t I) {
    while (I > 0 && !DrawnBefore(Scene, I)) --I;
    return I;
  };
  const std::size_t Want = StopAtOrBefore(Shared);
  // More kept than before only once two scenes in a row share it: a view whose later shapes
  // change only now and then (a dot that stays, a band as wide as before) would otherwise draw
  // its kept start anew at each change of what it shares.
  const std::size_t Keep = Want > FKept && FWant < Want ? StopAtOrBefore(FKept) : Want;
  FWant = Want;
  FTaken = Keep;
  // The last picture was drawn on the start kept now (white for none), and is of this size: it
  // is that start again once the rows' columns drawn on are put back.
  const int Width = ScaledSize(Scene.Width, Scale);
  const int Height = ScaledSize(Scene.Height, Scale);
  const bool PutBack = Keep == FKept && FPicture.Width == Width && FPicture.Height == Height &&
                       FTouched.size() == static_cast<std::size_t>(Height);
  if (Keep != FKept || Keep == 0) {
    FKept = Keep;
    if (Keep > 0) {
      Blank(FBackground, Scene, Scale);
      DrawShapes(FBackground, Scene, Scale, 0, Keep);
    } else {
      FBackground = {};
    }
  }
  if (PutBack) {
    for (int Y = 0; Y < Height; ++Y) {
      const auto [Left, Right] = FTouched[static_cast<std::size_t>(Y)];
      if (Left > Right) continue;
      const std::size_t From = static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width);
      const auto To = FPicture.Pixels.begin() + static_cast<std::ptrdiff_t>(From);
      if (Keep > 0) {
        std::copy(FBackground.Pixels.begin() + static_cast<std::ptrdiff_t>(From) + Left,
                  FBackground.Pixels.begin() + static_cast<std::ptrdiff_t>(From) + Right + 1,
                  To + Left);
      } else {
        std::fill(To + Left, To + Right + 1, kOpaque | clWhite);
      }
    }
  } else if (Keep > 0) {
    FPicture = FBackground;
  } else {
    Blank(FPicture, Scene, Scale);
  }
  FTouched.assign(static_cast<std::size_t>(Height), {Width, -1});
  DrawShapes(FPicture, Scene, Scale, Keep, Scene.Shapes.size(), FTouched.data());
  FLast.Width = Scene.Width;
  FLast.Height = Scene.Height;
  FLast.Monochrome = Scene.Monochrome;
  FLast.Shapes = Scene.Shapes;
  FLast.Vertices = Scene.Vertices;
  FLast.Texts = Scene.Texts;
  FScale = Scale;
  return FPicture;
}

}  // namespace ferrodyn
