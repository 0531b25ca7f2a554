#include "scene/sharp.h"

#include <agg_basics.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/geometry.h"

namespace ferrodyn {

namespace {

using TPixelFormat = agg::pixfmt_rgba32;
using TRendererBase = agg::renderer_base<TPixelFormat>;

// Below this cosine of the turn between two segments (about 25 degrees) a join is round; above,
// the wedge between the bands is all that is missing: a round join would add a sliver at most a
// fortieth of the pen's half-width deep.
constexpr double kGentleTurn = 0.9;

agg::rgba8 Rgba(TColor Color) {
  return agg::rgba8(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF, 0xFF);
}

struct TClip {
  int Left, Top, Right, Bottom;  // inclusive, as AGG's clip box
};

class TAggSink final : public TGeometrySink {
 public:
  explicit TAggSink(TSharpPicture& Picture)
      : FBuffer(reinterpret_cast<agg::int8u*>(Picture.Pixels.data()),
                static_cast<unsigned>(Picture.Width), static_cast<unsigned>(Picture.Height),
                Picture.Width * 4),
        FFormat(FBuffer),
        FBase(FFormat) {
    FClips.push_back({0, 0, Picture.Width - 1, Picture.Height - 1});
  }

  void Fill(std::span<const TDevicePoint> Points, TColor Color) override {
    FRasterizer.reset();
    FRasterizer.filling_rule(agg::fill_even_odd);
    FRasterizer.move_to_d(Points[0].X, Points[0].Y);
    for (std::size_t I = 1; I < Points.size(); ++I) FRasterizer.line_to_d(Points[I].X, Points[I].Y);
    FRasterizer.close_polygon();
    agg::render_scanlines_aa_solid(FRasterizer, FScanline, FBase, Rgba(Color));
  }

  // A stroke as the union of its segments' bands, round ends, and at each join the wedge the
  // bands leave open on the outer side of a gentle turn, or a disc at a sharp one: all turning the
  // same way, so the non-zero rule fills their overlaps once.
  void Stroke(std::span<const TDevicePoint> Points, bool Closed, double Width,
              TColor Color) override {
    const double Half = Width / 2;
    FRasterizer.reset();
    FRasterizer.filling_rule(agg::fill_non_zero);
    const std::size_t N = Points.size();
    const std::size_t Segments = Closed ? N : N - 1;
    for (std::size_t I = 0; I < Segments; ++I) Band(Points[I], Points[(I + 1) % N], Half);
    for (std::size_t I = 0; I < N; ++I) {
      const bool End = !Closed && (I == 0 || I + 1 == N);
      if (End)
        Disc(Points[I], Half);
      else
        Join(Points[(I + N - 1) % N], Points[I], Points[(I + 1) % N], Half);
    }
    agg::render_scanlines_aa_solid(FRasterizer, FScanline, FBase, Rgba(Color));
  }

  void BeginLayer(double Left, double Top, double Right, double Bottom, bool Opaque) override {
    const TClip& Outer = FClips.back();
    const TClip Clip{std::max(Outer.Left, static_cast<int>(std::lrint(Left))),
                     std::max(Outer.Top, static_cast<int>(std::lrint(Top))),
                     std::min(Outer.Right, static_cast<int>(std::lrint(Right)) - 1),
                     std::min(Outer.Bottom, static_cast<int>(std::lrint(Bottom)) - 1)};
    FClips.push_back(Clip);
    Apply(Clip);
    if (Opaque && Clip.Left <= Clip.Right && Clip.Top <= Clip.Bottom)
      FBase.copy_bar(Clip.Left, Clip.Top, Clip.Right, Clip.Bottom, Rgba(clWhite));
  }

  void EndLayer() override {
    FClips.pop_back();
    Apply(FClips.back());
  }

 private:
  void Apply(const TClip& Clip) {
    FBase.clip_box(Clip.Left, Clip.Top, Clip.Right, Clip.Bottom);
    FRasterizer.clip_box(Clip.Left, Clip.Top, Clip.Right + 1.0, Clip.Bottom + 1.0);
  }

