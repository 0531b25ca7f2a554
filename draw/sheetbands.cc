#include "draw/sheetbands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

#include "draw/arrow.h"
#include "draw/colors.h"
#include "draw/conductors.h"
#include "raster/bounded.h"
#include "raster/canvas.h"

namespace ferrodyn {
namespace {

constexpr float kBandThickness = 5;  // pixels, at the thickest point
constexpr int kArrowWidth = 2;
constexpr float kArrowHead = 10;
constexpr float kSymbolRadius = 3;

// Magnitudes beyond this give the same colour as level 10; capping them keeps the rounding to
// a level inside the integer range for any magnitude.
constexpr float kLargestLevelMagnitude = 1000;

struct TSheet {
  float X, Y;       // current, y upwards
  float Magnitude;  // single
  float Radius;     // of the sheet's circle
  TColor Color;     // of the arrow
};

// The point Distance from (CX, CY) in the direction Angle, y turned to the canvas's downward
// axis: (CX + cos(Angle) Distance, CY - sin(Angle) Distance), each a single formed in extended
// precision, decided in double where that gives the same single (raster/bounded.h). Angle and
// Distance are formulas in the maths given.
template <class TAngle, class TDistance>
std::pair<float, float> Towards(float CX, float CY, TAngle Angle, TDistance Distance) noexcept {
  return Decide([&](auto& M) {
    using std::cos;
    using std::sin;
    const auto A = Angle(M);
    const auto D = Distance(M);
    return std::pair{M.Single(CX + cos(A) * D), M.Single(CY - sin(A) * D)};
  });
}

void DrawSheet(TCanvas& Canvas, TSheetBand& Band, const TSheet& Sheet, bool DrawBands,
               bool DrawArrows, float CX, float CY, float CurrentScale, bool DrawSymbols,
               int PolePairs) {
  // a. Phase: the current's on-screen angle, electrically (the angle over p on the screen).
  const float Phase = Decide([&](auto& M) {
    using Real = RealOf<decltype(M)>;
    return DirectionAngleIn(M, Real(Sheet.X), Real(Sheet.Y), Sheet.Magnitude);
  });

  // b. Band: blue half first, red half second, both of the magnitude's intensity.
  if (DrawBands) {
    BuildSheetBand(Band, kSheetBandSamples, CX, CY, Sheet.Radius, Phase, kBandThickness, PolePairs);
    const auto Level =
        static_cast<std::int32_t>(std::lrint(std::min(Sheet.Magnitude, kLargestLevelMagnitude)));
    FillSheetBand(Canvas, Band, CurrentDensityColor(-Level), CurrentDensityColor(Level));
  }

  // c. Arrow from the centre, at the first pole's axis.
  if (DrawArrows) {
    const auto [X, Y] = Towards(
        CX, CY, [&](auto& M) { return RealOf<decltype(M)>(Phase) / PolePairs; },
        [&](auto& M) { return RealOf<decltype(M)>(CurrentScale) * Sheet.Magnitude; });
    DrawArrow(Canvas, kArrowWidth, Sheet.Color, CX, CY, X, Y, kArrowHead);
  }

  // d. Symbols: the cross a quarter turn clockwise from the arrow, the dot counterclockwise
  // (electrically), at every pole pair: turned by 2 pi k / p.
  if (DrawSymbols) {
    const auto Radius = [&](auto& M) { return RealOf<decltype(M)>(Sheet.Radius); };
    for (int K = 0; K < PolePairs; ++K) {
      const auto At = [&](auto& M, auto Electrical) {
        return (Electrical + 2 * K * M.Constant(kPi)) / PolePairs;
      };
      const auto [InX, InY] =
          Towards(CX, CY, [&](auto& M) { return At(M, Phase - M.Constant(kPi / 2)); }, Radius);
      const auto [OutX, OutY] =
          Towards(CX, CY, [&](auto& M) { return At(M, Phase + M.Constant(kPi / 2)); }, Radius);
      DrawConductorIn(Canvas, clBlack, InX, InY, kSymbolRadius);
      DrawConductorOut(Canvas, clBlack, OutX, OutY, kSymbolRadius);
    }
  }
}

void BuildHalfBands(TSheetBand& Band, std::int32_t N, float CX, float CY, float R, float Phase,
                    float Thickness, int PolePairs, int Pole) noexcept;

float Magnitude(float X, float Y) noexcept {
  return Decide([&](auto& M) {
    using Real = RealOf<decltype(M)>;
    using std::sqrt;
    return M.Single(sqrt(Real(X) * X + Real(Y) * Y));
  });
}

}  // namespace

void BuildSheetBand(TSheetBand& Band, std::int32_t N, float CX, float CY, float R, float Phase,
                    float Thickness, int PolePairs) noexcept {
  if (N <= 0) return;
  N = std::min(N, kSheetBandSamples);
  Band.Polygons = 2 * PolePairs;
  for (int Pole = 0; Pole < PolePairs; ++Pole)
    BuildHalfBands(Band, N, CX, CY, R, Phase, Thickness, PolePairs, Pole);
}

namespace {

// Polygon Pole of Band and its reflection, polygon PolePairs + Pole (BuildSheetBand).
void BuildHalfBands(TSheetBand& Band, std::int32_t N, float CX, float CY, float R, float Phase,
                    float Thickness, int PolePairs, int Pole) noexcept {
  const auto Built = std::span(Band.Points)
                         .subspan(static_cast<std::size_t>(Pole * kSheetBandPolygonPoints),
                                  kSheetBandPolygonPoints);
  const auto BuiltAt = std::span(Band.At).subspan(
      static_cast<std::size_t>(Pole * kSheetBandPolygonPoints), kSheetBandPolygonPoints);
  const auto Reflected =
      std::span(Band.Points)
          .subspan(static_cast<std::size_t>((PolePairs + Pole) * kSheetBandPolygonPoints),
                   kSheetBandPolygonPoints);
  const auto ReflectedAt = std::span(Band.At).subspan(
      static_cast<std::size_t>((PolePairs + Pole) * kSheetBandPolygonPoints),
      kSheetBandPolygonPoints);
  const std::int32_t DoubleCX = RoundPixel(2.0L * CX);
  const std::int32_t DoubleCY = RoundPixel(2.0L * CY);
  for (int I = 0; I < N; ++I) {
    // Each sample's two points are formed in extended precision, decided in double where that
    // gives the same pixels (raster/bounded.h).
    const std::array<TPlacedPoint, 2> Sample = Decide([&](auto& M) {
      using Real = RealOf<decltype(M)>;
      using std::cos;
      using std::sin;
      const Real HalfThickness = Real(Thickness) * Real(0.5);
      const Real Theta = M.Constant(kPi) * I / N;
      const Real W = sin(Theta) * HalfThickness;
      // An electrical angle on the canvas (y downwards) on the circle of this pole.
      const auto OnCircle = [&](Real Electrical) {
        return (Electrical - Pole * M.Constant(kPi)) / PolePairs;
      };
      // Outer edge, running clockwise from the phase.
      const Real R1 = R + W;
      const Real Outer = OnCircle(Theta - Phase);
      // Inner edge, running back.
      const Real R2 = R - W;
      const Real Psi = OnCircle((Real(1) - Real(I) / N) * M.Constant(kPi) - Phase);
      return std::array<TPlacedPoint, 2>{M.Place(CX + R1 * cos(Outer), CY + R1 * sin(Outer)),
                                         M.Place(CX + R2 * cos(Psi), CY + R2 * sin(Psi))};
    });
    for (int Side = 0; Side < 2; ++Side) {
      const auto K = static_cast<std::size_t>(Side * N + I);
      Built[K] = Sample[static_cast<std::size_t>(Side)].Pixel;
      BuiltAt[K] = Sample[static_cast<std::size_t>(Side)].At;
      // Reflection through the centre, from the rounded pixels.
      Reflected[K] = {DoubleCX - Built[K].X, DoubleCY - Built[K].Y};
      ReflectedAt[K] = {DoubleCX - BuiltAt[K].X, DoubleCY - BuiltAt[K].Y};
    }
  }
  // Fewer samples: repeat each polygon's last point so all 144 describe the 2N-point polygon.
  const auto Last = static_cast<std::size_t>(2 * N - 1);
  for (auto K = Last + 1; K < kSheetBandPolygonPoints; ++K) {
    Built[K] = Built[Last];
    Reflected[K] = Reflected[Last];
    BuiltAt[K] = BuiltAt[Last];
    ReflectedAt[K] = ReflectedAt[Last];
  }
}

}  // namespace

void FillSheetBand(TCanvas& Canvas, const TSheetBand& Band, TColor FirstColor, TColor SecondColor) {
  const std::span<const TPoint> All(Band.Points);
  const std::span<const TPosition> AllAt(Band.At);
  const TColor SavedBrush = Canvas.Brush.Color;
  const TColor SavedPen = Canvas.Pen.Color;
  for (int J = 0; J < Band.Polygons; ++J) {
    const TColor Color = J % 2 == 0 ? FirstColor : SecondColor;
    Canvas.Brush.Color = Color;
    Canvas.Pen.Color = Color;
    const auto First = static_cast<std::size_t>(J * kSheetBandPolygonPoints);
    Canvas.Polygon(All.subspan(First, kSheetBandPolygonPoints),
                   AllAt.subspan(First, kSheetBandPolygonPoints));
  }
  Canvas.Brush.Color = SavedBrush;
  Canvas.Pen.Color = SavedPen;
}

void DrawCurrentSheets(TCanvas& Canvas, bool DrawBands, bool DrawArrows, float CX, float CY,
                       float RotorRadius, float StatorRadius, float StatorX, float StatorY,
                       float RotorX, float RotorY, TColor StatorColor, TColor RotorColor,
                       float CurrentScale, bool DrawSymbols, int PolePairs) {
  // 1. Magnitudes, each stored as a single.
  const TSheet Stator{StatorX, StatorY, Magnitude(StatorX, StatorY), StatorRadius, StatorColor};
  const TSheet Rotor{RotorX, RotorY, Magnitude(RotorX, RotorY), RotorRadius, RotorColor};
  TSheetBand Band;  // reused for both sheets
  // 2-3. Stator first, so everything of the rotor lies over the stator.
  if (Stator.Magnitude > 0)
    DrawSheet(Canvas, Band, Stator, DrawBands, DrawArrows, CX, CY, CurrentScale, DrawSymbols,
              PolePairs);
  if (Rotor.Magnitude > 0)
    DrawSheet(Canvas, Band, Rotor, DrawBands, DrawArrows, CX, CY, CurrentScale, DrawSymbols,
              PolePairs);
}

}  // namespace ferrodyn