  void Band(TDevicePoint A, TDevicePoint B, double Half) {
    const double Dx = B.X - A.X;
    const double Dy = B.Y - A.Y;
    const double Length = std::hypot(Dx, Dy);
    if (!(Length > 0)) return;
    // With n = (-Dy, Dx) Half / Length, the corners A - n, B - n, B + n, A + n turn the same way
    // as the discs (angle growing, y downwards).
    const double Nx = -Dy / Length * Half;
    const double Ny = Dx / Length * Half;
    FRasterizer.move_to_d(A.X - Nx, A.Y - Ny);
    FRasterizer.line_to_d(B.X - Nx, B.Y - Ny);
    FRasterizer.line_to_d(B.X + Nx, B.Y + Ny);
    FRasterizer.line_to_d(A.X + Nx, A.Y + Ny);
    FRasterizer.close_polygon();
  }

  // The join at B of the segments A-B and B-C.
  void Join(TDevicePoint A, TDevicePoint B, TDevicePoint C, double Half) {
    const double Ux = B.X - A.X, Uy = B.Y - A.Y;
    const double Vx = C.X - B.X, Vy = C.Y - B.Y;
    const double LengthU = std::hypot(Ux, Uy);
    const double LengthV = std::hypot(Vx, Vy);
    if (!(LengthU > 0) || !(LengthV > 0)) return Disc(B, Half);
    const double Cos = (Ux * Vx + Uy * Vy) / (LengthU * LengthV);
    if (Cos < kGentleTurn) return Disc(B, Half);
    // The two bands' corners on the outer side (the side the path turns away from), and B.
    const double Cross = Ux * Vy - Uy * Vx;
    const double Side = Cross > 0 ? -1 : 1;
    const TDevicePoint P{B.X - Side * Uy / LengthU * Half, B.Y + Side * Ux / LengthU * Half};
    const TDevicePoint Q{B.X - Side * Vy / LengthV * Half, B.Y + Side * Vx / LengthV * Half};
    // Turned as the discs: the signed area of B, P, Q positive.
    const bool Positive = (P.X - B.X) * (Q.Y - B.Y) - (P.Y - B.Y) * (Q.X - B.X) > 0;
    FRasterizer.move_to_d(B.X, B.Y);
    FRasterizer.line_to_d(Positive ? P.X : Q.X, Positive ? P.Y : Q.Y);
    FRasterizer.line_to_d(Positive ? Q.X : P.X, Positive ? Q.Y : P.Y);
    FRasterizer.close_polygon();
  }

  void Disc(TDevicePoint C, double Radius) {
    const int Steps = std::clamp(static_cast<int>(std::ceil(Radius * 4)), 8, 64);
    FRasterizer.move_to_d(C.X + Radius, C.Y);
    for (int K = 1; K < Steps; ++K) {
      const double A = 2 * std::numbers::pi * K / Steps;
      FRasterizer.line_to_d(C.X + Radius * std::cos(A), C.Y + Radius * std::sin(A));
    }
    FRasterizer.close_polygon();
  }

  agg::rendering_buffer FBuffer;
  TPixelFormat FFormat;
  TRendererBase FBase;
  agg::rasterizer_scanline_aa<> FRasterizer;
  agg::scanline_u8 FScanline;
  std::vector<TClip> FClips;
};

}  // namespace

TSharpPicture Render(const TScene& Scene, double Scale) {
  Scale = std::clamp(Scale, kMinSharpScale, kMaxSharpScale);
  TSharpPicture Picture;
  Picture.Width = ScaledSize(Scene.Width, Scale);
  Picture.Height = ScaledSize(Scene.Height, Scale);
  Picture.Pixels.assign(
      static_cast<std::size_t>(Picture.Width) * static_cast<std::size_t>(Picture.Height),
      kOpaque | clWhite);
  TAggSink Sink(Picture);
  DrawGeometry(Scene, Scale, Sink);
  return Picture;
}

}  // namespace ferrodyn
